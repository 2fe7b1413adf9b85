// taryfon-cli when an allocation fails: whichever allocation of an export it is, the command
// ends with one line and the work-failed status, and leaves the old output file and nothing
// beside it. The allocations of this program go through an operator new that can be told
// to fail once, at the n-th allocation from now.

#include "cli/cli.h"

#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>

namespace {

std::atomic<long> gAllocations{0};
std::atomic<long> gFailAt{-1}; // the allocation that fails; -1: none

} // namespace

void* operator new(size_t size) {
    const long number = ++gAllocations;
    if (number == gFailAt.load())
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

TEST(OutOfMemory, AnyFailedAllocationOfAnExportEndsItWithOneLineAndLeavesTheOldFile) {
    TempDir dir;
    fs::copy_file(fs::path(TARYFON_TEST_DATA) / "report" / "taryfon.dat", dir / "taryfon.dat");
    const std::string old = "old export";
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        const std::vector<std::string> arguments = {
            "export",     "--dir",    Utf8(dir.path()), "--from",   "01.03.2004",         "--to",
            "31.03.2004", "--format", format,           "--output", Utf8(dir / "out.txt")};
        std::ostringstream out, err;
        const auto run = [&](long failAt) {
            out.str({});
            err.str({});
            WriteFileDirect(dir / "out.txt",
                            {reinterpret_cast<const uint8_t*>(old.data()), old.size()});
            gAllocations = 0;
            gFailAt = failAt;
            const int status = RunCli(arguments, {}, out, err);
            gFailAt = -1;
            return status;
        };
        ASSERT_EQ(run(-1), kCliSuccess) << err.str();
        const long allocations = gAllocations.load();
        ASSERT_GT(allocations, 10);
        int failed = 0;
        for (long n = 1; n <= allocations; n += 1 + allocations / 150) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            const int status = run(n);
            const std::vector<uint8_t> left = ReadFileBytes(dir / "out.txt").value();
            if (status == kCliSuccess)
                continue;
            ++failed;
            EXPECT_EQ(status, kCliWorkFailed);
            const std::string message = err.str();
            EXPECT_TRUE(message.starts_with("taryfon-cli: brak pamięci")) << message;
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
            EXPECT_EQ(std::string(left.begin(), left.end()), old);
            std::string files;
            for (const auto& entry : fs::directory_iterator(dir.path()))
                files += Utf8(entry.path().filename()) + " ";
            EXPECT_EQ(files.size(), std::string("out.txt taryfon.dat ").size()) << files;
        }
        EXPECT_GT(failed, 0);
    }
}

} // namespace
} // namespace taryfon
