// The poll's state machine, the records it stores, the snapshot and its rhythm, the alert,
// and the monitor window's button.

#include "core/cp1250.h"
#include "monitor_rig.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MonitorRig;

// The numbers are raw RAS connection states: 5 authenticate, 10 projection, 17 wait for call-back,
// 19 start of authentication. A poll that sees one of these four adds one to authPollCount, and 10
// or 17 also sets authObserved. In the last case, {1, 2, 5, 3}, the count ends at 1, from the 5
// alone.
TEST(Poll, NegotiationStatesCountPollsAndMarkVerification) {
    struct Case {
        const char* what;
        std::vector<uint32_t> states;
        uint32_t polls;
        uint32_t observed;
    };
    const Case cases[] = {
        {"start of verification", {19, 19}, 2, 0},
        {"authenticate", {5, 5, 5}, 3, 0},
        {"projection", {19, 5, 10}, 3, 1},
        {"call-back", {17}, 1, 1},
        {"other states change nothing", {1, 2, 5, 3}, 1, 0},
    };
    for (const Case& c : cases) {
        MonitorRig rig;
        for (uint32_t state : c.states)
            rig.Second(state);
        // The poll that finds the connection ends dialling and adds nothing to the count: {5, 5,
        // 5} still reads 3 after it.
        rig.Second(kRasConnected);
        EXPECT_EQ(rig.data.state.authPollCount, c.polls) << c.what;
        EXPECT_EQ(rig.data.state.authObserved, c.observed) << c.what;
        EXPECT_EQ(rig.data.state.connected, 1u) << c.what;
        EXPECT_EQ(rig.data.state.dialling, 0u) << c.what;
    }
}

// Connect(2) leaves the count at 2. States 10, 5 and 19, which add to it while dialling, must not
// do so on a live connection, because the count is later added to the duration as seconds. State
// 17 still adds one and sets the mark.
TEST(Poll, WhileConnectedOnlyCallBackAddsPolls) {
    MonitorRig rig;
    rig.Connect(2);
    rig.Second(kRasAuthProject);
    rig.Second(kRasAuthenticate);
    rig.Second(kRasStartAuthentication);
    EXPECT_EQ(rig.data.state.authPollCount, 2u);
    rig.Second(kRasWaitForCallback);
    EXPECT_EQ(rig.data.state.authPollCount, 3u);
    EXPECT_EQ(rig.data.state.authObserved, 1u);
}

TEST(Poll, TrayIconFollowsTheConnection) {
    MonitorRig rig;
    rig.Second(kRasStartAuthentication);
    // State 19 counts as negotiation but does not touch the icon; the first 5 does.
    EXPECT_TRUE(rig.tray.icons.empty());
    rig.Seconds(2, kRasAuthenticate);
    rig.Second(kRasConnected);
    rig.Seconds(3, kRasConnected);
    rig.Second(kRasOpenPort);
    // Repeated states set no icon again: two polls at 5 and four connected ones leave one entry
    // each.
    EXPECT_EQ(rig.tray.icons, (std::vector<int>{IDI_NEGOTIATING, IDI_CONNECTED, IDI_IDLE}));
}

TEST(DialAttempt, AnAttemptThatNeverConnectsIsStoredMarked) {
    struct Case {
        uint32_t hourlyPackage;
        int32_t duration;
    };
    // With the hourly package on, the 20 negotiation seconds stay out of the duration, which is
    // then the 3 polls alone. The start time is the same in both cases.
    for (const Case& c : {Case{0, 3 + 20}, Case{1, 3}}) {
        MonitorRig rig;
        rig.settings.negotiationSeconds = 20;
        rig.settings.hourlyPackage = c.hourlyPackage;
        rig.Second(kRasStartAuthentication);
        rig.Seconds(2, kRasAuthenticate);
        rig.Second(kRasOpenPort); // at 12:00:04
        // A second idle poll must not store the attempt again; the checks for one record and one
        // dialAttempts event rest on it.
        rig.Second(kRasOpenPort);
        ASSERT_EQ(rig.table.size(), 1u);
        const ConnectionRecord& record = rig.table[0];
        EXPECT_EQ(record.date, testing::kTuesday);
        // The start is counted back from the poll that saw the failure: 12:00:04 less 20 and 3
        // seconds is 11:59:41.
        EXPECT_EQ(record.startTime, 12 * 3600 + 4 - 20 - 3);
        EXPECT_EQ(record.durationSeconds, c.duration);
        EXPECT_EQ(record.weekday, 2);
        EXPECT_EQ(record.authSeconds, 3);
        EXPECT_EQ(record.flags, 2u | kFailedAttemptMark);
        // The fields are ORed together, so the result is 0 just when all three are 0.
        EXPECT_EQ(record.speedBps | record.bytesSent | record.bytesReceived, 0u);
        EXPECT_EQ(rig.DataFile().size(), 1u);
        EXPECT_EQ(rig.events.dialAttempts, 1);
        EXPECT_EQ(rig.data.state.authPollCount, 0u);
        EXPECT_EQ(rig.tray.icons.back(), IDI_IDLE);
    }
}

// Dialling is set by hand, so no poll was counted, and the hourly package leaves the negotiation
// seconds out. The sum would be 0, and the stored duration is raised to 1.
TEST(DialAttempt, NoNegotiationSecondsStillLastsOneSecond) {
    MonitorRig rig;
    rig.settings.hourlyPackage = 1;
    rig.data.state.dialling = 1;
    rig.Second(kRasOpenPort);
    ASSERT_EQ(rig.table.size(), 1u);
    EXPECT_EQ(rig.table[0].durationSeconds, 1);
}

// Measured milliseconds after detection; negotiation 20 s and 2 polls; adjustments.
TEST(EndConnection, DurationRoundsAtATenthAndTakesTheAdjustment) {
    struct Case {
        unsigned ms;
        uint32_t adjust;
        uint32_t subtract;
        int32_t duration;
    };
    // A remainder of 100 ms or more counts as a whole second: 61099 ms gives 61, 61100 gives 62,
    // and 500 gives 1. The adjustment is then added or subtracted, and 22 seconds of negotiation
    // are added. The lower limit of 1 applies to the whole sum: 1 - 30 + 22 is -7 and is stored as
    // 1.
    const Case cases[] = {
        {61050, 0, 0, 61 + 22}, {61100, 0, 0, 62 + 22}, {61099, 0, 0, 61 + 22},
        {61100, 5, 0, 67 + 22}, {61100, 5, 1, 57 + 22}, {61100, 500, 1, 1},
        {500, 0, 0, 1 + 22},    {500, 30, 1, 1},
    };
    for (const Case& c : cases) {
        MonitorRig rig;
        rig.settings.negotiationSeconds = 20;
        rig.settings.durationAdjustSeconds = c.adjust;
        rig.settings.subtractDurationAdjust = c.subtract;
        rig.Connect(2);
        const uint32_t detected = rig.clock.tick;
        // A tick 1 ms before the end shows that the closing poll measures the time itself. In the
        // 61100 case a length kept from this tick, at 61099 ms, would round to 61 instead of 62.
        if (c.ms > 1000) {
            rig.clock.tick = detected + c.ms - 1;
            rig.monitor->TickConnection();
        }
        rig.clock.tick = detected + c.ms;
        // The state is set directly and polled by hand, because Second would move the clock on and
        // spoil the exact millisecond.
        rig.ras.Set(kRasOpenPort);
        rig.monitor->PollConnection();
        ASSERT_EQ(rig.table.size(), 1u) << c.ms;
        EXPECT_EQ(rig.table[0].durationSeconds, c.duration) << c.ms << " " << c.adjust;
    }
}

TEST(BeginConnection, StartsBeforeMidnightWhenNegotiationCrossedIt) {
    MonitorRig rig;
    rig.settings.negotiationSeconds = 20;
    rig.clock.now = testing::LocalTime(MakePackedDate(2004, 3, 3), 7);
    rig.Connect(2); // detected at 00:00:10
    // 10 - 20 - 2 = -12, that is 23:59:48 of the day before. The start stays negative and is not
    // wrapped, while the date and weekday remain those of the detection, so the two must be read
    // together.
    EXPECT_EQ(rig.data.state.connectionStart, -12);
    rig.Seconds(30, kRasConnected);
    rig.Second(kRasOpenPort);
    EXPECT_EQ(rig.table[0].startTime, -12);
    EXPECT_EQ(rig.table[0].date, MakePackedDate(2004, 3, 3));
    EXPECT_EQ(rig.table[0].weekday, 3);
}

TEST(BeginConnection, ShowsTheStartInTheFieldsAndStartsItsTimers) {
    MonitorRig rig;
    rig.settings.openMonitorWindow = 1;
    // An interval of 0 counts as one second, which is why both timers are expected at 1000 ms
    // below.
    rig.settings.transferIntervalSeconds = 0;
    rig.Connect();
    EXPECT_EQ(rig.view.fields[IDC_MON_TIME], "00:00:00");
    EXPECT_EQ(rig.events.sessionTime, "00:00:00");
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "180");
    // The window's fields hold CP1250 bytes and this source is UTF-8, so text with Polish letters
    // is converted before it is compared.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Utf8ToCp1250("0.31 zł"));
    EXPECT_EQ(rig.view.fields[IDC_MON_LIST_BUTTON], "Stop");
    EXPECT_EQ(rig.view.shown, 1);
    EXPECT_EQ(rig.view.topmost, std::vector<bool>{true});
    ASSERT_EQ(rig.TimersRunning(), 2u);
    for (const auto& [id, timer] : rig.timers.running)
        EXPECT_EQ(timer.interval, 1000u);
    // The end of the connection stops both timers and puts the idle texts back; the countdown is
    // blanked with a space, not an empty string.
    rig.Second(kRasOpenPort);
    EXPECT_EQ(rig.TimersRunning(), 0u);
    EXPECT_EQ(rig.view.fields[IDC_MON_LIST_BUTTON], "Lista");
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], " ");
    EXPECT_EQ(rig.view.fields[IDC_MON_SENT_TOTAL], "0 kb");
}

TEST(BeginConnection, StatisticsTimerFollowsTheWindowsKind) {
    for (int32_t kind : {0, 1, 2, 3}) {
        MonitorRig rig;
        rig.windowsKind = kind;
        rig.settings.transferIntervalSeconds = 4;
        rig.Connect();
        // Kinds 1 and 2 get a second timer, which runs at the transfer interval; kinds 0 and 3 run
        // with one timer.
        const size_t expected = kind == 1 || kind == 2 ? 2 : 1;
        EXPECT_EQ(rig.TimersRunning(), expected) << kind;
        if (expected == 2) {
            // The running timers are ordered by id, so this takes the one with the highest id and
            // relies on that being the statistics timer.
            EXPECT_EQ(rig.timers.running.rbegin()->second.interval, 4000u) << kind;
        }
    }
}

// Poll 13 is the one without a connection. Polls 1 and 14 write because a connection starts. The
// others follow a count that a new connection does not reset: the 6th, 11th and 16th connected
// polls, and the 16th is poll 17. A count restarted at poll 14 would write at 19 instead.
TEST(Snapshot, WrittenAtTheStartAndEveryFifthPollCountedAcrossConnections) {
    MonitorRig rig;
    std::vector<int> written;
    int lastWrites = 0;
    for (int poll = 1; poll <= 20; ++poll) {
        const bool connected = (poll >= 1 && poll <= 12) || poll >= 14;
        rig.Second(connected ? kRasConnected : kRasOpenPort);
        // Writes through a temporary file and direct writes are added up, so a snapshot is noticed
        // whichever way it is written.
        const int writes =
            rig.files.TemporaryWrites(rig.Snapshot()) + rig.files.writes[rig.Snapshot()];
        if (writes != lastWrites)
            written.push_back(poll);
        lastWrites = writes;
        // Once the connection is stored, the snapshot and its backup must both be gone, or the
        // next start could recover the same connection again.
        if (poll == 13) {
            EXPECT_FALSE(rig.files.Exists(rig.Snapshot()));
            EXPECT_FALSE(rig.files.Exists(rig.SnapshotBackup()));
        }
    }
    EXPECT_EQ(written, (std::vector<int>{1, 6, 11, 14, 17}));
}

TEST(Snapshot, HoldsTheConnectionAsItStandsWithoutTheAdjustment) {
    MonitorRig rig;
    rig.settings.negotiationSeconds = 20;
    rig.settings.durationAdjustSeconds = 7;
    // The order is bytes sent, bytes received, speed.
    rig.ras.statistics = {1000, 5000, 33600};
    rig.Second(kRasAuthProject);
    rig.Connect(2);
    // Five more connected polls reach the sixth, which writes the snapshot again; the record read
    // below is therefore 5 seconds old and not the one from the start.
    rig.Seconds(5, kRasConnected);
    const ConnectionRecord live = rig.SnapshotRecord();
    EXPECT_EQ(live.date, testing::kTuesday);
    EXPECT_EQ(live.startTime, 12 * 3600 + 4 - 20 - 3);
    // 5 connected seconds, 20 of negotiation and 3 polls make 28. The 7-second adjustment is
    // absent here, as it is applied when the connection ends.
    EXPECT_EQ(live.durationSeconds, 5 + 20 + 3);
    EXPECT_EQ(live.speedBps, 33600u);
    EXPECT_EQ(live.bytesSent, 1000u);
    EXPECT_EQ(live.bytesReceived, 5000u);
    EXPECT_EQ(live.flags, 2u | kAuthTimeMark);
    EXPECT_EQ(live.authSeconds, 3);
}

// A crash in the first second of a connection leaves its snapshot, and the next start
// recovers it.
TEST(NeverLost, ACrashRightAfterTheStartLeavesASnapshot) {
    MonitorRig rig;
    rig.settings.negotiationSeconds = 20;
    rig.Connect(1);
    ASSERT_TRUE(rig.files.Exists(rig.Snapshot()));
    ConnectionTable restarted;
    ConnectionRecord current;
    EXPECT_EQ(RecoverCurrentConnection(rig.paths, restarted, current, rig.files),
              RecoveryOutcome::Recovered);
    ASSERT_EQ(restarted.size(), 1u);
    // No time has passed since detection, yet the connection counts as 1 second; 20 negotiation
    // seconds and 1 poll are added. The start goes back by 21 from 12:00:02.
    EXPECT_EQ(restarted[0].durationSeconds, 1 + 20 + 1);
    EXPECT_EQ(restarted[0].startTime, 12 * 3600 + 2 - 21);
}

TEST(NeverLost, AFailedEndSaveKeepsTheRecordAndTheSnapshot) {
    MonitorRig rig;
    // Writes of the data file fail from here on, while snapshot writes still work.
    rig.files.failing = {"taryfon.dat"};
    rig.Connect();
    rig.Seconds(7, kRasConnected);
    rig.Second(kRasOpenPort);
    ASSERT_EQ(rig.table.size(), 1u);
    EXPECT_EQ(rig.events.notSaved, 1);
    // The record is still announced as stored, since it is in the table in memory; notSaved
    // reports the failed file separately.
    EXPECT_EQ(rig.events.stored.size(), 1u);
    EXPECT_TRUE(rig.files.Exists(rig.Snapshot()));
    // The next save, here of a failed attempt, stores both.
    rig.files.failing.clear();
    rig.Second(kRasStartAuthentication);
    rig.Second(kRasOpenPort);
    EXPECT_EQ(rig.DataFile().size(), 2u);
    // The save writes the whole table, so the earlier record reaches the file too: 7 connected
    // seconds and the one up to the closing poll.
    EXPECT_EQ(rig.DataFile()[0].durationSeconds, 8);
}

TEST(NeverLost, AFullTableIsReportedAndItsSnapshotKept) {
    MonitorRig rig;
    // A table of this size refuses even its first record, so the connection has nowhere to go and
    // the snapshot is its one remaining copy.
    rig.table = ConnectionTable(kRecordBytes);
    rig.Connect();
    rig.Second(kRasOpenPort);
    EXPECT_EQ(rig.events.tableFull, 1);
    EXPECT_TRUE(rig.table.empty());
    EXPECT_TRUE(rig.files.Exists(rig.Snapshot()));
}

// The box is modal: the poll runs on under it, and no second box opens.
class ReenteringMessageBoxes : public testing::RecordingMessageBoxes {
public:
    // Not owned; it must be set before the first box is shown.
    MonitorRig* rig = nullptr;
    int nested = 0;
    MessageResult Show(WindowRef owner, std::string_view text, std::string_view caption,
                       MessageButtons buttons, MessageIcon icon) override {
        // The box is recorded before the nested polls run, so a second box opened by them would
        // show up in the list.
        const MessageResult result =
            RecordingMessageBoxes::Show(owner, text, caption, buttons, icon);
        // Just the first box polls again. Without this limit, a monitor that did open nested boxes
        // would recurse without end instead of failing the test.
        if (nested++ == 0) {
            rig->monitor->PollConnection();
            rig->monitor->PollConnection();
        }
        return result;
    }
};

TEST(TwoConnectionAlert, OneBoxAtATimeAgainAfterItCloses) {
    MonitorRig rig;
    rig.settings.twoConnectionAlert = 1;
    ReenteringMessageBoxes boxes;
    boxes.rig = &rig;
    rig.Monitor();
    // The rig's own monitor is replaced by one that works on the same state and services, except
    // for the message boxes.
    rig.monitor.reset();
    const MonitorWorld world{rig.data,  rig.settings, rig.table,       rig.currentRecord,
                             rig.paths, rig.user,     rig.windowsKind, rig.listUserFilter};
    const MonitorServices services{rig.ras,      rig.perf,  rig.view,   rig.tray,
                                   rig.captions, rig.clock, rig.timers, rig.sound,
                                   boxes,        rig.shell, rig.files,  MonitorRig::kMonitorWindow};
    rig.monitor = std::make_unique<ConnectionMonitor>(world, services, rig.events);

    rig.ras.state = kRasConnected;
    rig.ras.count = 2;
    rig.monitor->PollConnection();
    // Three polls have run by now, the outer one and two under the open box, and one box was
    // shown.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].owner, MonitorRig::kMonitorWindow);
    EXPECT_EQ(boxes.shown[0].text, "Wykryto więcej połączen niż jeden, aktywnych lub "
                                   "próbujących się podłączyć !!!");
    EXPECT_EQ(boxes.shown[0].caption, "Taryfon - informacja");
    EXPECT_EQ(rig.data.state.connected, 1u);
    // Two connections are still there and the box is closed, so the alert comes back; with a count
    // of 1 it stays away.
    rig.monitor->PollConnection();
    EXPECT_EQ(boxes.shown.size(), 2u);
    rig.ras.count = 1;
    rig.monitor->PollConnection();
    EXPECT_EQ(boxes.shown.size(), 2u);
}

// The same button lists or stops depending on the connection. When idle it shows the main window
// and hangs nothing up. When connected it hangs up the same handle twice with 200 ms of waiting in
// total, and the main window count stays at 1.
TEST(MonitorButton, StopHangsUpTwice200msApartListShowsTheMainWindow) {
    MonitorRig rig;
    rig.Monitor().ButtonPressed();
    EXPECT_EQ(rig.events.mainWindowShown, 1);
    EXPECT_TRUE(rig.ras.hungUp.empty());
    rig.Connect();
    rig.monitor->ButtonPressed();
    EXPECT_EQ(rig.ras.hungUp, (std::vector<RasHandle>{0x51, 0x51}));
    EXPECT_EQ(rig.shell->nowMilliseconds, 200u);
    EXPECT_EQ(rig.events.mainWindowShown, 1);
}

} // namespace
} // namespace taryfon
