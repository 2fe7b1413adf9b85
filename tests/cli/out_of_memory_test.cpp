// taryfon-cli when an allocation fails: whichever allocation of an export it is, the command
// ends with one line and the work-failed status, and leaves the old output file and nothing
// beside it. The allocations of this program go through an operator new that can be told
// to fail once, at the n-th allocation from now.

#include "bench/allocation_counter.h"
#include "cli/cli.h"

#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::Utf8;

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
        const auto run = [&](size_t failAt) {
            out.str({});
            err.str({});
            WriteFileDirect(dir / "out.txt",
                            {reinterpret_cast<const uint8_t*>(old.data()), old.size()});
            gAllocations = 0;
            gFailingAllocation = failAt;
            const int status = RunCli(arguments, {}, out, err);
            gFailingAllocation = 0;
            return status;
        };
        ASSERT_EQ(run(0), kCliSuccess) << err.str();
        const size_t allocations = gAllocations.load();
        ASSERT_GT(allocations, 10u);
        int failed = 0;
        for (size_t n = 1; n <= allocations; n += 1 + allocations / 150) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            const int status = run(n);
            const std::vector<uint8_t> left = ReadFileBytes(dir / "out.txt").value();
            if (status == kCliSuccess)
                continue;
            ++failed;
            EXPECT_EQ(status, kCliFailure);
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
