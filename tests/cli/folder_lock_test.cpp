// The one writer per data folder, across real processes: the built taryfon-cli started
// beside this test, which holds the folder itself where a case needs it held.

#include "core/connection_table.h"
#include "core/file_io.h"
#include "platform/folder_lock.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::Utf8;

const fs::path kFixture = fs::path(TARYFON_TEST_DATA) / "report";
const char* const kMarch[] = {"--from", "01.03.2004", "--to", "31.03.2004"};

// A taryfon-cli process, its output going to files beside the folder.
class CliProcess {
public:
    CliProcess(std::vector<std::string> arguments, const fs::path& outputs) : outputs_(outputs) {
        arguments.insert(arguments.begin(), TARYFON_CLI);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (outputs / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (outputs / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, TARYFON_CLI, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CliProcess() {
        if (pid_ > 0)
            Wait();
    }

    // The exit status, or -1 when the process did not run or end normally.
    int Wait() {
        int status = 0;
        const pid_t ended = pid_ > 0 ? waitpid(pid_, &status, 0) : -1;
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return Text("out.txt"); }
    std::string Err() const { return Text("err.txt"); }

private:
    std::string Text(const char* name) const {
        const auto bytes = ReadFileBytes(outputs_ / name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    fs::path outputs_;
    pid_t pid_ = -1;
};

size_t RecordsIn(const fs::path& file) {
    ConnectionTable table;
    table.SetFromFileBytes(ReadFileBytes(file).value_or(std::vector<uint8_t>{}));
    return table.size();
}

class FolderLockAcrossProcesses : public ::testing::Test {
protected:
    TempDir data;
    TempDir first, second;

    std::vector<std::string> Import() const {
        return {"import", "--dir", Utf8(data.path()), Utf8(kFixture / "RpModem.log")};
    }
    std::vector<std::string> Command(const char* name) const {
        std::vector<std::string> arguments = {name, "--dir", Utf8(data.path())};
        arguments.insert(arguments.end(), std::begin(kMarch), std::end(kMarch));
        return arguments;
    }
};

// Both started at once, many times over: one imports the log's three records, the other
// waits for it and is then refused as a second import is, so no batch is ever lost.
TEST_F(FolderLockAcrossProcesses, TwoImportsAtOnceNeverBothSucceed) {
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        for (const auto& entry : fs::directory_iterator(data.path()))
            fs::remove_all(entry.path());
        CliProcess a(Import(), first.path()), b(Import(), second.path());
        const int statusA = a.Wait(), statusB = b.Wait();
        EXPECT_EQ(std::min(statusA, statusB), 0) << a.Err() << b.Err();
        EXPECT_EQ(std::max(statusA, statusB), 1) << a.Out() << b.Out();
        EXPECT_EQ(RecordsIn(data / "taryfon.dat"), 3u);
        EXPECT_EQ(testing::TemporaryFilesIn(data.path()), 0u);
    }
}

TEST_F(FolderLockAcrossProcesses, AnImportWaitsForTheFolderAndGivesUpWithTheRemedy) {
    FolderLock held;
    ASSERT_EQ(held.Take(data.path()), FolderLockResult::Taken);
    CliProcess refused(Import(), first.path());
    EXPECT_EQ(refused.Wait(), 1);
    EXPECT_NE(refused.Err().find("jest zajęty"), std::string::npos) << refused.Err();
    EXPECT_NE(refused.Err().find("zamknij program"), std::string::npos) << refused.Err();
    EXPECT_EQ(refused.Out(), "");
    EXPECT_FALSE(fs::exists(data / "taryfon.dat"));

    // Freed within the wait, the folder is the waiting import's.
    CliProcess waiting(Import(), second.path());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    held.Release();
    EXPECT_EQ(waiting.Wait(), 0) << waiting.Err();
    EXPECT_EQ(RecordsIn(data / "taryfon.dat"), 3u);
}

// The commands that only read run while the folder is held, and restore no data file then:
// the backup they read is left for the holder.
TEST_F(FolderLockAcrossProcesses, ReadingCommandsRunWhileTheFolderIsHeldAndWriteNoDataFile) {
    fs::copy_file(kFixture / "taryfon.dat", data / "taryfon.bak");
    FolderLock held;
    ASSERT_EQ(held.Take(data.path()), FolderLockResult::Taken);
    std::vector<std::string> chart = Command("chart"), exportCsv = Command("export");
    chart.insert(chart.end(), {"--output", Utf8(first / "chart.svg")});
    exportCsv.insert(exportCsv.end(), {"--format", "csv"});
    const std::vector<std::string> commands[] = {
        Command("list"),
        Command("report"),
        exportCsv,
        chart,
        {"summary", "--dir", Utf8(data.path()), "--month", "03.2004", "--today", "06.03.2004"}};
    for (const auto& arguments : commands) {
        CliProcess reader(arguments, second.path());
        EXPECT_EQ(reader.Wait(), 0) << arguments[0] << ": " << reader.Err();
        EXPECT_FALSE(fs::exists(data / "taryfon.dat")) << arguments[0];
    }
    CliProcess list(Command("list"), second.path());
    ASSERT_EQ(list.Wait(), 0);
    EXPECT_NE(list.Out().find("Liczba połączeń\t3\n"), std::string::npos) << list.Out();

    // Free, the folder gets its data file back from the backup.
    held.Release();
    CliProcess restoring(Command("list"), second.path());
    EXPECT_EQ(restoring.Wait(), 0);
    EXPECT_EQ(ReadFileBytes(data / "taryfon.dat"), ReadFileBytes(kFixture / "taryfon.dat"));
}

// The lock ends with its process, however it ends; the lock file left behind means nothing.
TEST_F(FolderLockAcrossProcesses, AKilledHolderLeavesTheFolderFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FolderLock lock;
        const char taken = lock.Take(data.path()) == FolderLockResult::Taken ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(taken, 'y');
    {
        FolderLock mine;
        EXPECT_EQ(mine.Take(data.path(), std::chrono::milliseconds(0)), FolderLockResult::Held);
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(fs::exists(data / "taryfon.lock"));
    CliProcess import(Import(), first.path());
    EXPECT_EQ(import.Wait(), 0) << import.Err();
    EXPECT_EQ(RecordsIn(data / "taryfon.dat"), 3u);
}

TEST(FolderLock, AFolderWithoutRoomForTheLockFileCannotBeLocked) {
    TempDir dir;
    EXPECT_EQ(FolderLock().Take(dir / "missing"), FolderLockResult::Unavailable);
    fs::create_directory(dir / "taryfon.lock");
    FolderLock lock;
    EXPECT_EQ(lock.Take(dir.path()), FolderLockResult::Unavailable);
    EXPECT_FALSE(lock.held());
}

} // namespace
} // namespace taryfon
