/*
 * Runs the two dialogs that add a connection by hand and edit a stored one. Both share a base
 * class, which fills spinners, fields and pickers through Controls and reads them back into
 * program_.currentRecord. Adding appends that record to the table and can take the duration from a
 * stopwatch; editing loads a copy in Open and writes it back in Change. Open must run first,
 * because it sets the spinner ranges and the values the later steps start from.
 */
#include "ui/connection/connection_dialog.h"

#include "core/connection_table.h"
#include "core/dates.h"
#include "core/format.h"
#include "program/program.h"
#include "program/texts.h"
#include "res/resource.h"
#include "ui/connection/texts.h"

#include <algorithm>
#include <limits>

namespace taryfon {
namespace {

constexpr DaySeconds kLastSecondOfDay = 86399;
// The date pickers of the common controls show no date outside these years.
constexpr int kPickerFirstYear = 1753;
constexpr int kPickerLastYear = 9999;

// The bits of flags that do not hold the user number; an edit keeps them.
constexpr uint32_t kMarkBits = ~kUserNumberMask;

bool PickerShowsDate(PackedDate date) {
    // The year alone is not enough: 31 February 2005 is in range but is no date.
    const int year = PackedYear(date);
    return year >= kPickerFirstYear && year <= kPickerLastYear &&
           ValidDate(year, PackedMonth(date), PackedDay(date)).has_value();
}

// The weekday of a date the picker can show; the stored one of a date it kept.
uint16_t WeekdayOf(PackedDate date, uint16_t stored) {
    return PickerShowsDate(date) ? static_cast<uint16_t>(DayOfWeek(date)) : stored;
}

} // namespace

// The speed spinner's position is an index into this table, so kSpeedCount, the order and
// kDefaultSpeedPosition belong together.
const std::array<uint32_t, kSpeedCount>& SpeedTable() {
    static constexpr std::array<uint32_t, kSpeedCount> kSpeeds{
        300,   1200,  2400,  4800,  9600,  12000,  14400,  16800, 19200, 21600, 24000,
        26400, 28000, 28800, 29333, 30667, 31200,  32000,  33333, 33600, 34000, 34667,
        36000, 37333, 38000, 38400, 38667, 40000,  41333,  42000, 42667, 44000, 45333,
        46000, 46667, 48000, 49333, 50000, 50667,  52000,  53333, 54000, 54667, 56000,
        57333, 57600, 58667, 60000, 64000, 115200, 128000, 230400};
    return kSpeeds;
}

int SpeedPosition(uint32_t speed) {
    const auto& speeds = SpeedTable();
    const auto found = std::find(speeds.begin(), speeds.end(), speed);
    return found == speeds.end() ? kDefaultSpeedPosition : static_cast<int>(found - speeds.begin());
}

// 1 gives A and 2 gives B; 0 or less has no letter and shows a space, and numbers above the
// highest are capped.
std::string UserLetter(int userNumber) {
    if (userNumber <= 0)
        return " ";
    return std::string(1, static_cast<char>('A' + std::min(userNumber, kHighestUserNumber) - 1));
}

// The row is checked before the model is asked and the record index after, so the result can index
// a table of tableSize records.
std::optional<size_t> FocusedRecord(const ListModel& model, int focusedRow, size_t tableSize) {
    if (focusedRow < 0 || static_cast<size_t>(focusedRow) >= model.rowCount())
        return std::nullopt;
    const size_t record = model.recordIndex(static_cast<size_t>(focusedRow));
    if (record >= tableSize)
        return std::nullopt;
    return record;
}

ConnectionDialog::ConnectionDialog(Program& program, Controls& controls)
    : program_(program), controls_(controls) {}

void ConnectionDialog::OnSpinner(int id, int position) {
    switch (id) {
    case IDC_CONN_SPEED_SPIN:
        ShowSpeedAt(position);
        break;
    case IDC_CONN_USER_SPIN:
        controls_.setText(IDC_CONN_USER, UserLetter(position));
        break;
    case IDC_CONN_SENT_SPIN:
        StepBytes(IDC_CONN_SENT_SPIN, IDC_CONN_SENT, lastSentPosition_, position);
        break;
    case IDC_CONN_RECEIVED_SPIN:
        StepBytes(IDC_CONN_RECEIVED_SPIN, IDC_CONN_RECEIVED, lastReceivedPosition_, position);
        break;
    default:
        break;
    }
}

// The field moves by the spinner's step, never below 0.
void ConnectionDialog::StepBytes(int spinner, int field, int& lastPosition, int position) {
    // 64 bits hold the step before clamping, so a field of 0 stepped down stays 0 instead of
    // wrapping. A field of 100 with the spinner going from 4 to 7 becomes 103.
    const int64_t moved =
        static_cast<int64_t>(ParseFieldNumber(controls_.text(field))) + (position - lastPosition);
    const int64_t kept = std::clamp<int64_t>(moved, 0, std::numeric_limits<uint32_t>::max());
    controls_.setText(field, FormatUnsigned(static_cast<uint32_t>(kept)));
    lastPosition = position;
    // At either end the spinner is thrown to the opposite end so that it can keep turning the same
    // way. lastPosition takes the new place, or the next step would count the whole jump.
    if (position <= 0)
        lastPosition = kByteSpinnerTop;
    else if (position >= kByteSpinnerTop)
        lastPosition = 0;
    if (lastPosition != position)
        controls_.setSpinnerPosition(spinner, lastPosition);
}

// Both Open methods call this before they set positions. The byte spinners and their last
// positions start at 0 together, since StepBytes works on the difference.
void ConnectionDialog::SetSpinnerRanges() {
    controls_.setSpinnerRange(IDC_CONN_SPEED_SPIN, 0, static_cast<int>(kSpeedCount) - 1);
    for (int spinner : {IDC_CONN_SENT_SPIN, IDC_CONN_RECEIVED_SPIN}) {
        controls_.setSpinnerRange(spinner, 0, kByteSpinnerTop);
        controls_.setSpinnerPosition(spinner, 0);
    }
    lastSentPosition_ = 0;
    lastReceivedPosition_ = 0;
    controls_.setSpinnerRange(IDC_CONN_USER_SPIN, 0, kHighestUserNumber);
}

void ConnectionDialog::ShowSpeedAt(int position) {
    const int shown = std::clamp(position, 0, static_cast<int>(kSpeedCount) - 1);
    controls_.setText(IDC_CONN_SPEED, FormatUnsigned(SpeedTable()[static_cast<size_t>(shown)]));
}

void ConnectionDialog::ShowUser(int userNumber) {
    const int shown = std::clamp(userNumber, 0, kHighestUserNumber);
    controls_.setSpinnerPosition(IDC_CONN_USER_SPIN, shown);
    controls_.setText(IDC_CONN_USER, UserLetter(shown));
}

// The picker keeps today's date under the time it shows.
void ConnectionDialog::ShowTime(int id, DaySeconds seconds, PickerValue<DaySeconds>& kept) {
    // The raw value is kept beside the one shown, because the two can differ: a stored 90000 shows
    // as 86399, or 23:59:59.
    kept.stored = seconds;
    kept.shown = std::clamp(seconds, 0, kLastSecondOfDay);
    SystemTime time = program_.services.clock.LocalTime();
    UnpackTime(time, kept.shown);
    time.milliseconds = 0;
    controls_.setDateTime(id, time);
}

DaySeconds ConnectionDialog::PickedTime(int id) {
    return PackTime(controls_.dateTime(id));
}

PackedDate ConnectionDialog::PickedDate() {
    return PackDate(controls_.dateTime(IDC_CONN_DATE));
}

// True means the dialog must stay open. The callers ask before they touch currentRecord, so a
// refusal leaves it as it was.
bool ConnectionDialog::RefuseZeroDuration(DaySeconds duration) {
    if (duration != 0)
        return false;
    program_.services.messages.Show(0, ZeroDurationMessage(), kInfoCaption, MessageButtons::Ok,
                                    MessageIcon::Warning);
    return true;
}

void ConnectionDialog::ReadNumbers(ConnectionRecord& record) {
    record.speedBps = ParseFieldNumber(controls_.text(IDC_CONN_SPEED));
    record.bytesSent = ParseFieldNumber(controls_.text(IDC_CONN_SENT));
    record.bytesReceived = ParseFieldNumber(controls_.text(IDC_CONN_RECEIVED));
    // This assignment wipes the mark bits, so the callers must put the marks back afterwards. The
    // user comes from the spinner's position and not from the letter in the field.
    record.flags =
        static_cast<uint32_t>(controls_.spinnerPosition(IDC_CONN_USER_SPIN)) & kUserNumberMask;
}

// The timer's callback holds the this pointer, so the timer must not outlive the dialog.
AddConnectionDialog::~AddConnectionDialog() {
    EndStopwatch();
}

// Starts with a duration of 0, which Add refuses, so the user has to pick a time or run the
// stopwatch. Date and start time are both taken from one clock reading and cannot fall on
// different sides of midnight.
DialogStep AddConnectionDialog::Open() {
    controls_.setText(IDC_CONN_STOPWATCH_TEXT, FormatDuration(0));
    ShowStopwatchIdle(true);
    SystemTime now = program_.services.clock.LocalTime();
    now.milliseconds = 0;
    PickerValue<DaySeconds> unused;
    ShowTime(IDC_CONN_DURATION, 0, unused);
    controls_.setDateTime(IDC_CONN_DATE, now);
    controls_.setDateTime(IDC_CONN_START_TIME, now);
    SetSpinnerRanges();
    controls_.setSpinnerPosition(IDC_CONN_SPEED_SPIN, kDefaultSpeedPosition);
    ShowSpeedAt(kDefaultSpeedPosition);
    controls_.setText(IDC_CONN_SENT, "0");
    controls_.setText(IDC_CONN_RECEIVED, "0");
    ShowUser(program_.currentUserNumber);
    return DialogStep::StaysOpen;
}

DialogStep AddConnectionDialog::OnCommand(int id) {
    switch (id) {
    case IDC_CONN_STOPWATCH_START:
        StartStopwatch();
        return DialogStep::StaysOpen;
    case IDC_CONN_STOPWATCH_STOP:
        StopStopwatch();
        return DialogStep::StaysOpen;
    case IDC_CONN_ADD:
        return Add();
    case IDC_CONN_CANCEL:
        EndStopwatch();
        return DialogStep::Closes;
    default:
        return DialogStep::StaysOpen;
    }
}

// Restarts from 0 after a stop. The seconds are the clock's, so a late tick loses none.
void AddConnectionDialog::StartStopwatch() {
    // A second start would lose the running timer's handle and its start tick.
    if (stopwatch_)
        return;
    ShowStopwatchIdle(false);
    controls_.setText(IDC_CONN_STOPWATCH_TEXT, FormatDuration(0));
    stopwatchStartTick_ = program_.services.clock.TickCount();
    stopwatch_ = program_.services.timers.Start(1000, [this] { ShowStopwatch(); });
}

void AddConnectionDialog::StopStopwatch() {
    if (!stopwatch_)
        return;
    const uint32_t seconds = StopwatchSeconds();
    EndStopwatch();
    controls_.setText(IDC_CONN_STOPWATCH_TEXT, FormatDuration(seconds));
    PickerValue<DaySeconds> unused;
    // The picker holds at most 23:59:59, while the text field shows the full time: after 90000
    // seconds the picker gets 86399.
    ShowTime(IDC_CONN_DURATION,
             static_cast<DaySeconds>(std::min<uint32_t>(seconds, kLastSecondOfDay)), unused);
    ShowStopwatchIdle(true);
}

void AddConnectionDialog::ShowStopwatch() {
    controls_.setText(IDC_CONN_STOPWATCH_TEXT, FormatDuration(StopwatchSeconds()));
}

uint32_t AddConnectionDialog::StopwatchSeconds() {
    return (program_.services.clock.TickCount() - stopwatchStartTick_) / 1000;
}

void AddConnectionDialog::ShowStopwatchIdle(bool idle) {
    controls_.enable(IDC_CONN_STOPWATCH_START, idle);
    controls_.enable(IDC_CONN_ADD, idle);
    controls_.enable(IDC_CONN_STOPWATCH_STOP, !idle);
}

void AddConnectionDialog::EndStopwatch() {
    if (!stopwatch_)
        return;
    program_.services.timers.Stop(*stopwatch_);
    stopwatch_.reset();
}

// "Dodaj" is greyed while the stopwatch runs; a click that arrives anyway is ignored.
DialogStep AddConnectionDialog::Add() {
    if (stopwatch_)
        return DialogStep::StaysOpen;
    const DaySeconds duration = PickedTime(IDC_CONN_DURATION);
    if (RefuseZeroDuration(duration))
        return DialogStep::StaysOpen;
    // The record is built in the program's currentRecord, emptied first so that fields without a
    // control are not left over from the previous connection.
    ConnectionRecord& record = program_.currentRecord;
    record = ConnectionRecord{};
    record.date = PickedDate();
    // Stored because pricing classifies the starting day by the record's weekday and does not
    // recompute it.
    record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
    record.startTime = PickedTime(IDC_CONN_START_TIME);
    record.durationSeconds = duration;
    ReadNumbers(record);
    // Set after ReadNumbers, which overwrites flags. LockMonitoredFields looks for this mark to
    // open the fields in a later edit.
    record.flags |= kManualMark;
    if (AppendCurrentRecord(program_.ledger.table, record) != 0)
        program_.services.messages.Info(0, TableFullMessage());
    return DialogStep::Closes;
}

EditConnectionDialog::EditConnectionDialog(Program& program, Controls& controls,
                                           std::optional<size_t> record)
    : ConnectionDialog(program, controls), record_(record) {}

DialogStep EditConnectionDialog::Open() {
    SetSpinnerRanges();
    if (!record_ || *record_ >= program_.ledger.table.size())
        return DialogStep::Closes;
    // A copy: Change takes from it the marks, the weekday and whatever the dialog has no control
    // for.
    loaded_ = program_.ledger.table[*record_];
    ShowRecord(loaded_);
    LockMonitoredFields(loaded_);
    return DialogStep::StaysOpen;
}

DialogStep EditConnectionDialog::OnCommand(int id) {
    if (id == IDC_CONN_CHANGE)
        return Change();
    return id == IDC_CONN_CANCEL ? DialogStep::Closes : DialogStep::StaysOpen;
}

void EditConnectionDialog::ShowRecord(const ConnectionRecord& record) {
    const int speed = SpeedPosition(record.speedBps);
    controls_.setSpinnerPosition(IDC_CONN_SPEED_SPIN, speed);
    ShowSpeedAt(speed);
    controls_.setText(IDC_CONN_SENT, FormatUnsigned(record.bytesSent));
    controls_.setText(IDC_CONN_RECEIVED, FormatUnsigned(record.bytesReceived));
    ShowUser(static_cast<int>(record.userNumber()));
    ShowTime(IDC_CONN_START_TIME, record.startTime, start_);
    ShowTime(IDC_CONN_DURATION, record.durationSeconds, duration_);
    ShowDate(record.date);
}

// A date the picker cannot show leaves it on today.
void EditConnectionDialog::ShowDate(PackedDate date) {
    SystemTime shown = program_.services.clock.LocalTime();
    date_.stored = date;
    date_.shown = PickerShowsDate(date) ? date : PackDate(shown);
    UnpackDate(shown, date_.shown);
    controls_.setDateTime(IDC_CONN_DATE, shown);
}

// Only a record entered by hand, or every record by the setting, has all fields open.
void EditConnectionDialog::LockMonitoredFields(const ConnectionRecord& record) {
    // Speed and user are not in the list below, so they can be changed on monitored records as
    // well.
    const bool all =
        program_.ledger.settings.editAllConnectionData == 1 || record.hasMark(kManualMark);
    for (int id : {IDC_CONN_DATE, IDC_CONN_START_TIME, IDC_CONN_DURATION, IDC_CONN_SENT,
                   IDC_CONN_SENT_SPIN, IDC_CONN_RECEIVED, IDC_CONN_RECEIVED_SPIN})
        controls_.enable(id, all);
}

// The first 32 bytes go back over the record; its reserved bytes stay.
DialogStep EditConnectionDialog::Change() {
    const DaySeconds duration = duration_.Read(PickedTime(IDC_CONN_DURATION));
    if (RefuseZeroDuration(duration))
        return DialogStep::StaysOpen;
    // Checked again, as the table may have shrunk since Open.
    if (!record_ || *record_ >= program_.ledger.table.size())
        return DialogStep::Closes;
    ConnectionRecord& changed = program_.currentRecord;
    changed = loaded_;
    changed.date = date_.Read(PickedDate());
    // Depends on the new date set just above: moving a connection from Friday to Saturday makes it
    // a free day for the tariff.
    changed.weekday = WeekdayOf(changed.date, loaded_.weekday);
    changed.startTime = start_.Read(PickedTime(IDC_CONN_START_TIME));
    changed.durationSeconds = duration;
    ReadNumbers(changed);
    changed.flags |= loaded_.flags & kMarkBits;
    ConnectionRecord& slot = program_.ledger.table[*record_];
    // Taken from the table as it is now and not from loaded_, so a change made to these bytes
    // while the dialog was open survives.
    changed.reserved = slot.reserved;
    slot = changed;
    return DialogStep::Closes;
}

} // namespace taryfon
