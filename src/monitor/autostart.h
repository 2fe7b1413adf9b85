#pragma once
// The AutoStart launcher: opens the programs and documents of the six AutoStart entries,
// one after another with a 2-second pause, at program start or after the first connection.

#include "core/settings.h"
#include "platform/shell.h"

#include <array>
#include <cstdint>
#include <memory>
#include <thread>

namespace taryfon {

using AutoStartEntries = std::array<AutoStartEntry, kAutoStartCount>;

enum class AutoStartMoment { ProgramStart, AfterConnect };

constexpr unsigned kAutoStartPauseMilliseconds = 2000;

// The thread bodies: every entry whose flag for the moment is 1 is opened, then the thread
// pauses; other entries are skipped without a pause.
void RunAutoStartAtLaunch(const AutoStartEntries& entries, Shell& shell);
void RunAutoStartAfterConnect(const AutoStartEntries& entries, Shell& shell);

// The launcher thread for `moment`, working on its own copy of the entries taken now, so the
// options may change them while it runs. The program detaches it at once; tests join it.
std::thread MakeAutoStartThread(AutoStartMoment moment, const SettingsBlock& settings,
                                std::shared_ptr<Shell> shell);

// Starts the launcher and returns at once; nothing waits for it.
void StartAutoStart(AutoStartMoment moment, const SettingsBlock& settings,
                    std::shared_ptr<Shell> shell);

// At a connection start: the after-connect launcher runs at the first connection of a
// program run only. Returns true when it was started now.
bool StartAutoStartAfterConnectOnce(uint32_t& afterConnectLaunched, const SettingsBlock& settings,
                                    std::shared_ptr<Shell> shell);

} // namespace taryfon
