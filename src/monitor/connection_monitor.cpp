/*
 * Follows a dial-up connection by polling its remote access state and turns the changes into
 * timers, display updates and stored records. PollConnection drives it: ActOnState begins a
 * connection at kRasConnected, and at kRasOpenPort ends it or records a failed attempt. In
 * between, the timers feed the live figures and the polls regularly rewrite a snapshot file. At
 * the end the record goes into the table and the data file, and the snapshot is deleted once both
 * have succeeded. The connected flag ties these steps together.
 */
#include "monitor/connection_monitor.h"

#include "core/current_connection.h"
#include "core/format.h"
#include "monitor/autostart.h"
#include "monitor/monitor_colours.h"
#include "monitor/texts.h"
#include "res/resource.h"

namespace taryfon {

// A stored 0 counts as 1, so the statistics timer never gets a period of zero.
uint32_t TransferIntervalSeconds(const SettingsBlock& settings) {
    return settings.transferIntervalSeconds == 0 ? 1 : settings.transferIntervalSeconds;
}

// Rounds up from 400 ms on: 1399 ms gives 1 second and 1400 ms gives 2.
int32_t TickSeconds(uint32_t elapsedMs) {
    return static_cast<int32_t>(elapsedMs / 1000 + (elapsedMs % 1000 >= 400 ? 1 : 0));
}

ConnectionMonitor::ConnectionMonitor(const MonitorWorld& world, const MonitorServices& services,
                                     MonitorEvents& events)
    : data_(world.data), state_(world.data.state), live_(world.data.live),
      transfer_(world.data.transfer), stamp_(world.data.stamp), world_(world), services_(services),
      events_(events) {}

// The timer callbacks capture this object, so they must not outlive it.
ConnectionMonitor::~ConnectionMonitor() {
    StopTimers();
}

FieldColours ConnectionMonitor::Colours(int id) {
    return MonitorFieldColours(id, live_);
}

// The button opens the main window while there is no connection and hangs up otherwise. No record
// is stored here; ActOnState does that when a poll reports kRasOpenPort.
void ConnectionMonitor::ButtonPressed() {
    if (state_.connected != 1) {
        events_.ShowMainWindow();
        return;
    }
    HangUpFirstConnection();
    services_.shell->Sleep(kStopPauseMilliseconds);
    HangUpFirstConnection();
}

void ConnectionMonitor::PollConnection() {
    RasHandle first = 0;
    const uint32_t count = services_.remoteAccess.EnumerateConnections(first);
    state_.firstConnection = first;
    if (world_.settings.twoConnectionAlert != 0 && count >= 2 && state_.alertShowing == 0)
        ShowTwoConnectionAlert();
    ActOnState(services_.remoteAccess.ConnectionState(first));
    // Tested after ActOnState, so a poll that has just ended the connection writes no snapshot.
    if (state_.connected != 0) {
        // After a save the counter goes on from 1, so the next save comes five polls later.
        if (state_.saveTickCount >= 5) {
            SaveLiveRecord();
            state_.saveTickCount = 0;
        }
        ++state_.saveTickCount;
    }
}

// The box is modal: the poll timer goes on under it, and the flag keeps a second box away.
void ConnectionMonitor::ShowTwoConnectionAlert() {
    state_.alertShowing = 1;
    services_.messages.Info(services_.monitorWindow, TwoConnectionsMessage());
    state_.alertShowing = 0;
}

// The rows of one state run top to bottom.
void ConnectionMonitor::ActOnState(uint32_t rasState) {
    MonitorState& s = state_;
    switch (rasState) {
    case kRasConnected:
        // The flag allows one priming read per dial, at kRasAuthenticate or kRasConnected,
        // whichever is seen first. The return to kRasOpenPort arms it again.
        if (s.statsPrimed == 0) {
            ReadPerfStats();
            s.statsPrimed = 1;
        }
        if (s.connected == 0) {
            BeginConnection();
            services_.tray.SetIcon(IDI_CONNECTED);
            // Cleared so that the later kRasOpenPort isn't taken for a failed attempt.
            s.dialling = 0;
        }
        break;
    case kRasStartAuthentication:
        if (s.connected == 0) {
            // Polls during verification are counted as seconds: the count lengthens the stored
            // duration and moves the start back by the same amount.
            ++s.authPollCount;
            s.dialling = 1;
        }
        break;
    case kRasAuthenticate:
        if (s.statsPrimed == 0) {
            services_.tray.SetIcon(IDI_NEGOTIATING);
            ReadPerfStats();
            s.statsPrimed = 1;
        }
        if (s.connected == 0) {
            ++s.authPollCount;
            s.dialling = 1;
        }
        break;
    case kRasWaitForCallback:
        // Remembered until the connection ends, when it puts kAuthTimeMark into the record.
        s.authObserved = 1;
        ++s.authPollCount;
        break;
    case kRasAuthProject:
        s.authObserved = 1;
        if (s.connected == 0)
            ++s.authPollCount;
        break;
    case kRasOpenPort:
        // Still dialling when the port is open again means that the attempt never reached
        // kRasConnected, so it is stored as a failed one.
        if (s.dialling == 1) {
            RecordDialAttempt();
            s.dialling = 0;
            // The attempt's verification must not mark the next connection.
            s.authPollCount = 0;
            s.authObserved = 0;
            services_.tray.SetIcon(IDI_IDLE);
        }
        s.statsPrimed = 0;
        if (s.connected == 1) {
            EndConnection();
            services_.tray.SetIcon(IDI_IDLE);
        }
        break;
    default:
        break;
    }
}

// The file is saved even when the append fails, and both must succeed for true. EndConnection
// relies on that to decide whether the snapshot may go.
bool ConnectionMonitor::StoreCurrentRecord() {
    const bool appended = AppendCurrentRecord(world_.table, world_.currentRecord) == 0;
    if (!appended)
        events_.TableFull();
    const bool saved = SaveConnectionTable(world_.paths, world_.table, services_.files) == 0;
    if (!saved)
        events_.DataFileNotSaved();
    return appended && saved;
}

// Stores a failed attempt as a record that ends now. At 10:00:00 (36000) with 20 s of negotiation
// and 7 polls, the start is 35973 and the duration 27.
void ConnectionMonitor::RecordDialAttempt() {
    const SettingsBlock& settings = world_.settings;
    const SystemTime now = services_.clock.LocalTime();
    const int32_t negotiation = static_cast<int32_t>(settings.negotiationSeconds);
    const int32_t polls = static_cast<int32_t>(state_.authPollCount);
    ConnectionRecord& record = world_.currentRecord;
    record.date = PackDate(now);
    record.startTime = PackTime(now) - negotiation - polls;
    record.weekday = now.dayOfWeek;
    record.authSeconds = static_cast<uint16_t>(state_.authPollCount);
    // With the hourly package on, the negotiation time isn't charged to the duration, though the
    // start is still moved back by it: the example above then lasts 7 s.
    record.durationSeconds = polls + (settings.hourlyPackage == 1 ? 0 : negotiation);
    if (record.durationSeconds <= 0)
        record.durationSeconds = 1;
    record.speedBps = 0;
    record.bytesSent = 0;
    record.bytesReceived = 0;
    record.flags =
        (static_cast<uint32_t>(world_.currentUserNumber) & kUserNumberMask) | kFailedAttemptMark;
    StoreCurrentRecord();
    events_.DialAttemptStored();
}

// Sets up the state, the accounting, the timers and the display for a connection that a poll has
// just found. The start lies before the moment of detection by the negotiation time and the
// verification polls: 20 s and 5 polls put startTick 25000 ms before detectTick.
void ConnectionMonitor::BeginConnection() {
    const SettingsBlock& settings = world_.settings;
    const uint32_t negotiation = settings.negotiationSeconds + state_.authPollCount;
    state_.detectTick = services_.clock.TickCount();
    state_.startTick = state_.detectTick - negotiation * 1000;
    const SystemTime now = services_.clock.LocalTime();
    state_.connectionDate = PackDate(now);
    state_.connectionWeekday = now.dayOfWeek;
    state_.detectTime = PackTime(now);
    state_.connectionStart = state_.detectTime - static_cast<int32_t>(negotiation);

    live_.cost = 0.0;
    // The rate has to be chosen before unitSeconds is used below, because ResetConnection leaves
    // that at 0.
    ChooseLiveRate();
    ChargeUnit();
    live_.hangUpArmed = settings.hangUpAtLimit == 1 && settings.limitUnits == 1 ? 1 : 0;
    live_.packageExhausted = 0;
    live_.packageEndOffset = 0;
    live_.unitCountingStarted = 0;
    transfer_.polishAdapterNames = 0;
    transfer_.speedRead = 0;
    // Must be set before SaveLiveRecord at the end, which does nothing while this is 0.
    state_.connected = 1;
    // The first unit was charged above, so counting starts at one and the next falls due after a
    // full unit, at 180 s for a unit of 180 s.
    live_.unitsCounted = 1;
    live_.nextUnitAt = static_cast<int32_t>(live_.unitSeconds);

    services_.view.ShowTime("00:00:00");
    events_.ShowSessionTime("00:00:00");
    if (settings.hourlyPackage != 0) {
        // Hours to seconds: a package of 5 hours gives 18000.
        live_.packageSeconds = settings.hourlyPackageHours * 3600;
        LoadPackageUsage();
    }
    StartTimers();
    // A value other than 0 or 1 leaves the window's state alone.
    if (settings.monitorOnTop == 1)
        services_.view.SetTopmost(true);
    else if (settings.monitorOnTop == 0)
        services_.view.SetTopmost(false);
    if (settings.openMonitorWindow == 1)
        services_.view.Show();
    live_.secondsToNextUnit = static_cast<int32_t>(live_.unitSeconds);
    ShowCountdown(FormatUnsigned(static_cast<uint32_t>(live_.secondsToNextUnit)));
    ShowCost();
    services_.view.ShowButton(MonitorButton::Stop);
    SumTodayTransfer();
    StartAutoStartAfterConnectOnce(state_.afterConnectLaunched, settings, services_.shell);
    // A snapshot at once, so a crash in the first seconds does not lose the connection.
    SaveLiveRecord();
}

// The kind of Windows selects the source of the transfer figures. For a kind that is neither of
// the two, statisticsTimer_ stays empty, which StopTimers allows for.
void ConnectionMonitor::StartTimers() {
    tickTimer_ = services_.timers.Start(1000, [this] { TickConnection(); });
    const unsigned period = TransferIntervalSeconds(world_.settings) * 1000;
    if (world_.windowsKind == kWindows9x)
        statisticsTimer_ = services_.timers.Start(period, [this] { ReadPerfStats(); });
    else if (world_.windowsKind == kWindowsNt)
        statisticsTimer_ = services_.timers.Start(period, [this] { ReadRasStatistics(); });
}

void ConnectionMonitor::StopTimers() {
    if (statisticsTimer_)
        services_.timers.Stop(*statisticsTimer_);
    if (tickTimer_)
        services_.timers.Stop(*tickTimer_);
    // Emptied so that a second call, such as the destructor's after EndConnection, doesn't stop a
    // timer twice.
    statisticsTimer_.reset();
    tickTimer_.reset();
}

// Tick counts since detection, by the snapshot's rule (1 s up to 1000 ms).
int32_t ConnectionMonitor::MeasuredSeconds() const {
    return SnapshotSeconds(services_.clock.TickCount() - state_.detectTick);
}

// The duration that goes into the table: measured time plus negotiation and verification, then the
// user's adjustment. With 95 s measured, 20 s of negotiation, 5 polls and an adjustment of 3, it
// is 123, or 117 when the adjustment is subtracted. The result is at least 1.
int32_t ConnectionMonitor::StoredDuration() const {
    const SettingsBlock& settings = world_.settings;
    const int32_t base = live_.elapsedMs <= 1000 ? 1 : MeasuredSeconds();
    const int32_t total =
        base + static_cast<int32_t>(settings.negotiationSeconds + state_.authPollCount);
    int32_t duration = total <= 0 ? 1 : total;
    const int32_t adjust = static_cast<int32_t>(settings.durationAdjustSeconds);
    duration += settings.subtractDurationAdjust == 1 ? -adjust : adjust;
    return duration < 1 ? 1 : duration;
}

// Gives the record EndConnection would store at this moment, without changing any state.
std::optional<ConnectionRecord> ConnectionMonitor::RecordIfEndedNow() const {
    if (state_.connected == 0)
        return std::nullopt;
    return RecordSoFar(StoredDuration());
}

void ConnectionMonitor::EndConnection() {
    // Cleared first: from here on SaveLiveRecord returns at once and can't write a new snapshot of
    // a connection that is being closed.
    state_.connected = 0;
    StopTimers();
    // Taken before ResetConnection clears authPollCount and before elapsedMs is zeroed below, as
    // it depends on both.
    const int32_t duration = StoredDuration();

    MonitorView& view = services_.view;
    view.ShowCountdown(" ");
    view.ShowRate(TransferDirection::Sent, "0,00");
    view.ShowRate(TransferDirection::Received, "0,00");
    view.ShowTotal(TransferDirection::Sent, "0 kb");
    view.ShowTotal(TransferDirection::Received, "0 kb");

    // Built before ResetConnection, which wipes the date, the start data and the counters it is
    // made from.
    world_.currentRecord = RecordSoFar(duration);
    const bool stored = StoreCurrentRecord();
    view.ShowButton(MonitorButton::List);
    ResetConnection();
    events_.ConnectionStored(static_cast<uint32_t>(live_.elapsedSeconds),
                             static_cast<uint32_t>(world_.currentRecord.durationSeconds));
    // Without the record safely on disk, the snapshot is what a later start recovers.
    if (stored)
        DeleteCurrentConnectionFiles(world_.paths.programDirectory, services_.files);
    // Cleared last, because the event above still passes on the elapsed seconds.
    live_.elapsedMs = 0;
    live_.elapsedSeconds = 0;
}

// The record of the connection as it stands now; the duration is the caller's.
ConnectionRecord ConnectionMonitor::RecordSoFar(int32_t durationSeconds) const {
    ConnectionRecord record;
    record.date = state_.connectionDate;
    record.weekday = state_.connectionWeekday;
    record.startTime = state_.connectionStart;
    record.durationSeconds = durationSeconds;
    record.authSeconds = static_cast<uint16_t>(state_.authPollCount);
    record.speedBps = transfer_.connectSpeed;
    // The part of a counter covered by its day offset is left out: a counter at 5000 with an
    // offset of 1200 gives 3800.
    record.bytesReceived = transfer_.receivedCounter - transfer_.receivedDayOffset;
    record.bytesSent = transfer_.sentCounter - transfer_.sentDayOffset;
    // The low byte holds the user number and the mark sits above it: user 3 with verification
    // observed gives 0x2003.
    record.flags = (static_cast<uint32_t>(world_.currentUserNumber) & kUserNumberMask) |
                   (state_.authObserved == 1 ? kAuthTimeMark : 0);
    return record;
}

// Everything of the connection but the elapsed time, which the statistics take next.
void ConnectionMonitor::ResetConnection() {
    // Left standing, these counts would lengthen and mark the next connection.
    state_.authPollCount = 0;
    state_.authObserved = 0;
    state_.statsPrimed = 0;
    state_.connectionDate = 0;
    state_.connectionWeekday = 0;
    state_.startTick = 0;
    TransferCounters& t = transfer_;
    t.speedRead = t.sentBaseline = t.receivedBaseline = t.connectSpeed = 0;
    t.sentCounter = t.receivedCounter = t.sentDayOffset = t.receivedDayOffset = 0;
    LiveAccounting& l = live_;
    l.cost = 0.0;
    l.unitSeconds = l.unitPriceGrosze = l.unitVatPercent = 0;
    l.nextUnitAt = 0;
    l.unitsCounted = l.hangUpArmed = l.unitCountingStarted = 0;
    l.packageSeconds = l.packageUsedBefore = l.packageUsedNow = 0;
    l.packageExhausted = l.packageActive = 0;
    l.packageSecondsLeft = 0;
    l.packageEndOffset = 0;
    // Puts the saved caption back on the stamped window, and does nothing to captions when no
    // window is stamped.
    GiveBackCaption();
}

void ConnectionMonitor::SaveLiveRecord() {
    if (state_.connected == 0)
        return;
    // Unlike StoredDuration, the snapshot leaves out durationAdjustSeconds: 95 s measured with 20
    // s of negotiation and 5 polls is saved as 120.
    const int32_t duration =
        MeasuredSeconds() +
        static_cast<int32_t>(world_.settings.negotiationSeconds + state_.authPollCount);
    data_.liveRecord = RecordSoFar(duration < 1 ? 1 : duration);
    WriteCurrentConnectionFile(world_.paths.programDirectory, data_.liveRecord, services_.files);
}

} // namespace taryfon
