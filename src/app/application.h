#pragma once
// The process itself: the start-up that prepares everything the windows rely on, the main
// window run modally until the user ends the program, and the process-wide values that the
// other parts of the program read. One object of this class lives from start to exit.

#include "core/connection_table.h"
#include "core/record.h"
#include "core/settings.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/shell.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace taryfon {

// The optional transfer-statistics entry of the remote-access library, looked up at start.
struct RasStatisticsEntry {
    HMODULE rasLibrary = nullptr;
    // Null when the library or the function is missing.
    FARPROC rasGetConnectionStatistics = nullptr;
};

class Application {
public:
    explicit Application(HINSTANCE instance) : instance_(instance) {}

    // The whole run, from the common controls to the release of the remote-access
    // library. The process always ends with exit code 0.
    int RunProgram();

    // Called by the main window while it initialises: sets `windowsKind` and may show the
    // version message owned by `mainWindow`.
    void CheckWindowsVersion(HWND mainWindow);

    SettingsBlock settings;
    // Allocated at start by the size of the data file.
    ConnectionTable table{0};
    ConnectionRecord currentRecord;
    // The folder of the running program file; every file of the program is kept there.
    DataFilePaths paths;
    int currentUserNumber = 0;
    int32_t windowsKind = 0;
    RasStatisticsEntry ras;
    Win32MessageBoxes messages;
    // Shared with the AutoStart threads, which may outlive any window.
    std::shared_ptr<Win32Shell> shell = std::make_shared<Win32Shell>();

private:
    bool IsFirstInstance();
    bool DeterminePaths();
    void LoadRasStatisticsEntry();
    void DetectCurrentUser();
    std::filesystem::path SettingsFile() const;

    HINSTANCE instance_;
    // Owned until the process ends, so a second start sees it.
    HANDLE instanceMutex_ = nullptr;
};

} // namespace taryfon
