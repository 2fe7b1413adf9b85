#pragma once
// The process on Windows: the Win32 services the program reaches the system through, the
// system facts start-up needs, the instance mutex, and the main window run modally until
// the user ends the program. Everything else lives in the portable Program.

#include "platform/folder_lock.h"
#include "platform/win32/clock.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/perf_stats.h"
#include "platform/win32/registry.h"
#include "platform/win32/shell.h"
#include "platform/win32/sound.h"
#include "platform/win32/timers.h"
#include "platform/win32/window_captions.h"
#include "program/program.h"

#include <windows.h>

#include <memory>

namespace taryfon {

class Application {
public:
    explicit Application(HINSTANCE instance) : instance_(instance) {}

    // The whole run, from the common controls to the end of the main window. The process
    // always ends with exit code 0.
    int RunProgram();

private:
    bool IsFirstInstance();
    // The data folder's lock, held for the run. False when another program kept it for the
    // whole wait (the user has been told); a folder without room for the lock file runs as
    // it is.
    bool TakeDataFolder(const SystemFacts& facts);

    HINSTANCE instance_;
    // Owned until the process ends, so a second start sees it.
    HANDLE instanceMutex_ = nullptr;
    FolderLock folderLock_;
    Win32MessageBoxes messages_;
    Win32Clock clock_;
    Win32Timers timers_;
    Win32Sound sound_;
    Win32Registry registry_;
    Win32FileDialogs fileDialogs_;
    Program program_{ProgramServices{messages_, std::make_shared<Win32Shell>(), clock_, timers_,
                                     sound_, registry_, fileDialogs_, DiskFiles()}};
    Win32PerfStats perfStats_;
    Win32WindowCaptions captions_;
};

} // namespace taryfon
