// The Add and Edit connection dialogs' logic over in-memory controls, addressed by the ids
// the dialogs use: the fields they open with, the spinners, the stopwatch on a clock of the
// test's own, and the record "Dodaj" appends and "Zmień" writes back.

#include "ui/connection/connection_dialog.h"

#include "core/dates.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/memory_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace taryfon {
namespace {

using testing::FakeServices;
using testing::MemoryControls;

constexpr DaySeconds kNoon = 12 * 3600;

SystemTime TimeOf(int hour, int minute, int second) {
    // The date part is a fixed Tuesday, 2 March 2004; the time pickers it is meant for are read
    // through PackTime, which gives only the time of day.
    SystemTime time{2004, 3, 2, 2, 0, 0, 0, 0};
    time.hour = static_cast<uint16_t>(hour);
    time.minute = static_cast<uint16_t>(minute);
    time.second = static_cast<uint16_t>(second);
    return time;
}

// A connection the monitor stored: user B, a verification time, reserved bytes in use.
ConnectionRecord MonitoredRecord() {
    ConnectionRecord record;
    record.date = MakePackedDate(2004, 3, 1);
    record.weekday = 1;
    record.startTime = 8 * 3600 + 15 * 60;
    record.durationSeconds = 725;
    // Not in the speed table, so the dialog opens with the default speed for this record.
    record.speedBps = 45000;
    record.bytesSent = 12345;
    record.bytesReceived = 678901;
    // The user's number shares the field with the mark bits: 2 is user B.
    record.flags = 2 | kAuthTimeMark;
    record.authSeconds = 17;
    record.reserved = {1, 2, 3, 4, 5, 6, 7, 8};
    return record;
}

// Holds one dialog at a time over controls kept in memory. Opening another one destroys the last,
// while the program, its ledger and the clock carry on, so a test can open several in a row.
class ConnectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Passes a spinner's move on to the dialog. The pointer is read at the time of the call,
        // so the hook also serves a dialog opened later.
        controls.onSpinnerScrolled = [this](int id, int position) {
            dialog->OnSpinner(id, position);
        };
    }
    AddConnectionDialog& OpenAdd() {
        auto add = std::make_unique<AddConnectionDialog>(program, controls);
        // Taken before the pointer is moved away. The object itself stays where it is, so the
        // reference holds until another dialog is opened.
        AddConnectionDialog& opened = *add;
        dialog = std::move(add);
        EXPECT_EQ(dialog->Open(), DialogStep::StaysOpen);
        return opened;
    }
    // Returns the step instead of checking it, because an edit may have to close at once.
    DialogStep OpenEdit(std::optional<size_t> record) {
        dialog = std::make_unique<EditConnectionDialog>(program, controls, record);
        return dialog->Open();
    }
    // Stored whole, its reserved bytes too (an append leaves them out).
    DialogStep EditStored(const ConnectionRecord& record) {
        // Expects an empty table: the appended record is then number 0, which is overwritten in
        // full and opened.
        program.ledger.table.Append(record);
        program.ledger.table[0] = record;
        return OpenEdit(0);
    }
    DaySeconds Picked(int id) { return PackTime(controls.dateTime(id)); }
    // Drops the returned step; tests that care whether the dialog closes call OnCommand
    // themselves.
    void Click(int id, int times = 1) {
        for (int i = 0; i < times; ++i)
            dialog->OnCommand(id);
    }
    // Makes single steps and not one of delta * times, so the dialog hears of each position in
    // between.
    void Step(int spinner, int delta, int times = 1) {
        for (int i = 0; i < times; ++i)
            controls.stepSpinner(spinner, delta);
    }
    // The stopwatch's timer fires once, `milliseconds` after the last.
    void Tick(uint32_t milliseconds) {
        fakes.clock.tick += milliseconds;
        // Just one timer may run: none means the stopwatch is stopped, and two would mean an
        // earlier one was left behind.
        ASSERT_EQ(fakes.timers.running.size(), 1u);
        fakes.timers.running.begin()->second.callback();
    }
    std::string Shown(int id) { return controls.text(id); }

    FakeServices fakes;
    Program program{fakes.services()};
    MemoryControls controls;
    // Declared last and so destroyed first, while the program, controls and timers that its
    // destructor may need still exist.
    std::unique_ptr<ConnectionDialog> dialog;
};

// Positions run from 0 to 51. A speed that isn't in the table, such as 45000 or 0, gets the
// default position instead of an error.
TEST(SpeedTable, HoldsFiftyTwoSpeedsWithThirtyThreeSixHundredAsTheDefault) {
    EXPECT_EQ(SpeedTable()[0], 300u);
    EXPECT_EQ(SpeedTable()[kDefaultSpeedPosition], 33600u);
    EXPECT_EQ(SpeedTable()[43], 56000u);
    EXPECT_EQ(SpeedTable()[51], 230400u);
    EXPECT_EQ(SpeedPosition(300), 0);
    EXPECT_EQ(SpeedPosition(56000), 43);
    EXPECT_EQ(SpeedPosition(230400), 51);
    EXPECT_EQ(SpeedPosition(45000), kDefaultSpeedPosition);
    EXPECT_EQ(SpeedPosition(0), kDefaultSpeedPosition);
}

// Rows and records are numbered apart. The period lets only the two March records through, so row
// 0 is record 0 and row 1 is record 2, past the February one.
TEST(FocusedRecord, FollowsTheListedRowToItsRecord) {
    FakeServices fakes;
    Program program{fakes.services()};
    Ledger& ledger = program.ledger;
    for (int month : {3, 2, 3}) {
        ConnectionRecord record;
        record.date = MakePackedDate(2004, month, 5);
        record.durationSeconds = 60;
        ledger.table.Append(record);
    }
    ledger.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
    ledger.Rebuild();
    ASSERT_EQ(ledger.model.rowCount(), 2u);
    EXPECT_EQ(FocusedRecord(ledger.model, 0, 3), 0u);
    EXPECT_EQ(FocusedRecord(ledger.model, 1, 3), 2u);
    // No row has the focus, and then a row beyond the two listed.
    EXPECT_EQ(FocusedRecord(ledger.model, -1, 3), std::nullopt);
    EXPECT_EQ(FocusedRecord(ledger.model, 2, 3), std::nullopt);
    // Row 1 still names record 2, but a table of two records ends at number 1, so the answer has
    // to be none and not an index past the end.
    EXPECT_EQ(FocusedRecord(ledger.model, 1, 2), std::nullopt); // the table shrank
}

// The user field starts from the user the program has detected, number 2 or B, and the spinner has
// to stand at the same number, or its first step would jump.
TEST_F(ConnectionDialogTest, AddOpensOnTodayNowAndTheDefaults) {
    program.currentUserNumber = 2;
    OpenAdd();
    const SystemTime date = controls.dateTime(IDC_CONN_DATE);
    EXPECT_EQ(PackDate(date), MakePackedDate(2004, 3, 2));
    EXPECT_EQ(Picked(IDC_CONN_START_TIME), kNoon);
    EXPECT_EQ(Picked(IDC_CONN_DURATION), 0);
    EXPECT_EQ(Shown(IDC_CONN_SPEED), "33600");
    EXPECT_EQ(controls.spinnerPosition(IDC_CONN_SPEED_SPIN), kDefaultSpeedPosition);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "0");
    EXPECT_EQ(Shown(IDC_CONN_RECEIVED), "0");
    EXPECT_EQ(Shown(IDC_CONN_USER), "B");
    EXPECT_EQ(controls.spinnerPosition(IDC_CONN_USER_SPIN), 2);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:00");
    EXPECT_TRUE(controls.enabled(IDC_CONN_STOPWATCH_START));
    EXPECT_FALSE(controls.enabled(IDC_CONN_STOPWATCH_STOP));
    EXPECT_TRUE(controls.enabled(IDC_CONN_ADD));
    // The top of each range: the last index of the 52 speeds, the byte spinners' 32000, and the
    // ten users A to J.
    const std::pair<int, int> ranges[] = {{IDC_CONN_SPEED_SPIN, 51},
                                          {IDC_CONN_SENT_SPIN, 32000},
                                          {IDC_CONN_RECEIVED_SPIN, 32000},
                                          {IDC_CONN_USER_SPIN, 10}};
    for (const auto& [spinner, high] : ranges) {
        EXPECT_EQ(controls.spinnerLow(spinner), 0) << spinner;
        EXPECT_EQ(controls.spinnerHigh(spinner), high) << spinner;
    }
}

// Number 0 stands for no user and is shown as a single space, not as an empty text.
TEST_F(ConnectionDialogTest, WithoutADetectedUserTheUserFieldIsBlank) {
    program.currentUserNumber = 0;
    OpenAdd();
    EXPECT_EQ(Shown(IDC_CONN_USER), " ");
}

TEST_F(ConnectionDialogTest, TheSpeedSpinnerShowsTheTableSpeedOfItsPosition) {
    OpenAdd();
    Step(IDC_CONN_SPEED_SPIN, 1);
    EXPECT_EQ(Shown(IDC_CONN_SPEED), "34000");
    // Goes down to position 0 and must stay there; unlike the byte spinners, this one does not
    // pass from one end to the other.
    Step(IDC_CONN_SPEED_SPIN, -1, 20);
    EXPECT_EQ(Shown(IDC_CONN_SPEED), "300");
    Step(IDC_CONN_SPEED_SPIN, 1, 60); // stops at the top of the range
    EXPECT_EQ(Shown(IDC_CONN_SPEED), "230400");
}

TEST_F(ConnectionDialogTest, TheUserSpinnerShowsABlankOrTheUsersLetter) {
    OpenAdd();
    const char* expected[] = {" ", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Position 0 is the blank and 1 to 10 are the letters A to J, so the flags' user number and
    // the position are the same value.
    for (int position = 0; position <= 10; ++position) {
        controls.setSpinnerPosition(IDC_CONN_USER_SPIN, position);
        dialog->OnSpinner(IDC_CONN_USER_SPIN, position);
        EXPECT_EQ(Shown(IDC_CONN_USER), expected[position]) << position;
    }
}

// A byte spinner's position is not the amount. The dialog looks only at which way it moved and
// changes the number in the field by one, so the field can hold amounts far above 32000.
TEST_F(ConnectionDialogTest, TheByteSpinnersStepTheirFieldAndNeverGoBelowZero) {
    OpenAdd();
    Step(IDC_CONN_SENT_SPIN, 1, 3);
    Step(IDC_CONN_SENT_SPIN, -1);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "2");

    Step(IDC_CONN_RECEIVED_SPIN, -1);
    EXPECT_EQ(Shown(IDC_CONN_RECEIVED), "0");
    // At 0 the spinner went over to the top, so the next click down is a step again.
    EXPECT_EQ(controls.spinnerPosition(IDC_CONN_RECEIVED_SPIN), 32000);
    // The spinner now really moves, to 31999 and 31998, but the field is already at 0 and must not
    // pass below it.
    Step(IDC_CONN_RECEIVED_SPIN, -1, 2);
    EXPECT_EQ(Shown(IDC_CONN_RECEIVED), "0");
}

// Follows the position over both ends. It opens at 0; one step down sends it to 32000 with the
// field still at 10, and two more reach 31998 and 8. Two steps up bring the field back to 10 and
// the position through 32000 to 0, from where a further step up gives 11.
TEST_F(ConnectionDialogTest, TheByteSpinnersStepByOneAcrossBothEndsOfTheirRange) {
    ConnectionRecord record = MonitoredRecord();
    // Without this mark the byte fields of a stored record are locked.
    record.flags |= kManualMark;
    record.bytesSent = 10;
    EditStored(record);
    Step(IDC_CONN_SENT_SPIN, -1); // at 0 already: no step, the spinner goes to 32000
    EXPECT_EQ(Shown(IDC_CONN_SENT), "10");
    Step(IDC_CONN_SENT_SPIN, -1, 2);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "8");
    Step(IDC_CONN_SENT_SPIN, 1, 2); // the second reaches 32000 and goes over to 0
    EXPECT_EQ(Shown(IDC_CONN_SENT), "10");
    EXPECT_EQ(controls.spinnerPosition(IDC_CONN_SENT_SPIN), 0);
    Step(IDC_CONN_SENT_SPIN, 1);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "11");
}

// Each spinner steps from where it was itself, whichever was used in between.
TEST_F(ConnectionDialogTest, UsingTheOtherByteSpinnerInBetweenKeepsEachStepAtOne) {
    // Sent goes to 3, received to 1, then sent to 4. With one remembered position for both, sent's
    // move to 4 would be measured from received's 1 and no longer be a single step.
    OpenAdd();
    Step(IDC_CONN_SENT_SPIN, 1, 3);
    Step(IDC_CONN_RECEIVED_SPIN, 1);
    Step(IDC_CONN_SENT_SPIN, 1);
    Step(IDC_CONN_RECEIVED_SPIN, -1);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "4");
    EXPECT_EQ(Shown(IDC_CONN_RECEIVED), "0");
}

TEST_F(ConnectionDialogTest, TheByteSpinnersStepFromWhatWasTyped) {
    OpenAdd();
    // The field's text is what counts, so a step starts from the typed 500 and not from anything
    // the dialog kept.
    controls.setText(IDC_CONN_SENT, "500");
    Step(IDC_CONN_SENT_SPIN, 1);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "501");
    // An empty field counts as 0, so one step up gives 1.
    controls.setText(IDC_CONN_SENT, ""); // all digits deleted
    Step(IDC_CONN_SENT_SPIN, 1);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "1");
}

// A refused record leaves the dialog open with its entries, so the user can set a duration and try
// again; nothing reaches the table.
TEST_F(ConnectionDialogTest, DodajWithoutADurationSaysSoAndStaysOpen) {
    OpenAdd();
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_ADD), DialogStep::StaysOpen);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Czas połączenia nie może być równy 0 sekund");
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - informacja");
    EXPECT_EQ(fakes.messages.shown[0].owner, 0u);
    EXPECT_TRUE(program.ledger.table.empty());
}

// The stopwatch shows the time between two readings of the clock, not the number of its ticks: two
// callbacks give 65 s. Stopping copies the time into the duration picker, from which the record is
// then made like any other.
TEST_F(ConnectionDialogTest, StartStopOverSixtyFiveSecondsAddsAManualRecordOfThatLength) {
    program.currentUserNumber = 3;
    AddConnectionDialog& add = OpenAdd();
    controls.setText(IDC_CONN_SENT, "1500");
    controls.setText(IDC_CONN_SPEED, "56000");
    Click(IDC_CONN_STOPWATCH_START);
    EXPECT_TRUE(add.StopwatchRunning());
    EXPECT_FALSE(controls.enabled(IDC_CONN_STOPWATCH_START));
    // Adding is barred while the time runs, as the duration picker gets its value only at the
    // stop.
    EXPECT_FALSE(controls.enabled(IDC_CONN_ADD));
    EXPECT_TRUE(controls.enabled(IDC_CONN_STOPWATCH_STOP));
    ASSERT_EQ(fakes.timers.running.size(), 1u);
    EXPECT_EQ(fakes.timers.running.begin()->second.interval, 1000u);
    Tick(1000);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:01");
    Tick(64000); // the ticks in between came late or not at all
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:01:05");
    // 65.4 s have passed at the stop, and the part second is dropped.
    fakes.clock.tick += 400;
    Click(IDC_CONN_STOPWATCH_STOP);
    EXPECT_TRUE(fakes.timers.running.empty());
    EXPECT_EQ(Picked(IDC_CONN_DURATION), 65);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:01:05");
    EXPECT_TRUE(controls.enabled(IDC_CONN_STOPWATCH_START));
    EXPECT_TRUE(controls.enabled(IDC_CONN_ADD));
    EXPECT_FALSE(controls.enabled(IDC_CONN_STOPWATCH_STOP));

    EXPECT_EQ(dialog->OnCommand(IDC_CONN_ADD), DialogStep::Closes);
    ASSERT_EQ(program.ledger.table.size(), 1u);
    const ConnectionRecord& stored = program.ledger.table[0];
    EXPECT_EQ(stored.date, MakePackedDate(2004, 3, 2));
    EXPECT_EQ(stored.weekday, 2); // a Tuesday
    EXPECT_EQ(stored.startTime, kNoon);
    EXPECT_EQ(stored.durationSeconds, 65);
    EXPECT_EQ(stored.speedBps, 56000u);
    EXPECT_EQ(stored.bytesSent, 1500u);
    EXPECT_EQ(stored.bytesReceived, 0u);
    // User 3 and the mark for hand entry share the field. The mark is what later opens all of the
    // record's fields for editing.
    EXPECT_EQ(stored.flags, 3u | kManualMark);
    EXPECT_EQ(stored.authSeconds, 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ConnectionDialogTest, TheStopwatchRestartsFromZeroAndIgnoresDodajWhileRunning) {
    OpenAdd();
    Click(IDC_CONN_STOPWATCH_START);
    Tick(3000);
    Click(IDC_CONN_STOPWATCH_STOP);
    Click(IDC_CONN_STOPWATCH_START);
    // A second timer would show in the next Tick, which requires just one to be running.
    Click(IDC_CONN_STOPWATCH_START); // a second click starts no second timer
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:00");
    Tick(2000);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:02");
    // The command itself is refused, apart from the disabled button, and without a message closing
    // the dialog.
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_ADD), DialogStep::StaysOpen);
    EXPECT_TRUE(program.ledger.table.empty());
    EXPECT_EQ(Picked(IDC_CONN_DURATION), 3); // the last stop's
}

// The stopwatch counts whole seconds passed on the clock: a second is shown only once it is
// complete, never rounded up, also when the tick counter wraps round meanwhile.
TEST_F(ConnectionDialogTest, TheStopwatchCountsOnlyCompleteSeconds) {
    // The counter wraps to 0 after 1501 ms. At 2999 ms it stands at 1498, and the unsigned
    // difference from the start still gives 2999, that is two whole seconds.
    fakes.clock.tick = 0xFFFFFFFFu - 1500;
    OpenAdd();
    Click(IDC_CONN_STOPWATCH_START);
    Tick(999);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:00");
    Tick(1); // the counter wraps round in the next second
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:01");
    Tick(1999);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:02");
    Tick(62000); // 64 999 ms in all
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:01:04");
    Click(IDC_CONN_STOPWATCH_STOP);
    EXPECT_EQ(Picked(IDC_CONN_DURATION), 64);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:01:04");
}

// A timer left running would call into a dialog that is gone. Both ways out are covered, the
// Cancel command and the plain destruction, and then a new dialog must count from zero with one
// timer of its own.
TEST_F(ConnectionDialogTest, ClosingWhileTheStopwatchRunsStopsItsTimer) {
    OpenAdd();
    Click(IDC_CONN_STOPWATCH_START);
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_CANCEL), DialogStep::Closes);
    EXPECT_TRUE(fakes.timers.running.empty());

    OpenAdd();
    Click(IDC_CONN_STOPWATCH_START);
    dialog.reset(); // the window went without a Cancel
    EXPECT_TRUE(fakes.timers.running.empty());

    OpenAdd();
    Click(IDC_CONN_STOPWATCH_START);
    Tick(1000);
    EXPECT_EQ(Shown(IDC_CONN_STOPWATCH_TEXT), "00:00:01");
}

// Unlike a missing duration, a full table can't be put right in the dialog, so it closes after the
// message. The records already stored stay.
TEST_F(ConnectionDialogTest, AFullTableIsToldAndTheDialogCloses) {
    program.ledger.table = ConnectionTable(2 * kRecordBytes); // room for one record
    program.ledger.table.Append(MonitoredRecord());
    OpenAdd();
    // A duration is needed to get past the check for 0 seconds and reach the append.
    controls.setDateTime(IDC_CONN_DURATION, TimeOf(0, 1, 0));
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_ADD), DialogStep::Closes);
    EXPECT_EQ(program.ledger.table.size(), 1u);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_NE(fakes.messages.shown[0].text.find("Brak Pamięci"), std::string::npos);
}

// Both having no record and having a number beyond the end of the table must close the dialog
// before it reads anything.
TEST_F(ConnectionDialogTest, EditWithoutAFocusedRecordEndsAtOnce) {
    EXPECT_EQ(OpenEdit(std::nullopt), DialogStep::Closes);
    EXPECT_EQ(OpenEdit(0), DialogStep::Closes); // the table is empty
    EXPECT_TRUE(program.ledger.table.empty());
}

TEST_F(ConnectionDialogTest, EditShowsTheStoredRecord) {
    ConnectionRecord record = MonitoredRecord();
    // In place of 45000, which would be shown as the default speed; 56000 is in the table at
    // position 43.
    record.speedBps = 56000;
    EXPECT_EQ(EditStored(record), DialogStep::StaysOpen);
    EXPECT_EQ(PackDate(controls.dateTime(IDC_CONN_DATE)), MakePackedDate(2004, 3, 1));
    EXPECT_EQ(Picked(IDC_CONN_START_TIME), 8 * 3600 + 15 * 60);
    EXPECT_EQ(Picked(IDC_CONN_DURATION), 725);
    EXPECT_EQ(Shown(IDC_CONN_SPEED), "56000");
    EXPECT_EQ(controls.spinnerPosition(IDC_CONN_SPEED_SPIN), 43);
    EXPECT_EQ(Shown(IDC_CONN_SENT), "12345");
    EXPECT_EQ(Shown(IDC_CONN_RECEIVED), "678901");
    EXPECT_EQ(Shown(IDC_CONN_USER), "B");
    EXPECT_EQ(controls.spinnerPosition(IDC_CONN_USER_SPIN), 2);
}

// Without the setting or the mark, what the monitor measured is locked: date, start, duration and
// bytes. Speed and user can be changed in any case.
TEST_F(ConnectionDialogTest, OnlyHandEnteredRecordsOrTheSettingOpenEveryField) {
    struct Case {
        uint32_t editAll;
        uint32_t marks;
        bool allOpen;
    };
    // The setting counts only when it is exactly 1; a value of 2 leaves the fields locked.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, kManualMark, true}, {2, 0, false}};
    const int locked[] = {IDC_CONN_DATE,         IDC_CONN_START_TIME, IDC_CONN_DURATION,
                          IDC_CONN_SENT,         IDC_CONN_SENT_SPIN,  IDC_CONN_RECEIVED,
                          IDC_CONN_RECEIVED_SPIN};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "editAll " << c.editAll << " marks " << c.marks);
        // Every case gets controls, services and a program of its own, so no enabled state is
        // carried over from the last one. The dialog comes after them and is destroyed first.
        MemoryControls fresh;
        FakeServices world;
        Program edited{world.services()};
        edited.ledger.settings.editAllConnectionData = c.editAll;
        ConnectionRecord record = MonitoredRecord();
        record.flags |= c.marks;
        edited.ledger.table.Append(record);
        EditConnectionDialog edit(edited, fresh, 0);
        edit.Open();
        for (int id : locked)
            EXPECT_EQ(fresh.enabled(id), c.allOpen) << id;
        for (int id : {IDC_CONN_SPEED, IDC_CONN_SPEED_SPIN, IDC_CONN_USER, IDC_CONN_USER_SPIN,
                       IDC_CONN_CHANGE})
            EXPECT_TRUE(fresh.enabled(id)) << id;
    }
}

// The opened record differs from what the dialog shows in speed alone, and two steps change speed
// and user. All else has to come back unchanged, the verification time and reserved bytes
// included.
TEST_F(ConnectionDialogTest, ZmienOfAMonitoredRecordChangesOnlySpeedAndUser) {
    const ConnectionRecord before = MonitoredRecord();
    EditStored(before);
    EXPECT_EQ(Shown(IDC_CONN_SPEED), "33600"); // 45000 is not in the table
    Step(IDC_CONN_SPEED_SPIN, 1);
    Step(IDC_CONN_USER_SPIN, 1);
    // Zmień must write to the record the dialog was opened on, whatever the program's current
    // record has become.
    program.currentRecord = ConnectionRecord{}; // a connection ended meanwhile
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_CHANGE), DialogStep::Closes);

    ConnectionRecord expected = before;
    expected.speedBps = 34000;
    // The user goes from 2 to 3 while the mark beside it in the same field is kept.
    expected.flags = 3 | kAuthTimeMark;
    EXPECT_EQ(program.ledger.table[0], expected);
}

TEST_F(ConnectionDialogTest, ZmienWritesEveryFieldOfAHandEnteredRecord) {
    ConnectionRecord before = MonitoredRecord();
    before.flags = 1 | kManualMark;
    EditStored(before);
    SystemTime date = controls.dateTime(IDC_CONN_DATE);
    // Only the day is changed, so the weekday stored in the end has to be worked out from the new
    // date.
    date.day = 6;
    controls.setDateTime(IDC_CONN_DATE, date);
    controls.setDateTime(IDC_CONN_START_TIME, TimeOf(23, 0, 5));
    controls.setDateTime(IDC_CONN_DURATION, TimeOf(1, 2, 3));
    controls.setText(IDC_CONN_SENT, "7");
    // Text that is no number is stored as 0 bytes.
    controls.setText(IDC_CONN_RECEIVED, "x");
    // A typed speed is stored as it stands, even though the table doesn't have it.
    controls.setText(IDC_CONN_SPEED, "45000");
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_CHANGE), DialogStep::Closes);

    ConnectionRecord expected = before;
    expected.date = MakePackedDate(2004, 3, 6);
    expected.weekday = 6; // a Saturday
    expected.startTime = 23 * 3600 + 5;
    expected.durationSeconds = 3723;
    expected.speedBps = 45000;
    expected.bytesSent = 7;
    expected.bytesReceived = 0;
    EXPECT_EQ(program.ledger.table[0], expected);
}

// The duration is checked before anything is written, so neither the refused change nor the Cancel
// after it may leave a trace in the record.
TEST_F(ConnectionDialogTest, ZmienWithoutADurationSaysSoAndChangesNothing) {
    ConnectionRecord before = MonitoredRecord();
    before.flags |= kManualMark;
    EditStored(before);
    controls.setDateTime(IDC_CONN_DURATION, TimeOf(0, 0, 0));
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_CHANGE), DialogStep::StaysOpen);
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(program.ledger.table[0], before);
    EXPECT_EQ(dialog->OnCommand(IDC_CONN_CANCEL), DialogStep::Closes);
    EXPECT_EQ(program.ledger.table[0], before);
}

// Times of 24 hours or more, a start before midnight and an impossible date are shown as
// near as the pickers can, and kept unless the user changes that picker.
TEST_F(ConnectionDialogTest, ValuesThePickersCannotShowAreKeptUnlessChanged) {
    // Opens all fields, although the records carry no mark for hand entry.
    program.ledger.settings.editAllConnectionData = 1;
    struct Case {
        const char* name;
        PackedDate date;
        DaySeconds start;
        int32_t duration;
        DaySeconds shownStart;
        DaySeconds shownDuration;
    };
    // A picker covers 00:00:00 to 23:59:59, that is 0 to 86399 s. A duration of 90061 s, 25:01:01,
    // is therefore shown as 86399, and a start of -30 as 0.
    const Case cases[] = {
        {"a day and more", MakePackedDate(2004, 3, 1), 3600, 90061, 3600, 86399},
        {"before midnight", MakePackedDate(2004, 3, 1), -30, 100, 0, 100},
        {"after the day", MakePackedDate(2004, 3, 1), 86400 + 100, 100, 86399, 100},
        {"no such date", MakePackedDate(2004, 2, 30), 3600, 100, 3600, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table each time, as EditStored works on record 0.
        program.ledger.table = ConnectionTable();
        ConnectionRecord before = MonitoredRecord();
        before.date = c.date;
        before.startTime = c.start;
        before.durationSeconds = c.duration;
        EditStored(before);
        EXPECT_EQ(Picked(IDC_CONN_START_TIME), c.shownStart);
        EXPECT_EQ(Picked(IDC_CONN_DURATION), c.shownDuration);
        // Only the speed is changed. Writing back the shown times would cut 90061 s down to 86399,
        // so a picker counts only if its value differs from the one it opened with.
        Step(IDC_CONN_SPEED_SPIN, 1);
        EXPECT_EQ(dialog->OnCommand(IDC_CONN_CHANGE), DialogStep::Closes);
        ConnectionRecord expected = before;
        expected.speedBps = 34000;
        EXPECT_EQ(program.ledger.table[0], expected);
    }

    // A changed picker is written.
    program.ledger.table = ConnectionTable();
    ConnectionRecord before = MonitoredRecord();
    before.startTime = -30;
    before.durationSeconds = 90061;
    EditStored(before);
    // Each picker is now moved off the value it opened with, 0 for the start and 86399 for the
    // duration, so both new times replace the stored ones.
    controls.setDateTime(IDC_CONN_START_TIME, TimeOf(0, 0, 5));
    controls.setDateTime(IDC_CONN_DURATION, TimeOf(1, 0, 0));
    dialog->OnCommand(IDC_CONN_CHANGE);
    EXPECT_EQ(program.ledger.table[0].startTime, 5);
    EXPECT_EQ(program.ledger.table[0].durationSeconds, 3600);
}

} // namespace
} // namespace taryfon
