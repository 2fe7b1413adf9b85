/*
 * Checks which programs and documents the launcher opens at program start and after the first
 * connection, in what order and how far apart. Entries are marked in a settings block, a launcher
 * runs over them with a fake shell, and the test compares what the shell was asked to open.
 * RecordingShell keeps a simulated time that pauses move on, and its list is read once the
 * launcher has finished or its thread was joined. The launcher after a connection gives no thread
 * to join, so SignallingShell hands its list over under a lock.
 */
#include "monitor/autostart.h"

#include "support/fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

namespace taryfon {
namespace {

using testing::RecordingShell;

// Positions count from 1, as in the list of entries; 0 would wrap round to a huge index. Entries
// not marked keep their defaults.
void Mark(SettingsBlock& settings, int position, uint32_t atStart, uint32_t afterConnect,
          const char* path) {
    AutoStartEntry& entry = settings.autoStartEntries[static_cast<size_t>(position - 1)];
    entry.dontRun = 0;
    entry.runAtProgramStart = atStart;
    entry.runAfterConnect = afterConnect;
    SetFieldText(entry.path, path);
}

TEST(AutoStart, ProgramStartEntriesOpenInOrderTwoSecondsApart) {
    SettingsBlock settings;
    Mark(settings, 1, 1, 0, "C:\\Programy\\poczta.exe");
    Mark(settings, 2, 0, 1, "C:\\po_polaczeniu.exe");
    Mark(settings, 4, 1, 0, "C:\\Moje dokumenty\\notatki.txt");
    // Only the value 1 asks for a start, so the 2 here leaves the entry out.
    Mark(settings, 5, 2, 0, "C:\\nie_jedynka.exe");
    Mark(settings, 6, 1, 0, "http://www.example.pl/");
    auto shell = std::make_shared<RecordingShell>();
    MakeAutoStartThread(AutoStartMoment::ProgramStart, settings, shell).join();

    ASSERT_EQ(shell->opened.size(), 3u);
    EXPECT_EQ(shell->opened[0].path, "C:\\Programy\\poczta.exe");
    EXPECT_EQ(shell->opened[0].atMilliseconds, 0u);
    EXPECT_EQ(shell->opened[1].path, "C:\\Moje dokumenty\\notatki.txt");
    // Entries 2 and 3 are passed over without a pause, so the fourth follows 2 s after the first.
    EXPECT_EQ(shell->opened[1].atMilliseconds, 2000u);
    EXPECT_EQ(shell->opened[2].path, "http://www.example.pl/");
    EXPECT_EQ(shell->opened[2].atMilliseconds, 4000u);
    // The pause follows the last entry too: three entries, three times 2000 ms.
    EXPECT_EQ(shell->nowMilliseconds, 6000u);
}

TEST(AutoStart, EmptyPathCostsAPause) {
    SettingsBlock settings;
    Mark(settings, 2, 0, 1, "");
    Mark(settings, 3, 0, 1, "C:\\licznik.exe");
    RecordingShell shell;
    RunAutoStartAfterConnect(settings.autoStartEntries, shell);
    ASSERT_EQ(shell.opened.size(), 2u);
    // An empty path is still handed to the shell, and the next entry waits its 2 s.
    EXPECT_EQ(shell.opened[0].path, "");
    EXPECT_EQ(shell.opened[1].path, "C:\\licznik.exe");
    EXPECT_EQ(shell.opened[1].atMilliseconds, 2000u);
}

TEST(AutoStart, ThreadWorksOnTheEntriesAsTheyWereAtItsStart) {
    SettingsBlock settings;
    Mark(settings, 1, 1, 0, "C:\\stary.exe");
    auto shell = std::make_shared<RecordingShell>();
    std::thread thread = MakeAutoStartThread(AutoStartMoment::ProgramStart, settings, shell);
    // The thread may not have run yet. It has to hold its own copy, or it would read these entries
    // while they are being changed.
    Mark(settings, 1, 1, 0, "C:\\nowy.exe");
    Mark(settings, 2, 1, 0, "C:\\drugi.exe");
    thread.join();
    ASSERT_EQ(shell->opened.size(), 1u);
    EXPECT_EQ(shell->opened[0].path, "C:\\stary.exe");
}

// Tells the test when the detached launcher has opened what it was expected to.
class SignallingShell : public Shell {
public:
    bool Open(WindowRef, const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        opened_.push_back(path.string());
        changed_.notify_all();
        return true;
    }
    // Returns at once, so the test does not sit through the real pauses.
    void Sleep(unsigned) override {}
    std::vector<std::string> WaitForOpens(size_t count) {
        std::unique_lock lock(mutex_);
        // The condition is checked before waiting, so an open that came earlier is not missed.
        // After 10 s whatever is there is returned, and the test fails instead of hanging.
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return opened_.size() >= count; });
        return opened_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> opened_;
};

TEST(AutoStart, AfterConnectEntriesOnlyAtTheFirstConnection) {
    SettingsBlock settings;
    Mark(settings, 1, 1, 0, "C:\\przy_starcie.exe");
    Mark(settings, 3, 0, 1, "C:\\po_polaczeniu.exe");
    // Shared, so the shell stays alive for as long as the launcher holds it, even past the end of
    // the test.
    auto shell = std::make_shared<SignallingShell>();
    uint32_t afterConnectLaunched = 0;

    EXPECT_TRUE(StartAutoStartAfterConnectOnce(afterConnectLaunched, settings, shell));
    // The caller's variable is what remembers the launch, so it has to outlive a single
    // connection.
    EXPECT_EQ(afterConnectLaunched, 1u);
    EXPECT_FALSE(StartAutoStartAfterConnectOnce(afterConnectLaunched, settings, shell));
    EXPECT_FALSE(StartAutoStartAfterConnectOnce(afterConnectLaunched, settings, shell));

    // The one launcher that was started opens only the after-connect entry.
    const std::vector<std::string> opened = shell->WaitForOpens(1);
    EXPECT_EQ(opened, std::vector<std::string>{"C:\\po_polaczeniu.exe"});
}

} // namespace
} // namespace taryfon
