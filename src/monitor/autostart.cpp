/*
 * Opens the marked AutoStart entries on a detached thread, so the pauses between them don't hold
 * up the caller. The thread owns a copy of the entries and a share of the shell, and therefore
 * depends on nothing the caller may change or destroy.
 */
#include "monitor/autostart.h"

#include "core/cp1250.h"

#include <filesystem>
#include <system_error>

namespace taryfon {

namespace {

// The flag accessor is the sole difference between the two moments. A flag must be exactly 1 to
// count.
template <typename Flag>
void OpenMarkedEntries(const AutoStartEntries& entries, Shell& shell, Flag flagOf) {
    for (const AutoStartEntry& entry : entries) {
        if (flagOf(entry) != 1)
            continue;
        shell.Open(0, std::filesystem::path(Cp1250ToUtf16(FieldText(entry.path))));
        // The pause also follows the last opened entry.
        shell.Sleep(kAutoStartPauseMilliseconds);
    }
}

} // namespace

void RunAutoStartAtLaunch(const AutoStartEntries& entries, Shell& shell) {
    OpenMarkedEntries(entries, shell,
                      [](const AutoStartEntry& entry) { return entry.runAtProgramStart; });
}

void RunAutoStartAfterConnect(const AutoStartEntries& entries, Shell& shell) {
    OpenMarkedEntries(entries, shell,
                      [](const AutoStartEntry& entry) { return entry.runAfterConnect; });
}

std::thread MakeAutoStartThread(AutoStartMoment moment, const SettingsBlock& settings,
                                std::shared_ptr<Shell> shell) {
    // Held through a pointer, so moving the closure into the thread doesn't copy the paths again.
    auto entries = std::make_unique<AutoStartEntries>(settings.autoStartEntries);
    return std::thread([moment, entries = std::move(entries), shell = std::move(shell)] {
        if (moment == AutoStartMoment::ProgramStart)
            RunAutoStartAtLaunch(*entries, *shell);
        else
            RunAutoStartAfterConnect(*entries, *shell);
    });
}

void StartAutoStart(AutoStartMoment moment, const SettingsBlock& settings,
                    std::shared_ptr<Shell> shell) {
    try {
        MakeAutoStartThread(moment, settings, std::move(shell)).detach();
    } catch (const std::exception&) {
        // No thread could be had: the programs are simply not opened, as with a wrong path.
    }
}

bool StartAutoStartAfterConnectOnce(uint32_t& afterConnectLaunched, const SettingsBlock& settings,
                                    std::shared_ptr<Shell> shell) {
    if (afterConnectLaunched == 1)
        return false;
    StartAutoStart(AutoStartMoment::AfterConnect, settings, std::move(shell));
    // Set even if no thread could be started, because StartAutoStart swallows that failure; later
    // connections don't try again.
    afterConnectLaunched = 1;
    return true;
}

} // namespace taryfon
