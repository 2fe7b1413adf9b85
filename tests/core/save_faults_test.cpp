// Every save broken at each of its file operations in turn, by a failure or by a stop (a
// power cut): the next start must find the whole old or the whole new content, and a save
// that reported failure must have left the old files exactly as they were.

#include "core/connection_table.h"
#include "core/current_connection.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "support/break_each_operation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace taryfon {
namespace {

using testing::FaultyFiles;
using testing::TempDir;
using Fault = FaultyFiles::Fault;
using testing::BreakEachOperation;
using testing::Bytes;
using testing::Lay;
using testing::ReadOrMarker;

// Date, start and duration all follow from the day, so records of different days differ in their
// bytes. Day 3 starts at 10800 and lasts 183 seconds.
ConnectionRecord Connection(int day) {
    ConnectionRecord record;
    record.date = MakePackedDate(2004, 5, day);
    record.startTime = 3600 * day;
    record.durationSeconds = 61 * day;
    record.weekday = static_cast<uint16_t>(day % 7);
    return record;
}

// Days count up from 1, so a smaller table is the front of a larger one, and only a comparison of
// whole contents tells them apart.
ConnectionTable TableOf(int connections) {
    ConnectionTable table;
    for (int day = 1; day <= connections; ++day)
        table.Append(Connection(day));
    return table;
}

Bytes BytesOf(const ConnectionRecord& record) {
    const RecordBytes bytes = SerializeRecord(record);
    return {bytes.begin(), bytes.end()};
}

// Gives each test two fresh directories in place of the program and Windows ones. The paths member
// must stay declared after both, because members are initialized in order of declaration and it
// reads their paths.
class SaveFaults : public ::testing::Test {
protected:
    TempDir program;
    TempDir windows;
    DataFilePaths paths{program.path(), windows.path()};

    // Loads the way a start would: the table is allocated first, then filled through plain disk
    // files, so the injected fault plays no part. It uses EXPECT because a gtest ASSERT cannot
    // return from a function that yields a value.
    Bytes LoadedTable() {
        ConnectionTable table;
        EXPECT_EQ(AllocateConnectionTable(paths, table), 0);
        LoadConnectionTable(paths, table, DiskFiles());
        return table.TableBytes();
    }
};

TEST_F(SaveFaults, DataFileAndItsBackupsHoldTheWholeOldOrNewTable) {
    // Three generations that cannot be confused: two records in the backup, three in the data file
    // and the Windows backup, four about to be saved.
    const Bytes older = TableOf(2).TableBytes(), old = TableOf(3).TableBytes();
    const ConnectionTable table = TableOf(4);
    const Bytes fresh = table.TableBytes();
    const auto layOut = [&] {
        Lay({&program, &windows}, {{paths.dataFile(), old},
                                   {paths.backupFile(), older},
                                   {paths.windowsBackupFile(), old}});
    };
    const auto save = [&](Files& files) { return SaveConnectionTable(paths, table, files); };
    BreakEachOperation(layOut, save, [&](int result, Fault fault) {
        // A reported failure promises that the data file and the backup beside it still hold their
        // earlier bytes.
        if (result != 0) {
            EXPECT_EQ(ReadOrMarker(paths.dataFile()), old);
            EXPECT_EQ(ReadOrMarker(paths.backupFile()), older);
        }
        // Temporary files are ruled out only after a failure, where the save can still clean up.
        // After a stop nothing more runs, so leftovers are allowed.
        if (fault == Fault::Fail) {
            EXPECT_EQ(testing::TemporaryFilesIn(program.path()), 0u);
            EXPECT_EQ(testing::TemporaryFilesIn(windows.path()), 0u);
        }
        const Bytes loaded = LoadedTable();
        // A save that reports success despite a failed operation must have stored the new table.
        // Otherwise old or new will do, but not the two-record table from the backup.
        if (fault == Fault::Fail && result == 0)
            EXPECT_EQ(loaded, fresh);
        else
            EXPECT_TRUE(loaded == old || loaded == fresh);

        // The next save is not hindered by what the broken one left behind.
        ASSERT_EQ(SaveConnectionTable(paths, table, DiskFiles()), 0);
        EXPECT_EQ(ReadOrMarker(paths.dataFile()), fresh);
        // The backup must now hold the table that was loadable just before this save, which is the
        // old or the new one depending on where the broken save ended.
        EXPECT_EQ(ReadOrMarker(paths.backupFile()), loaded);
        EXPECT_EQ(ReadOrMarker(paths.windowsBackupFile()), fresh);
    });
}

TEST_F(SaveFaults, SnapshotRecoversTheWholeOldOrNewConnection) {
    const std::filesystem::path snapshot = program / kSnapshotFileName;
    const std::filesystem::path backup = program / kSnapshotBackupName;
    const Bytes older = BytesOf(Connection(1)), old = BytesOf(Connection(2));
    const Bytes fresh = BytesOf(Connection(3));
    const auto layOut = [&] { Lay({&program}, {{snapshot, old}, {backup, older}}); };
    const auto save = [&](Files& files) {
        return WriteCurrentConnectionFile(program.path(), Connection(3), files);
    };
    BreakEachOperation(layOut, save, [&](int result, Fault fault) {
        if (result != 0) {
            EXPECT_EQ(ReadOrMarker(snapshot), old);
            EXPECT_EQ(ReadOrMarker(backup), older);
        }
        ConnectionTable table;
        ConnectionRecord current;
        ASSERT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
                  RecoveryOutcome::Recovered);
        // No data file is laid out in this test, so the one record in the table comes from a
        // snapshot file.
        ASSERT_EQ(table.size(), 1u);
        const Bytes recovered = BytesOf(table[0]);
        // Connection(1) from the backup is not accepted: recovery must not fall back by two
        // generations while a newer snapshot can be had.
        if (fault == Fault::Fail && result == 0)
            EXPECT_EQ(recovered, fresh);
        else
            EXPECT_TRUE(recovered == old || recovered == fresh);
    });
}

TEST_F(SaveFaults, SettingsFileHoldsTheWholeOldOrNewImage) {
    const std::filesystem::path file = program / kSettingsFileName;
    // The two blocks differ in numbers near the front and in a user name further on, so an image
    // mixed from both would equal neither.
    SettingsBlock before, after;
    before.vatPercent = 22;
    SetFieldText(before.user(1).name, "Ola");
    after.vatPercent = 8;
    after.hourlyPackagePrice = 20.5;
    SetFieldText(after.user(1).name, "Jan");
    const SettingsImage oldImage = SerializeSettings(before), newImage = SerializeSettings(after);
    const Bytes old(oldImage.begin(), oldImage.end());
    const auto layOut = [&] { Lay({&program}, {{file, old}}); };
    const auto save = [&](Files& files) { return SaveSettings(file, after, files); };
    BreakEachOperation(layOut, save, [&](int result, Fault fault) {
        if (result != 0) {
            EXPECT_EQ(ReadOrMarker(file), old);
        }
        SettingsBlock loaded;
        // Loading must succeed after each break, so at no point may the settings file be missing.
        // Only this one file is laid out, with no backup beside it.
        ASSERT_EQ(LoadSettings(file, loaded, DiskFiles()), 0);
        const SettingsImage image = SerializeSettings(loaded);
        if (fault == Fault::Fail && result == 0)
            EXPECT_EQ(image, newImage);
        else
            EXPECT_TRUE(image == oldImage || image == newImage);
    });
}

} // namespace
} // namespace taryfon
