/*
 * Exercises the snapshot kept of a connection in progress and its recovery into the table.
 * WriteCurrentConnectionFile saves a record and moves the previous snapshot to a backup;
 * RecoverCurrentConnection reads one back through a staging record, appends it unless the table
 * already holds that connection, and deletes the files. The tests use real files in a temporary
 * folder, then compare the outcome, the table and what is left on the disk.
 */
#include "core/current_connection.h"

#include "core/connection_table.h"
#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::TempDir;

// Gives records that differ in their duration alone, so the duration found later tells which
// snapshot was read.
LiveRecord Snapshot(int32_t duration) {
    LiveRecord live;
    live.date = MakePackedDate(2004, 3, 2);
    live.startTime = 3600;
    live.durationSeconds = duration;
    live.flags = 2 | kAuthTimeMark;
    live.weekday = 2;
    live.authSeconds = 4;
    return live;
}

// Gives each test its own folder, an empty table and a fresh staging record.
class Recovery : public ::testing::Test {
protected:
    TempDir program;
    // Built from program, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    DataFilePaths paths{program.path(), {}};
    ConnectionTable table;
    // The staging record that recovery fills from the file. What it held before shows through
    // wherever the file is too short.
    ConnectionRecord current;

    std::filesystem::path dat() const { return program / kSnapshotFileName; }
    std::filesystem::path bak() const { return program / kSnapshotBackupName; }
};

TEST(SnapshotSeconds, RoundsLikeTheMonitor) {
    struct Case {
        uint64_t ms;
        int32_t seconds;
    };
    // These values fit cutting to whole tenths of a second, then rounding up, with 1 as the least
    // result: 1099 ms is 10 tenths and gives 1, 1100 ms is 11 tenths and gives 2, 60050 ms is 600
    // tenths and gives 60.
    for (const Case& c : {Case{0, 1}, Case{1000, 1}, Case{1001, 1}, Case{1099, 1}, Case{1100, 2},
                          Case{59999, 60}, Case{60050, 60}})
        EXPECT_EQ(SnapshotSeconds(c.ms), c.seconds) << c.ms;
}

TEST_F(Recovery, SnapshotsRotateSoOneValidCopyAlwaysExists) {
    ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(5), DiskFiles()), 0);
    EXPECT_FALSE(FileExists(bak()));
    // The second write has a predecessor to set aside, and the third must replace that backup: 10
    // ends up in the backup and 15 in the snapshot, while 5 is gone.
    ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(10), DiskFiles()), 0);
    ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(15), DiskFiles()), 0);
    const RecordBytes newest = SerializeRecord(Snapshot(15));
    EXPECT_EQ(ReadFileBytes(dat()).value(), std::vector<uint8_t>(newest.begin(), newest.end()));
    EXPECT_EQ(ParseRecord(std::span<const uint8_t, 40>(ReadFileBytes(bak())->data(), 40)),
              Snapshot(10));
    EXPECT_FALSE(FileExists(program / "polaczenie.dat.tmp"));
}

TEST_F(Recovery, TheLastSnapshotIsAppendedUnsortedAndTheFilesGo) {
    // Dated after the snapshot, so sorting by date would put the recovered record first. Finding
    // it at index 1 shows that it was added at the end.
    ConnectionRecord later;
    later.date = MakePackedDate(2005, 1, 1);
    later.durationSeconds = 1;
    table.Append(later);
    // Forty sevens mark the table's own backup. They must still be there afterwards, so the save
    // made by recovery may not rotate that file.
    ASSERT_EQ(WriteFileDirect(program / "taryfon.bak", std::vector<uint8_t>(40, 7)), 0);
    ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(5), DiskFiles()), 0);
    // The second write leaves both snapshot files in place, so the test shows that the newer one
    // is taken and that both are deleted.
    ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(10), DiskFiles()), 0);

    EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
              RecoveryOutcome::Recovered);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1], Snapshot(10));
    EXPECT_EQ(ReadFileBytes(paths.dataFile()).value(), table.TableBytes());
    EXPECT_EQ(ReadFileBytes(program / "taryfon.bak").value(), std::vector<uint8_t>(40, 7));
    EXPECT_FALSE(FileExists(dat()));
    EXPECT_FALSE(FileExists(bak()));
}

// A crash between the end-of-connection save and the deletion of the snapshot.
TEST_F(Recovery, AConnectionAlreadyStoredIsNotAppendedAgain) {
    struct Case {
        const char* what;
        DaySeconds start;
        uint32_t user;
        size_t records;
    };
    for (const Case& c : {Case{"the same connection", 3600, 2, 1},
                          Case{"another start", 3601, 2, 2}, Case{"another user", 3600, 3, 2}}) {
        // The three cases share one fixture, so each must begin with an empty table.
        table = ConnectionTable();
        // The stored record is 5 seconds longer than the snapshot, as when the connection went on
        // after the last snapshot. The duration therefore cannot be part of what makes two records
        // the same connection.
        ConnectionRecord stored = Snapshot(125);
        stored.startTime = c.start;
        // This leaves out kAuthTimeMark, which the snapshot carries. The first case still has to
        // match, so the user is compared and not the whole flags value.
        stored.flags = c.user;
        table.Append(stored);
        ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(120), DiskFiles()), 0);
        EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
                  RecoveryOutcome::Recovered);
        EXPECT_EQ(table.size(), c.records) << c.what;
        // The stored duration stays, and the shorter one of the snapshot does not overwrite it.
        EXPECT_EQ(table[0].durationSeconds, 125) << c.what;
        EXPECT_FALSE(FileExists(dat())) << c.what;
    }
}

TEST_F(Recovery, TheBackupServesWhenTheSnapshotIsMissing) {
    // Only the backup is written, which is the state left when the snapshot was moved aside and no
    // new one took its place.
    ASSERT_EQ(WriteFileDirect(bak(), SerializeRecord(Snapshot(25))), 0);
    EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
              RecoveryOutcome::Recovered);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].durationSeconds, 25);
    EXPECT_FALSE(FileExists(bak()));
}

TEST_F(Recovery, NothingToRecoverTouchesNothing) {
    EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
              RecoveryOutcome::NoSnapshot);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(FileExists(paths.dataFile()));
}

TEST_F(Recovery, ShortOrEmptySnapshotsNeverBreakTheTable) {
    // An empty file gives a record whose date is 0: the table stays as it is.
    ASSERT_EQ(WriteFileDirect(dat(), std::vector<uint8_t>{}), 0);
    // Recovered means here that a file was found and dealt with, not that the table grew.
    EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
              RecoveryOutcome::Recovered);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(FileExists(dat()));

    // A short file fills only the front of the staging record.
    current = Snapshot(33);
    const RecordBytes full = SerializeRecord(Snapshot(44));
    // Twelve bytes are enough to bring in the duration, so the 44 from the file replaces the 33
    // already in the staging record.
    ASSERT_EQ(WriteFileDirect(dat(), std::span<const uint8_t>(full.data(), 12)), 0);
    EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
              RecoveryOutcome::Recovered);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].durationSeconds, 44);
    EXPECT_EQ(table[0].flags, Snapshot(33).flags);
}

TEST_F(Recovery, AFullTableLosesTheConnectionButStillDeletesTheFiles) {
    // A limit of 80 has room for one record: the Append below returns 0, and the recovered record
    // is then refused.
    table = ConnectionTable(80);
    ConnectionRecord one = Snapshot(1);
    // Another connection, so the snapshot is not one the table already holds.
    one.startTime = 7200;
    ASSERT_EQ(table.Append(one), 0);
    ASSERT_EQ(WriteCurrentConnectionFile(program.path(), Snapshot(5), DiskFiles()), 0);
    EXPECT_EQ(RecoverCurrentConnection(paths, table, current, DiskFiles()),
              RecoveryOutcome::TableFull);
    EXPECT_EQ(table.size(), 1u);
    // The snapshot goes even though its record was not stored, so the next recovery will not meet
    // it again.
    EXPECT_FALSE(FileExists(dat()));
}

} // namespace
} // namespace taryfon
