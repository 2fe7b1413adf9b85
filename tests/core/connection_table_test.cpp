/*
 * Checks that a table of 40-byte connection records survives its trip between memory and disk, and
 * that changes made in memory keep its order and its end. The fixture tests use real temporary
 * folders: a table is allocated, loaded, appended to and saved, and then the data file and its two
 * backups are compared byte for byte. The read tests swap the disk for files held in memory, so
 * that the size of the pieces and the point where a read breaks off can be chosen. The last tests
 * work on a table alone. Throughout, a slot dated 0 marks the end of the table, and the expected
 * sizes and capacities follow from that.
 */
#include "core/connection_table.h"

#include "core/file_io.h"
#include "support/fakes.h"
#include "support/faulty_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace taryfon {
namespace {

using testing::TempDir;

// The weekday is a fixed 1 whatever the date, so it is right only by chance. Tests that care about
// the weekday set it themselves. The duration often serves as a tag that tells records with equal
// keys apart.
ConnectionRecord Record(PackedDate date, DaySeconds start, int32_t duration = 60) {
    ConnectionRecord record;
    record.date = date;
    record.startTime = start;
    record.durationSeconds = duration;
    record.weekday = 1;
    return record;
}

// Builds the bytes of a data file through the table itself. The capacity is given in bytes and
// leaves two slots more than the records need, as one slot has to stay free for the end of the
// table. All records share one date and differ by start time, 0, 1, 2 and so on, so a lost or
// moved record changes the bytes.
std::vector<uint8_t> FileOf(size_t records, PackedDate firstDate = MakePackedDate(2004, 1, 1)) {
    ConnectionTable table(kRecordBytes * (records + 2));
    for (size_t i = 0; i < records; ++i)
        table.Append(Record(firstDate, static_cast<DaySeconds>(i)));
    return table.TableBytes();
}

// A file that cannot be read comes back as the single byte EE, which equals no table image, as
// those are whole 40-byte slots. A missing file therefore fails a comparison with expected
// contents. Two missing files would compare equal, so compare against known bytes where that
// matters.
std::vector<uint8_t> Read(const std::filesystem::path& path) {
    return ReadFileBytes(path).value_or(std::vector<uint8_t>{0xEE});
}

class ConnectionTableFiles : public ::testing::Test {
protected:
    TempDir program;
    TempDir windows;
    // Built from the two folders above, so it must stay declared after them: members are
    // initialised in the order of their declaration.
    DataFilePaths paths{program.path(), windows.path()};

    // Goes through a program start: the table is sized first, then filled, and filling it may
    // write the data file back from a backup. Calling it again in one test acts as a restart on
    // the same folders. The check is an EXPECT because a gtest ASSERT cannot be used in a function
    // that returns a value.
    ConnectionTable Start() {
        ConnectionTable table;
        EXPECT_EQ(AllocateConnectionTable(paths, table), 0);
        LoadConnectionTable(paths, table, DiskFiles());
        return table;
    }
    // Counts the appends accepted before the first refusal. It changes the table it is given, so
    // the size afterwards is the old size plus the count returned.
    size_t AppendUntilFull(ConnectionTable& table) {
        size_t appended = 0;
        while (AppendCurrentRecord(table, Record(MakePackedDate(2005, 1, 1), 0)) == 0)
            ++appended;
        return appended;
    }
};

TEST_F(ConnectionTableFiles, CapacityFollowsTheDataFileSize) {
    struct Case {
        size_t recordsInFile;
        size_t capacity;
        size_t appendable;
    };
    // The capacity is the file size plus 8040 bytes, which is 201 slots, but at least 128000. For
    // 2999 records that is 119960 + 8040 = 128000, exactly the minimum, and one record more gives
    // 128040. One slot is kept for the end, so 201 free slots take 200 records, and an empty table
    // of 3200 slots takes 3199.
    for (const Case& c : {Case{0, 128000, 3199}, Case{2999, 128000, 200}, Case{3000, 128040, 200},
                          Case{3100, 132040, 200}}) {
        if (c.recordsInFile > 0)
            ASSERT_EQ(WriteFileDirect(paths.dataFile(), FileOf(c.recordsInFile)), 0);
        else
            std::filesystem::remove(paths.dataFile());
        ConnectionTable table = Start();
        EXPECT_EQ(table.capacityBytes(), c.capacity) << c.recordsInFile;
        EXPECT_EQ(table.size(), c.recordsInFile);
        EXPECT_EQ(AppendUntilFull(table), c.appendable) << c.recordsInFile;
        EXPECT_EQ(table.size(), c.recordsInFile + c.appendable);
    }
}

TEST_F(ConnectionTableFiles, EmptyTableIsOneZeroRecord) {
    // With no records the table still has its end slot, so it saves as 40 zero bytes rather than
    // as an empty file. Loading that file meets the date 0 at once and gives no records.
    ConnectionTable table = Start();
    EXPECT_EQ(table.TableByteCount(), 40u);
    ASSERT_EQ(SaveConnectionTable(paths, table, DiskFiles()), 0);
    EXPECT_EQ(Read(paths.dataFile()), std::vector<uint8_t>(40, 0));
    EXPECT_TRUE(Start().empty());
}

TEST_F(ConnectionTableFiles, BackupsAreTriedInOrderAndTheDataFileIsRestored) {
    const auto older = FileOf(3), newest = FileOf(5);
    ASSERT_EQ(WriteFileDirect(paths.windowsBackupFile(), older), 0);
    ConnectionTable fromWindows = Start();
    EXPECT_EQ(fromWindows.size(), 3u);
    EXPECT_EQ(Read(paths.dataFile()), older);

    std::filesystem::remove(paths.dataFile());
    ASSERT_EQ(WriteFileDirect(paths.backupFile(), newest), 0);
    // Both backups exist now, with 3 records in the Windows folder and 5 in the program folder.
    // Getting 5 shows that the program folder's backup is tried first.
    EXPECT_EQ(Start().size(), 5u);
    EXPECT_EQ(Read(paths.dataFile()), newest);
    EXPECT_EQ(Read(paths.backupFile()), newest);
}

TEST_F(ConnectionTableFiles, NoFileAtAllGivesAnEmptyTableAndWritesNothing) {
    EXPECT_TRUE(Start().empty());
    EXPECT_FALSE(FileExists(paths.dataFile()));
}

// Each save turns the previous data file into the backup and puts a copy of the new one in the
// Windows folder. After the third save the data file holds three records, the backup two and the
// Windows copy three. The file made read-only after the first save becomes the backup in the
// second and has to be replaced in the third.
TEST_F(ConnectionTableFiles, SavesRotateTheBackup) {
    ConnectionTable table = Start();
    std::vector<std::vector<uint8_t>> saved;
    for (int day = 1; day <= 3; ++day) {
        table.Append(Record(MakePackedDate(2004, 2, day), 100 * day));
        ASSERT_EQ(SaveConnectionTable(paths, table, DiskFiles()), 0);
        saved.push_back(Read(paths.dataFile()));
        // A read-only backup (a user's copy, say) is replaced all the same.
        std::filesystem::permissions(paths.dataFile(), std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::replace);
    }
    EXPECT_EQ(saved[2], table.TableBytes());
    EXPECT_EQ(saved[2].size(), 120u);
    EXPECT_EQ(Read(paths.backupFile()), saved[1]);
    EXPECT_EQ(Read(paths.windowsBackupFile()), saved[2]);
    EXPECT_EQ(testing::TemporaryFilesIn(program.path()), 0u);
}

TEST_F(ConnectionTableFiles, AFailedSaveIsReportedAndLeavesTheFilesAlone) {
    ConnectionTable table = Start();
    table.Append(Record(MakePackedDate(2004, 2, 1), 100));
    ASSERT_EQ(SaveConnectionTable(paths, table, DiskFiles()), 0);
    table.Append(Record(MakePackedDate(2004, 2, 2), 200));
    ASSERT_EQ(SaveConnectionTable(paths, table, DiskFiles()), 0);
    // Two good saves came before, so the data file holds two records and the backup one. Their
    // difference shows whether a failed save had already begun to rotate them.
    const auto data = Read(paths.dataFile()), backup = Read(paths.backupFile());

    // The first write of the save (the data file's temporary file) fails.
    testing::FaultyFiles failing(testing::FaultyFiles::Fault::Fail, 0);
    table.Append(Record(MakePackedDate(2004, 2, 3), 300));
    EXPECT_EQ(SaveConnectionTable(paths, table, failing), -1);
    EXPECT_EQ(Read(paths.dataFile()), data);
    EXPECT_EQ(Read(paths.backupFile()), backup);
    EXPECT_EQ(testing::TemporaryFilesIn(program.path()), 0u);

    // The failed save left the third record in the table, so simply saving again writes all three.
    // The backup is then the two-record file that was the data file during the failure.
    EXPECT_EQ(SaveConnectionTable(paths, table, DiskFiles()), 0);
    EXPECT_EQ(Read(paths.dataFile()), table.TableBytes());
    EXPECT_EQ(Read(paths.backupFile()), data);
}

TEST_F(ConnectionTableFiles, AZeroDateEndsTheTableAndNothingBehindItComesBack) {
    auto bytes = FileOf(4);
    std::fill_n(bytes.begin() + 2 * 40, 4, 0); // third record's date
    ASSERT_EQ(WriteFileDirect(paths.dataFile(), bytes), 0);
    ConnectionTable table = Start();
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.TableBytes(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 80));
    // The new record takes slot 2, where the zero date stood, directly before the place of the old
    // fourth record. If that record's bytes had stayed in memory, the table would now run on into
    // them and count 4 instead of 3.
    ASSERT_EQ(table.Append(Record(MakePackedDate(2006, 1, 1), 5)), 0);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[2].date, MakePackedDate(2006, 1, 1));
}

TEST_F(ConnectionTableFiles, APartialTailIsIgnored) {
    auto bytes = FileOf(3);
    // The file is 137 bytes long: three whole slots and 17 bytes of a fourth. The filler is not 0,
    // so the tail would pass for a dated record if only its first bytes were looked at.
    bytes.resize(bytes.size() + 17, 0x55);
    ASSERT_EQ(WriteFileDirect(paths.dataFile(), bytes), 0);
    EXPECT_EQ(Start().size(), 3u);
}

TEST_F(ConnectionTableFiles, ABackupLargerThanTheCapacityLosesNoRecord) {
    // A small data file sizes the table, but it cannot be read; the large backup is used.
    ASSERT_EQ(WriteFileDirect(paths.backupFile(), FileOf(3500)), 0);
    // A directory in the data file's place exists but cannot be read as a file, which forces the
    // load on to the backup. Its 3500 records take 140000 bytes, more than the minimum capacity of
    // 128000, so the table has to grow while loading.
    std::filesystem::create_directory(paths.dataFile());
    ConnectionTable table;
    ASSERT_EQ(AllocateConnectionTable(paths, table), 0);
    LoadConnectionTable(paths, table, DiskFiles());
    EXPECT_EQ(table.size(), 3500u);
    // 3501 slots would hold the 3500 records and the end and nothing more. The capacity must
    // exceed that for the append below to succeed.
    EXPECT_GT(table.capacityBytes(), 3501u * 40);
    EXPECT_EQ(table.Append(Record(MakePackedDate(2006, 1, 1), 1)), 0);
}

// Files held in memory and handed over in pieces of `chunkBytes`; a file in `breaking` fails
// its read after the first piece. A file not held cannot be opened.
class ChunkedFiles : public Files {
public:
    std::map<std::filesystem::path, std::vector<uint8_t>> held;
    std::set<std::filesystem::path> breaking;
    // Must not be 0, or the loop in ReadInChunks would never advance. The default hands over one
    // slot at a time.
    size_t chunkBytes = 40;

    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override {
        const auto file = held.find(path);
        if (file == held.end() || breaking.count(path) > 0)
            return std::nullopt;
        return file->second;
    }
    bool ReadInChunks(const std::filesystem::path& path, const FileChunkVisitor& take) override {
        const auto file = held.find(path);
        if (file == held.end())
            return false;
        const std::span<const uint8_t> bytes = file->second;
        for (size_t at = 0; at < bytes.size(); at += chunkBytes) {
            take(bytes.subspan(at, std::min(chunkBytes, bytes.size() - at)));
            // Checked after the piece has been handed over, so the caller has already taken in
            // bytes when it learns that the read failed. An empty file hands over no piece and
            // counts as read.
            if (breaking.count(path) > 0)
                return false;
        }
        return true;
    }
    // Writing and renaming report failure and removing does nothing, so the held files stay as the
    // test set them.
    int WriteFlushed(const std::filesystem::path&, std::span<const uint8_t>) override { return -1; }
    bool Rename(const std::filesystem::path&, const std::filesystem::path&) override {
        return false;
    }
    void Remove(const std::filesystem::path&) override {}
};

// However a file is cut into pieces, it reads as the whole file does: the records up to the
// first slot dated 0 (a slot cut across two pieces, the zero slot at a piece's edge), and
// whether any byte behind that slot, in whatever later piece, is not 0.
TEST(ConnectionTableRead, AFileReadInPiecesReadsAsTheWholeFile) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t records;
        bool bytesBehind;
    };
    // Puts a slot dated 0 after the given number of records, then the bytes behind it. The fill
    // applies only to the 36 bytes after the date, which belong to the end slot itself and must
    // not count as bytes behind the table.
    const auto withZeroSlot = [](size_t before, std::vector<uint8_t> behind,
                                 uint8_t zeroSlotFill = 0) {
        std::vector<uint8_t> bytes = FileOf(before);
        bytes.resize(bytes.size() + 4, 0);             // the zero date
        bytes.resize(bytes.size() + 36, zeroSlotFill); // the rest of its slot
        bytes.insert(bytes.end(), behind.begin(), behind.end());
        return bytes;
    };
    std::vector<uint8_t> behindFar(200, 0);
    behindFar.back() = 7;
    std::vector<uint8_t> cutTail = FileOf(3);
    cutTail.resize(cutTail.size() + 17, 0x55);
    const Case cases[] = {
        {"empty file", {}, 0, false},
        {"records only", FileOf(5), 5, false},
        {"a cut tail is no record", cutTail, 3, false},
        {"records behind the zero slot", withZeroSlot(2, FileOf(2)), 2, true},
        {"a byte far behind it", withZeroSlot(3, behindFar), 3, true},
        {"a byte in a cut tail behind it", withZeroSlot(2, {0, 0, 0, 0, 1}), 2, true},
        {"only zeros behind it", withZeroSlot(2, std::vector<uint8_t>(120, 0)), 2, false},
        {"the zero slot's own bytes are not behind it", withZeroSlot(1, {}, 0x33), 1, false},
        {"a zero slot first", withZeroSlot(0, FileOf(1)), 0, true},
    };
    const DataFilePaths paths{"program", {}};
    for (const Case& c : cases) {
        ConnectionTable whole;
        // The same bytes read in one go give the reference that each cut below has to match.
        whole.SetFromFileBytes(c.bytes);
        EXPECT_EQ(whole.size(), c.records) << c.name;
        EXPECT_EQ(HoldsBytesBehindTheTable(c.bytes), c.bytesBehind) << c.name;
        const std::vector<uint8_t> tableBytes(c.bytes.begin(), c.bytes.begin() + 40 * c.records);
        // Pieces of 1 and 3 bytes cut even the 4-byte date, 39 and 41 move the cut through the
        // slots, 40 and 80 end exactly on a slot's edge, and 100000 takes each of these files
        // whole.
        for (size_t chunk : {1, 3, 39, 40, 41, 80, 123, 100000}) {
            ChunkedFiles files;
            files.chunkBytes = chunk;
            files.held[paths.dataFile()] = c.bytes;
            ConnectionTable table;
            const TableRead read = ReadConnectionTable(paths, table, files);
            // An empty data file that opens is still the source; having no records is no reason to
            // turn to a backup.
            EXPECT_EQ(read.source, TableSource::DataFile) << c.name << ", pieces of " << chunk;
            EXPECT_EQ(read.bytesBehind, c.bytesBehind) << c.name << ", pieces of " << chunk;
            ASSERT_EQ(table.size(), c.records) << c.name << ", pieces of " << chunk;
            // A table without records gives one zero slot, not zero bytes, so the comparison would
            // fail for a count of 0.
            if (c.records > 0) {
                EXPECT_EQ(table.TableBytes(), tableBytes) << c.name << ", pieces of " << chunk;
            }
        }
    }
}

// A read that breaks off part of the way is no read: the backups are tried as for a file
// that cannot be opened, and the table keeps nothing of the broken file.
TEST(ConnectionTableRead, AReadBrokenOffPartOfTheWayFallsBackToTheBackups) {
    const DataFilePaths paths{"program", "windows"};
    ChunkedFiles files;
    files.held[paths.dataFile()] = FileOf(6, MakePackedDate(2004, 1, 1));
    files.held[paths.backupFile()] = FileOf(3, MakePackedDate(2005, 1, 1));
    files.held[paths.windowsBackupFile()] = FileOf(2, MakePackedDate(2006, 1, 1));
    files.breaking = {paths.dataFile()};
    ConnectionTable table;
    // With pieces of 40 bytes, one whole record of 2004 has been handed over before the read
    // breaks off. If it were kept, the table would hold 4 records instead of 3.
    TableRead read = ReadConnectionTable(paths, table, files);
    EXPECT_EQ(read.source, TableSource::Backup);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.TableBytes(), files.held[paths.backupFile()]);

    files.breaking.insert(paths.backupFile());
    read = ReadConnectionTable(paths, table, files);
    EXPECT_EQ(read.source, TableSource::Backup);
    // Both backups report the same source, so only the bytes tell that the Windows folder's copy
    // was used.
    EXPECT_EQ(table.TableBytes(), files.held[paths.windowsBackupFile()]);

    files.breaking.insert(paths.windowsBackupFile());
    read = ReadConnectionTable(paths, table, files);
    EXPECT_EQ(read.source, TableSource::Nothing);
    // The table held two records from the read before. A read that finds nothing must clear them
    // too.
    EXPECT_TRUE(table.empty());
}

// The disk hands a file over 64 kB at a time; slot 1638 (bytes 65520 to 65559) is cut by the
// first piece's end.
TEST_F(ConnectionTableFiles, TheDiskReadsTheFileIn64kBPiecesAndAcrossTheirEdge) {
    std::vector<uint8_t> bytes = FileOf(2000);
    ASSERT_EQ(WriteFileDirect(paths.dataFile(), bytes), 0);
    std::vector<size_t> pieces;
    std::vector<uint8_t> joined;
    ASSERT_TRUE(ReadFileChunks(paths.dataFile(), [&](std::span<const uint8_t> piece) {
        pieces.push_back(piece.size());
        joined.insert(joined.end(), piece.begin(), piece.end());
    }));
    EXPECT_EQ(pieces, (std::vector<size_t>{65536, 80000 - 65536}));
    EXPECT_EQ(joined, bytes);
    EXPECT_FALSE(ReadFileChunks(paths.programDirectory / "none", [](auto) {}));

    ConnectionTable table;
    TableRead read = ReadConnectionTable(paths, table, DiskFiles());
    EXPECT_FALSE(read.bytesBehind);
    EXPECT_EQ(table.TableBytes(), bytes);

    // The cut slot dated 0: the table ends before it, and the records in the second piece are
    // behind it.
    std::fill_n(bytes.begin() + 1638 * 40, 4, 0);
    ASSERT_EQ(WriteFileDirect(paths.dataFile(), bytes), 0);
    read = ReadConnectionTable(paths, table, DiskFiles());
    EXPECT_TRUE(read.bytesBehind);
    EXPECT_EQ(table.TableBytes(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 1638 * 40));

    // Nothing but zeros behind it, then one byte in the file's last one.
    std::fill(bytes.begin() + 1638 * 40, bytes.end(), 0);
    ASSERT_EQ(WriteFileDirect(paths.dataFile(), bytes), 0);
    EXPECT_FALSE(ReadConnectionTable(paths, table, DiskFiles()).bytesBehind);
    EXPECT_EQ(table.size(), 1638u);
    bytes.back() = 1;
    ASSERT_EQ(WriteFileDirect(paths.dataFile(), bytes), 0);
    EXPECT_TRUE(ReadConnectionTable(paths, table, DiskFiles()).bytesBehind);
    EXPECT_EQ(table.size(), 1638u);
}

TEST(ConnectionTable, AppendStoresEverythingButTheReservedBytes) {
    ConnectionTable table;
    ConnectionRecord record = Record(MakePackedDate(2004, 1, 1), 7);
    record.reserved = {1, 2, 3, 4, 5, 6, 7, 8};
    record.authSeconds = 12;
    ASSERT_EQ(table.Append(record), 0);
    const auto bytes = table.TableBytes();
    // Bytes 32 to 39 of a record are the reserved ones. They are stored as 0 whatever the caller
    // passes in.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.end()), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(table[0].authSeconds, 12);
}

TEST(ConnectionTable, SortByDateThenSignedStartTimeKeepingEqualKeys) {
    ConnectionTable table;
    const PackedDate day1 = MakePackedDate(2004, 5, 1), day2 = MakePackedDate(2004, 5, 2);
    table.Append(Record(day2, 10, 1));
    table.Append(Record(day1, 500, 2));
    table.Append(Record(day1, 100, 3));
    table.Append(Record(day1, 100, 4));
    table.Append(Record(day1, -5, 5));
    table.Sort();
    std::vector<int32_t> order;
    for (const auto& record : table.records())
        order.push_back(record.durationSeconds);
    // The durations number the records in the order they were added. The start time -5 comes first
    // on its day, where an unsigned comparison would put it last, and records 3 and 4, with equal
    // keys, stay in that order.
    EXPECT_EQ(order, (std::vector<int32_t>{5, 3, 4, 2, 1}));
}

TEST(ConnectionTable, SortKeepsTheOrderOfManyRecordsWithEqualKeys) {
    // 90 records in turn on three keys, the latest key first; the duration numbers them.
    const PackedDate day1 = MakePackedDate(2004, 5, 1), day2 = MakePackedDate(2004, 5, 2);
    const ConnectionRecord keys[] = {Record(day2, 100), Record(day1, 100), Record(day1, -5)};
    ConnectionTable table;
    // Library sorts often handle short ranges by insertion, which keeps equal keys in order even
    // where the sort makes no such promise. Thirty records for each key make a lost order show.
    for (int32_t number = 0; number < 90; ++number) {
        ConnectionRecord record = keys[number % 3];
        record.durationSeconds = number;
        ASSERT_EQ(table.Append(record), 0);
    }
    table.Sort();
    std::vector<int32_t> expected;
    // The keys were listed latest first, so sorted order takes them backwards: 2, 5 up to 89, then
    // 1, 4 up to 88, then 0, 3 up to 87.
    for (int key : {2, 1, 0})
        for (int32_t number = key; number < 90; number += 3)
            expected.push_back(number);
    std::vector<int32_t> order;
    for (const auto& record : table.records())
        order.push_back(record.durationSeconds);
    EXPECT_EQ(order, expected);
}

TEST(ConnectionTable, DeleteShiftsLaterRecordsAndKeepsTheEnd) {
    // Four slots hold three records and the end, so the fourth append is refused with -1. Deleting
    // the last record and then the first covers both the case with nothing to shift and the case
    // where a record moves down, and the freed room can be used again.
    ConnectionTable table(40 * 4);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(table.Append(Record(MakePackedDate(2004, 1, 1 + i), 0)), 0);
    ASSERT_EQ(table.Append(Record(MakePackedDate(2004, 1, 9), 0)), -1);
    table.Delete(2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.TableBytes().size(), 80u);
    table.Delete(0);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].date, MakePackedDate(2004, 1, 2));
    EXPECT_EQ(table.Append(Record(MakePackedDate(2004, 1, 9), 0)), 0);
}

TEST(ConnectionTable, RepairPasses) {
    ConnectionTable table;
    struct Case {
        uint32_t before, after;
    };
    // The upper 16 bits are cleared. Where bits 8 to 11 are all set they are cleared and 0x2000 is
    // set, so 0F03 becomes 2003; a 1 there stays as it is. In the third case 0x2000 is already
    // part of F000, so the result is F00A.
    const Case cases[] = {{0x00000F03, 0x00002003},
                          {0x12340105, 0x00000105},
                          {0x0000FF0A, 0x0000F00A | 0x2000},
                          {0x00003102, 0x00003102}};
    for (const Case& c : cases) {
        ConnectionRecord record = Record(MakePackedDate(2003, 9, 26), 0);
        record.flags = c.before;
        record.weekday = 0;
        table.Append(record);
    }
    table.ConvertRecordFlags();
    table.FixWeekdays();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(table[i].flags, cases[i].after) << std::hex << cases[i].before;
        // 26 September 2003 was a Friday, day 5. The weekday was stored as 0, so the 5 can only
        // come from the repair.
        EXPECT_EQ(table[i].weekday, 5);
    }
}

} // namespace
} // namespace taryfon
