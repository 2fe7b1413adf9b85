// Saving the data file while another program holds it open, as Windows refuses to replace it.

#include "core/connection_table.h"
#include "core/file_io.h"
#include "support/fakes.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::TempDir;

// Gives the same records for the same count, so a file can be compared with a table built anew. In
// TableOf(2) the second record is 2 June, starting at 1200 and lasting 60 seconds. Counts above 30
// would run past the end of June.
ConnectionTable TableOf(int connections) {
    ConnectionTable table;
    for (int day = 1; day <= connections; ++day) {
        ConnectionRecord record;
        record.date = MakePackedDate(2004, 6, day);
        record.startTime = 600 * day;
        record.durationSeconds = 30 * day;
        table.Append(record);
    }
    return table;
}

// An unreadable file gives the single byte 0xEE, so it cannot be mistaken for an empty one.
std::vector<uint8_t> Read(const std::filesystem::path& path) {
    return ReadFileBytes(path).value_or(std::vector<uint8_t>{0xEE});
}

TEST(DataFile, ASaveWhileAnotherProgramHoldsTheFileKeepsTheFileAndItsBackup) {
    TempDir program;
    TempDir windows;
    const DataFilePaths paths{program.path(), windows.path()};
    // Two saves are needed: the second moves the first one's data into the backup, so the two
    // files differ and a mix-up would show.
    ASSERT_EQ(SaveConnectionTable(paths, TableOf(1), DiskFiles()), 0);
    ASSERT_EQ(SaveConnectionTable(paths, TableOf(2), DiskFiles()), 0);
    const std::vector<uint8_t> data = Read(paths.dataFile());
    const std::vector<uint8_t> backup = Read(paths.backupFile());
    ASSERT_EQ(data, TableOf(2).TableBytes());
    ASSERT_EQ(backup, TableOf(1).TableBytes());

    // Readers and writers may share it; nobody may delete, rename or replace it.
    HANDLE held =
        CreateFileW(paths.dataFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The save must report failure and leave both files byte for byte as they were, the backup
    // included.
    EXPECT_EQ(SaveConnectionTable(paths, TableOf(3), DiskFiles()), -1);
    EXPECT_EQ(Read(paths.dataFile()), data);
    EXPECT_EQ(Read(paths.backupFile()), backup);
    CloseHandle(held);

    EXPECT_EQ(SaveConnectionTable(paths, TableOf(3), DiskFiles()), 0);
    EXPECT_EQ(Read(paths.dataFile()), TableOf(3).TableBytes());
    // The backup now holds the two-record data, so the failed attempt did not count as a save.
    EXPECT_EQ(Read(paths.backupFile()), data);
    EXPECT_EQ(Read(paths.windowsBackupFile()), TableOf(3).TableBytes());
    EXPECT_EQ(testing::TemporaryFilesIn(program.path()), 0u) << "the failed save's are gone too";
}

} // namespace
} // namespace taryfon
