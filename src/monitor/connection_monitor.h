#pragma once
// The connection monitor: the one-second poll of the remote-access connections and its state
// machine, the live accounting of the connection being timed (the one-second tick), the
// transfer statistics, the snapshot that survives a crash, and the record stored at the end.
// It reaches the system only through the platform interfaces and tells the program what
// happened through MonitorEvents. The poll and the tick do a constant amount of work and no
// heap allocation; the table is read only when a connection begins.

#include "core/connection_table.h"
#include "core/current_connection.h"
#include "core/files.h"
#include "core/record.h"
#include "core/settings.h"
#include "monitor/monitor_events.h"
#include "monitor/monitor_state.h"
#include "monitor/windows_kind.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/monitor_view.h"
#include "platform/perf_stats.h"
#include "platform/remote_access.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "platform/tray_icon.h"
#include "platform/window_captions.h"

#include <memory>
#include <optional>
#include <string_view>

namespace taryfon {

// The monitor's process-wide structures, owned by the program for the whole run.
struct MonitorData {
    MonitorState state;
    LiveAccounting live;
    TransferCounters transfer;
    CaptionStamp stamp;
    // The snapshot of the running connection.
    LiveRecord liveRecord;
};

// The program's own structures the monitor reads and writes.
struct MonitorWorld {
    MonitorData& data;
    const SettingsBlock& settings;
    ConnectionTable& table;
    ConnectionRecord& currentRecord;
    const DataFilePaths& paths;
    const int& currentUserNumber;
    // kWindows9x, kWindowsNt, or another value: no statistics.
    const int32_t& windowsKind;
    const uint32_t& listUserFilter;
};

struct MonitorServices {
    RemoteAccess& remoteAccess;
    PerfStats& perfStats;
    MonitorView& view;
    TrayIcon& tray;
    WindowCaptions& captions;
    Clock& clock;
    Timers& timers;
    Sound& sound;
    MessageBoxes& messages;
    // Shared with the after-connect AutoStart thread.
    std::shared_ptr<Shell> shell;
    // The data file and the snapshot files.
    Files& files;
    // Owner of the two-connection alert.
    WindowRef monitorWindow;
};

// The transfer statistics' adapter value names, English and Polish Windows.
constexpr const char* kEnglishSpeed = "Dial-Up Adapter\\ConnectSpeed";
constexpr const char* kEnglishReceived = "Dial-Up Adapter\\TotalBytesRecvd";
constexpr const char* kEnglishSent = "Dial-Up Adapter\\TotalBytesXmit";
constexpr const char* kPolishSpeed = "Karta Dial-Up\\ConnectSpeed";
constexpr const char* kPolishReceived = "Karta Dial-Up\\TotalBytesRecvd";
constexpr const char* kPolishSent = "Karta Dial-Up\\TotalBytesXmit";

// The pause between the two hang-ups of the "Stop" button.
constexpr unsigned kStopPauseMilliseconds = 200;

class ConnectionMonitor : public MonitorWindowModel {
public:
    ConnectionMonitor(const MonitorWorld& world, const MonitorServices& services,
                      MonitorEvents& events);
    ~ConnectionMonitor() override;
    ConnectionMonitor(const ConnectionMonitor&) = delete;
    ConnectionMonitor& operator=(const ConnectionMonitor&) = delete;

    // MonitorWindowModel.
    FieldColours Colours(int id) override;
    void ButtonPressed() override;
    void Poll() override { PollConnection(); }

    // The one-second poll: enumerate, the two-connection alert, the state of the first
    // connection and its actions, the snapshot every fifth poll while connected.
    void PollConnection();
    // The one-second tick of the accounting timer.
    void TickConnection();
    // The statistics timer's readers (95/98/Me and 2000/XP).
    void ReadPerfStats();
    void ReadRasStatistics();

    const MonitorData& data() const { return data_; }

    // The connection being timed as the record it would be stored as if it ended now;
    // nothing while none is timed.
    std::optional<ConnectionRecord> RecordIfEndedNow() const;
    // The line is to be hung up before the next unit, as at the unit limit.
    void ArmHangUp() { live_.hangUpArmed = 1; }

private:
    void ActOnState(uint32_t rasState);
    void ShowTwoConnectionAlert();
    void RecordDialAttempt();
    void BeginConnection();
    void StartTimers();
    void StopTimers();
    void EndConnection();
    ConnectionRecord RecordSoFar(int32_t durationSeconds) const;
    void ResetConnection();
    void SaveLiveRecord();
    int32_t MeasuredSeconds() const;
    // The duration stored for the connection ended now.
    int32_t StoredDuration() const;
    // Appends `currentRecord` and saves the data file; true when both succeeded.
    bool StoreCurrentRecord();

    // Live accounting.
    void ChooseLiveRate();
    void ChargeUnit();
    void LoadPackageUsage();
    void SumTodayTransfer();
    void UnitStep();
    void ShowElapsedTime();
    bool TickHourlyPackage();
    bool TickZonePackage();
    void TickGprs();
    void HangUpFirstConnection();
    void ShowCost();
    void ShowCountdown(std::string_view text);
    void UpdateCaptionStamp();
    void GiveBackCaption();
    void Play(uint32_t signal, const TextField<kPathBytes>& wav);

    // Transfer statistics.
    void ApplyTransfer(uint32_t value, bool grew, uint32_t& counter, FixedText<100>& rateText,
                       TransferDirection direction);
    void ShowSpeed(uint32_t speed);
    uint32_t QueryPerf(std::string_view name, uint32_t& kept);

    MonitorData& data_;
    MonitorState& state_;
    LiveAccounting& live_;
    TransferCounters& transfer_;
    CaptionStamp& stamp_;
    MonitorWorld world_;
    MonitorServices services_;
    MonitorEvents& events_;
    std::optional<TimerId> tickTimer_;
    std::optional<TimerId> statisticsTimer_;
};

// The transfer interval in seconds; 0 counts as 1 (timer period and rate divisor).
uint32_t TransferIntervalSeconds(const SettingsBlock& settings);
// The elapsed seconds of the tick: whole seconds, one more from 400 ms on.
int32_t TickSeconds(uint32_t elapsedMs);

} // namespace taryfon
