#pragma once
// The program itself, without its windows: everything that lives from start to exit (the
// settings, the connection table and its list, the staging record, the paths, the current
// user, the Windows kind, the time statistics), the start-up that prepares it, and the
// services it reaches the system through. One object of this class lives for the run; the
// Win32 entry builds the services and reads the system facts, a test builds its own.

#include "core/connection_table.h"
#include "core/record.h"
#include "monitor/connection_monitor.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "program/budget_watch.h"
#include "program/version_check.h"
#include "reports/ledger.h"
#include "reports/totals.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

class MainWindowView;

struct ProgramServices {
    MessageBoxes& messages;
    // Shared with the AutoStart threads, which may outlive any window.
    std::shared_ptr<Shell> shell;
    Clock& clock;
    Timers& timers;
    Sound& sound;
    Registry& registry;
    FileDialogs& fileDialogs;
    // The data file, its snapshot and backups, the settings, "taryfon.ini" and the report.
    Files& files;
};

// What start-up learns from the system.
struct SystemFacts {
    // The full path of the running program file.
    std::filesystem::path programFile;
    // Empty when there is none to keep the data file's second backup in.
    std::filesystem::path windowsDirectory;
    // The logon name in CP1250; nothing when the system could not give it.
    std::optional<std::string> userName;
};

enum class StartOutcome {
    Run,
    // The program file is not "taryfon.exe": the process ends silently.
    WrongProgramFile,
    // No memory for the connection table: the process ends silently.
    NoMemory,
};

// Only "taryfon.exe" runs, in any letter case. The UTF-16 code units are compared with only
// ASCII letters folded, so no linguistic rule lets another name pass (a soft hyphen inside
// the name, say).
bool IsProgramFileName(std::u16string_view fileName);

// The program is also what the connection monitor tells of a connection: it forwards to the
// main window.
class Program : private MonitorEvents {
public:
    explicit Program(const ProgramServices& services) : services(services) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up's own steps, in order: the program file's name and folder, the connection
    // table sized by the data file, the settings, the data file, the recovery of a
    // connection a crash interrupted, the current user, and the AutoStart programs marked
    // to run at start.
    StartOutcome Start(const SystemFacts& facts);

    // Called by the main window while it opens: sets `windowsKind` and may show the version
    // message, owned by the main window.
    void CheckWindowsVersion(const WindowsVersion& version, WindowRef mainWindow);

    // The main window, while it is open; null before and after.
    void AttachMainWindow(MainWindowView* view) { mainWindow_ = view; }

    // Builds the list of the ledger's period and user and shows it in the main window.
    void RebuildList();
    // The options were saved: the main window shows the list's grid lines, or its columns,
    // as the settings now say.
    void ListGridLinesChanged(bool gridLines);
    void ListColumnsChanged();
    // Once at start-up, after the first list build: counts and shows the time statistics.
    void InitTimeStatistics();
    // Saves the data file with its backups; a failure is told to the main window.
    int SaveData();

    std::filesystem::path SettingsFile() const;

    // Called once the main and monitor windows exist: creates the connection monitor over
    // the program's state and these services of the windows. The monitor window calls the
    // returned model (its poll timer, its button, its colours) until StopMonitor.
    MonitorWindowModel& StartMonitor(MonitorView& view, TrayIcon& tray, WindowCaptions& captions,
                                     RemoteAccess& remoteAccess, PerfStats& perfStats,
                                     WindowRef monitorWindow);
    // When the monitor window is destroyed at exit: its timers stop, nothing more is timed.
    void StopMonitor();
    // The budget of the billing month with the connection in progress: the tray's tooltip
    // and warnings, the hang-up before the unit that would pass it, the main window's line.
    // At every tick of a connection's accounting, and after every list build.
    void CheckBudget();
    ConnectionMonitor* monitor() { return monitor_.get(); }
    // A connection is being timed.
    bool Connected() const { return monitorData.state.connected != 0; }

    ProgramServices services;
    Ledger ledger;
    ConnectionRecord currentRecord;
    DataFilePaths paths;
    int currentUserNumber = 0;
    // The logon name start-up was given (CP1250).
    std::optional<std::string> logonName;
    int32_t windowsKind = 0;
    TimeStatistics timeStatistics;
    // The data file read at start holds bytes behind its table, which an import must not
    // overwrite.
    bool dataBehindTable = false;
    // A connection was stored in this run (the statistics' zero counters read "00:00:00").
    bool connectionStored = false;
    // The monitor's state, for the whole run.
    MonitorData monitorData;
    // The budget and what was warned, from "taryfon.ini".
    BudgetWatch budget;

private:
    void ShowTableFull();

    void ShowSessionTime(std::string_view text) override;
    void DialAttemptStored() override;
    void ConnectionStored(uint32_t runningSeconds, uint32_t storedSeconds) override;
    void DataFileNotSaved() override;
    void TableFull() override;
    void ShowMainWindow() override;

    MainWindowView* mainWindow_ = nullptr;
    std::unique_ptr<ConnectionMonitor> monitor_;
};

} // namespace taryfon
