#include "core/file_io.h"

#include "support/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Bytes = std::vector<uint8_t>;

// A link to a file outside (where the system lets anyone make one), else a file of its own.
bool PlantsLinks() {
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

// The disk, with something put in the way of each of the first `planted` temporary names
// asked for, just before the write: a link to a file outside, then a file of someone else's.
class PlantingFiles : public Files {
public:
    PlantingFiles(fs::path victim, int planted) : victim_(std::move(victim)), planted_(planted) {}

    // The paths passed to WriteFlushed in order, the refused ones included, so tests can find the
    // planted names and count the tries.
    std::vector<fs::path> asked;

    std::optional<Bytes> Read(const fs::path& path) override { return DiskFiles().Read(path); }
    int WriteFlushed(const fs::path& path, std::span<const uint8_t> bytes) override {
        // Recorded before the test below, so the count starts at 1: odd tries get a link and even
        // ones a file. By index in asked, the links are at 0, 2 and so on.
        asked.push_back(path);
        if (static_cast<int>(asked.size()) <= planted_) {
            if (asked.size() % 2 == 1 && PlantsLinks())
                fs::create_symlink(victim_, path);
            else
                WriteFileDirect(path, Bytes{'m', 'i', 'n', 'e'});
        }
        // The name is taken only after the writer chose it, so looking for a free name beforehand
        // would not help: the write itself must refuse a name that exists.
        return DiskFiles().WriteFlushed(path, bytes);
    }
    bool Rename(const fs::path& from, const fs::path& to) override {
        return DiskFiles().Rename(from, to);
    }
    void Remove(const fs::path& path) override { DiskFiles().Remove(path); }

private:
    fs::path victim_;
    int planted_;
};

TEST(TemporaryFiles, ANameSomeoneElseHoldsIsNeitherWrittenThroughNorRemoved) {
    TempDir dir, outside;
    const fs::path victim = outside / "victim.txt";
    ASSERT_EQ(WriteFileDirect(victim, Bytes{'o', 'l', 'd'}), 0);
    ASSERT_EQ(WriteFileDirect(dir / "taryfon.dat", Bytes{1, 2}), 0);

    // Four planted names make two links and two plain files, or four plain files where links are
    // not made.
    PlantingFiles planting(victim, 4);
    ASSERT_EQ(
        WriteFileKeepingBackup(dir / "taryfon.dat", dir / "taryfon.bak", Bytes{3, 4, 5}, planting),
        0);
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat"), (Bytes{3, 4, 5}));
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.bak"), (Bytes{1, 2}));
    EXPECT_EQ(ReadFileBytes(victim), (Bytes{'o', 'l', 'd'}));
    // Four refused names and two that worked, one for the backup and one for the new content, make
    // at least six.
    ASSERT_GE(planting.asked.size(), 6u) << "each planted name was passed over for another";
    for (size_t i = 0; i < 4; ++i) {
        const fs::path& name = planting.asked[i];
        if (i % 2 == 0 && PlantsLinks())
            EXPECT_TRUE(fs::is_symlink(name)) << name;
        else
            EXPECT_EQ(ReadFileBytes(name), (Bytes{'m', 'i', 'n', 'e'})) << name;
    }
    // The writer's own temporary files have been renamed into place, so anything above four would
    // be a leftover.
    EXPECT_EQ(testing::TemporaryFilesIn(dir.path()), 4u) << "only the planted names are left";
}

// "NAME.PID-N.tmp": the writer's process, and a count of its own temporary files.
TEST(TemporaryFiles, EachWriteHasANameOfItsOwnBesideTheFile) {
    TempDir dir;
    std::set<fs::path> names;
    std::set<std::string> processes;
    for (int i = 0; i < 3; ++i) {
        // The file is written but not renamed, so all three stay in the folder and each call must
        // find another name for the same target.
        const std::optional<fs::path> name =
            WriteTemporaryFile(dir / "taryfon.cfg", Bytes{7}, DiskFiles());
        ASSERT_TRUE(name);
        // The temporary file has to be in the target's own folder, because a rename cannot be
        // relied on to cross from one volume to another.
        EXPECT_EQ(name->parent_path(), dir.path());
        const std::string file = name->filename().string();
        const std::string prefix = "taryfon.cfg.", suffix = ".tmp";
        ASSERT_TRUE(file.starts_with(prefix) && file.ends_with(suffix)) << file;
        const std::string middle =
            file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
        const size_t dash = middle.find('-');
        ASSERT_NE(dash, std::string::npos) << file;
        const std::string process = middle.substr(0, dash), count = middle.substr(dash + 1);
        for (const std::string& number : {process, count})
            EXPECT_TRUE(!number.empty() &&
                        number.find_first_not_of("0123456789") == std::string::npos)
                << file;
        processes.insert(process);
        EXPECT_EQ(ReadFileBytes(*name), Bytes{7});
        names.insert(*name);
    }
    EXPECT_EQ(names.size(), 3u);
    // The three names share the process part, so it is the count that keeps them apart.
    EXPECT_EQ(processes.size(), 1u);
}

TEST(TemporaryFiles, AFolderWithEveryNameTakenFailsAndLeavesNothing) {
    TempDir dir, outside;
    const fs::path victim = outside / "victim.txt";
    ASSERT_EQ(WriteFileDirect(victim, Bytes{'o', 'l', 'd'}), 0);
    // The number only has to be larger than the tries the writer makes before giving up, so that
    // it never meets a free name.
    PlantingFiles planting(victim, 1000);
    EXPECT_EQ(WriteFileReplacing(dir / "taryfon.cfg", Bytes{9}, planting), -1);
    EXPECT_FALSE(fs::exists(dir / "taryfon.cfg"));
    EXPECT_EQ(ReadFileBytes(victim), (Bytes{'o', 'l', 'd'}));
    // One file for each try: none of the foreign files was removed and none of the writer's own
    // was added.
    EXPECT_EQ(testing::TemporaryFilesIn(dir.path()), planting.asked.size());
}

} // namespace
} // namespace taryfon
