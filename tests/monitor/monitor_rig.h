#pragma once
// A connection monitor over fakes of everything it touches, with a clock the test moves a
// second at a time and timers that run when their period has passed on that clock.

#include "core/connection_table.h"
#include "core/current_connection.h"
#include "monitor/connection_monitor.h"
#include "support/fakes.h"
#include "support/monitor_fakes.h"
#include "tariff/calendar.h"

#include <map>
#include <memory>
#include <vector>

namespace taryfon::testing {

// The local time `seconds` later, across midnights.
inline SystemTime LaterBy(SystemTime time, int seconds) {
    int32_t of = PackTime(time) + seconds;
    PackedDate date = PackDate(time);
    while (of >= 86400) {
        of -= 86400;
        date = NextDay(date);
    }
    UnpackDate(time, date);
    time.dayOfWeek = static_cast<uint16_t>(DayOfWeek(date));
    UnpackTime(time, of);
    return time;
}

inline SystemTime LocalTime(PackedDate date, DaySeconds of) {
    SystemTime time;
    UnpackDate(time, date);
    time.dayOfWeek = static_cast<uint16_t>(DayOfWeek(date));
    UnpackTime(time, of);
    return time;
}

constexpr PackedDate kTuesday = MakePackedDate(2004, 3, 2);

struct MonitorRig {
    SettingsBlock settings;
    ConnectionTable table;
    ConnectionRecord currentRecord;
    DataFilePaths paths{"/prog", "/win"};
    int user = 2;
    int32_t windowsKind = 2;
    uint32_t listUserFilter = 0;
    MonitorData data;

    ScriptedRemoteAccess ras;
    MapPerfStats perf;
    RecordingMonitorView view;
    RecordingTray tray;
    FakeCaptions captions;
    SettableClock clock;
    ManualTimers timers;
    RecordingSound sound;
    RecordingMessageBoxes messages;
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    MemoryFiles files;
    RecordingMonitorEvents events;
    std::unique_ptr<ConnectionMonitor> monitor;
    // Milliseconds each timer has waited since it last ran.
    std::map<TimerId, unsigned> waited;

    static constexpr WindowRef kMonitorWindow = 0x500;

    // A flat tariff of 180 s units at 29 gr with 7 % VAT, no negotiation seconds, at noon of
    // a Tuesday.
    MonitorRig() {
        settings.flatRateOnly = 1;
        settings.negotiationSeconds = 0;
        clock.tick = 1'000'000;
        clock.now = LocalTime(kTuesday, 12 * 3600);
    }

    ConnectionMonitor& Monitor() {
        if (!monitor) {
            const MonitorWorld world{data,  settings, table,       currentRecord,
                                     paths, user,     windowsKind, listUserFilter};
            const MonitorServices services{ras,      perf,  view,   tray,
                                           captions, clock, timers, sound,
                                           messages, shell, files,  kMonitorWindow};
            monitor = std::make_unique<ConnectionMonitor>(world, services, events);
        }
        return *monitor;
    }

    // One second: the clock moves on, the connection is in `state`, the poll runs, and then
    // every timer that was running before the poll and whose period has passed.
    void Second(uint32_t state) { Step(1000, state); }
    void Seconds(int count, uint32_t state) {
        for (int i = 0; i < count; ++i)
            Second(state);
    }
    void Step(unsigned milliseconds, uint32_t state) {
        clock.tick += milliseconds;
        clock.now = LaterBy(clock.now, static_cast<int>(milliseconds / 1000));
        ras.Set(state);
        std::vector<TimerId> before;
        for (const auto& [id, timer] : timers.running)
            before.push_back(id);
        Monitor().PollConnection();
        for (TimerId id : before) {
            const auto found = timers.running.find(id);
            if (found == timers.running.end())
                continue;
            waited[id] += milliseconds;
            if (waited[id] >= found->second.interval) {
                waited[id] -= found->second.interval;
                found->second.callback();
            }
        }
    }
    // Negotiation for `polls` seconds, then the connection is established.
    void Connect(int polls = 0) {
        Seconds(polls, kRasAuthenticate);
        Second(kRasConnected);
    }

    std::filesystem::path Snapshot() const { return paths.programDirectory / kSnapshotFileName; }
    std::filesystem::path SnapshotBackup() const {
        return paths.programDirectory / kSnapshotBackupName;
    }
    ConnectionRecord SnapshotRecord() {
        ConnectionRecord record;
        ReadRecordInto(*files.Read(Snapshot()), record);
        return record;
    }
    // The records of the data file in memory.
    std::vector<ConnectionRecord> DataFile() {
        ConnectionTable stored;
        if (auto bytes = files.Read(paths.dataFile()))
            stored.SetFromFileBytes(*bytes);
        return {stored.records().begin(), stored.records().end()};
    }
    size_t TimersRunning() const { return timers.running.size(); }
};

} // namespace taryfon::testing
