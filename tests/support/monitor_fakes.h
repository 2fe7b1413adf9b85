#pragma once
// Test doubles of the monitor's platform interfaces: a scripted remote-access service, the
// registry statistics as a map, the monitor window, the tray icon, other windows' captions,
// the files in memory, and a recorder of what the monitor tells the program.

#include "core/files.h"
#include "monitor/monitor_events.h"
#include "platform/monitor_view.h"
#include "platform/perf_stats.h"
#include "platform/remote_access.h"
#include "platform/tray_icon.h"
#include "platform/window_captions.h"
#include "res/resource.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace taryfon::testing {

// One connection (or `count` of them) in the state the test sets; hang-ups are counted.
class ScriptedRemoteAccess : public RemoteAccess {
public:
    uint32_t state = 0;
    uint32_t count = 0;
    RasHandle handle = 0x51;
    bool hasStatistics = true;
    RasStatistics statistics;
    std::vector<RasHandle> hungUp;

    uint32_t EnumerateConnections(RasHandle& first) override {
        first = count > 0 ? handle : 0;
        return count;
    }
    uint32_t ConnectionState(RasHandle connection) override {
        return connection == handle && count > 0 ? state : 0;
    }
    void HangUp(RasHandle connection) override { hungUp.push_back(connection); }
    bool ConnectionStatistics(RasHandle, RasStatistics& out) override {
        if (hasStatistics)
            out = statistics;
        return hasStatistics;
    }
    // The state of one connection; 0 means none.
    void Set(uint32_t newState) {
        state = newState;
        count = newState == 0 ? 0 : 1;
    }
};

class MapPerfStats : public PerfStats {
public:
    bool present = true;
    std::map<std::string, uint32_t, std::less<>> values;

    bool Open() override { return present; }
    std::optional<uint32_t> Query(std::string_view name) override {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    void Close() override {}
};

class RecordingMonitorView : public MonitorView {
public:
    // The texts by control id.
    std::map<int, std::string> fields;
    std::string caption = "Taryfon ";
    int shown = 0;
    std::vector<bool> topmost;
    // Writes per field, for "left as it was".
    std::map<int, int> writes;

    void ShowTime(std::string_view text) override { SetField(IDC_MON_TIME, text); }
    void ShowCost(std::string_view text) override { SetField(IDC_MON_COST, text); }
    void ShowCountdown(std::string_view text) override { SetField(IDC_MON_COUNTDOWN, text); }
    void ShowRate(TransferDirection direction, std::string_view text) override {
        SetField(direction == TransferDirection::Sent ? IDC_MON_SENT_RATE : IDC_MON_RECEIVED_RATE,
                 text);
    }
    void ShowTotal(TransferDirection direction, std::string_view text) override {
        SetField(direction == TransferDirection::Sent ? IDC_MON_SENT_TOTAL : IDC_MON_RECEIVED_TOTAL,
                 text);
    }
    // Recorded as the caption the window gives the button.
    void ShowButton(MonitorButton button) override {
        SetField(IDC_MON_LIST_BUTTON, button == MonitorButton::Stop ? "Stop" : "Lista");
    }
    void SetCaption(std::string_view text) override { caption = std::string(text); }
    void Show() override { ++shown; }
    void SetTopmost(bool on) override { topmost.push_back(on); }

private:
    void SetField(int id, std::string_view text) {
        fields[id] = std::string(text);
        ++writes[id];
    }
};

class RecordingTray : public TrayIcon {
public:
    std::vector<int> icons;
    std::vector<std::string> tips;
    // Title and text of each balloon shown.
    std::vector<std::pair<std::string, std::string>> balloons;
    // A shell older than version 5 has no balloons.
    bool balloonsShown = true;
    void SetIcon(int id) override { icons.push_back(id); }
    void SetTip(std::string_view text) override { tips.emplace_back(text); }
    bool ShowBalloon(std::string_view title, std::string_view text) override {
        if (balloonsShown)
            balloons.emplace_back(title, text);
        return balloonsShown;
    }
};

class FakeCaptions : public WindowCaptions {
public:
    WindowRef foreground = 0;
    std::map<WindowRef, std::string> captions;

    WindowRef Foreground() override { return foreground; }
    std::string Caption(WindowRef window, size_t maxChars) override {
        return captions[window].substr(0, maxChars);
    }
    void SetCaption(WindowRef window, std::string_view caption) override {
        captions[window] = std::string(caption);
    }
};

// Files in memory; a write to a file whose name begins with one of `failing` fails (so
// "taryfon.dat" fails its temporary file too).
class MemoryFiles : public Files {
public:
    std::map<std::filesystem::path, std::vector<uint8_t>> files;
    std::vector<std::string> failing;
    std::map<std::filesystem::path, int> writes;

    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override {
        const auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return found->second;
    }
    int WriteFlushed(const std::filesystem::path& path, std::span<const uint8_t> bytes) override {
        for (const std::string& name : failing)
            if (path.filename().string().starts_with(name))
                return -1;
        if (files.contains(path))
            return kNameTaken;
        ++writes[path];
        files[path].assign(bytes.begin(), bytes.end());
        return 0;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const auto found = files.find(from);
        if (found == files.end())
            return false;
        files[to] = found->second;
        files.erase(from);
        return true;
    }
    void Remove(const std::filesystem::path& path) override { files.erase(path); }
    bool Exists(const std::filesystem::path& path) const { return files.count(path) > 0; }
    // The writes of the temporary files of `path` ("NAME.PID-N.tmp").
    int TemporaryWrites(const std::filesystem::path& path) const {
        const std::string prefix = path.filename().string() + ".";
        int count = 0;
        for (const auto& [written, times] : writes) {
            const std::string name = written.filename().string();
            if (written.parent_path() == path.parent_path() && name.starts_with(prefix) &&
                name.ends_with(".tmp"))
                count += times;
        }
        return count;
    }
};

class RecordingMonitorEvents : public MonitorEvents {
public:
    std::string sessionTime;
    int sessionWrites = 0;
    int dialAttempts = 0;
    struct Stored {
        uint32_t running, stored;
    };
    std::vector<Stored> stored;
    int notSaved = 0;
    int tableFull = 0;
    int mainWindowShown = 0;

    void ShowSessionTime(std::string_view text) override {
        sessionTime = std::string(text);
        ++sessionWrites;
    }
    void DialAttemptStored() override { ++dialAttempts; }
    void ConnectionStored(uint32_t running, uint32_t storedSeconds) override {
        stored.push_back({running, storedSeconds});
    }
    void DataFileNotSaved() override { ++notSaved; }
    void TableFull() override { ++tableFull; }
    void ShowMainWindow() override { ++mainWindowShown; }
};

// The system's side of the monitor for a main window under test: no connection, no
// statistics key, no foreground window.
struct FakeMonitorSystem {
    ScriptedRemoteAccess remoteAccess;
    MapPerfStats perfStats;
    FakeCaptions captions;
};

} // namespace taryfon::testing
