#pragma once
// The process on Windows: the Win32 services the program reaches the system through, the
// system facts start-up needs, the instance mutex, and the main window run modally until
// the user ends the program. Everything else lives in the portable Program.

#include "platform/win32/clock.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/registry.h"
#include "platform/win32/shell.h"
#include "platform/win32/sound.h"
#include "platform/win32/timers.h"
#include "ui/program.h"

#include <windows.h>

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

private:
    bool IsFirstInstance();
    void LoadRasStatisticsEntry();

    HINSTANCE instance_;
    // Owned until the process ends, so a second start sees it.
    HANDLE instanceMutex_ = nullptr;
    Win32MessageBoxes messages_;
    Win32Clock clock_;
    Win32Timers timers_;
    Win32Sound sound_;
    Win32Registry registry_;
    Win32FileDialogs fileDialogs_;
    Program program_{ProgramServices{messages_, std::make_shared<Win32Shell>(), clock_, timers_,
                                     sound_, registry_, fileDialogs_}};
    RasStatisticsEntry ras_;
};

} // namespace taryfon
