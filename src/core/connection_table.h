#pragma once
// All stored connections in memory, in table order, and their data file "taryfon.dat" with
// its backups: "taryfon.bak" beside it (the content before the last save) and a second
// "taryfon.bak" in the Windows directory (the content after it).

#include "core/file_io.h"
#include "core/record.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace taryfon {

constexpr const char* kDataFileName = "taryfon.dat";
constexpr const char* kDataBackupName = "taryfon.bak";

struct DataFilePaths {
    std::filesystem::path programDirectory;
    // Empty when there is no Windows directory to keep the second copy in.
    std::filesystem::path windowsDirectory;

    std::filesystem::path dataFile() const { return programDirectory / kDataFileName; }
    std::filesystem::path backupFile() const { return programDirectory / kDataBackupName; }
    std::filesystem::path windowsBackupFile() const {
        return windowsDirectory.empty() ? std::filesystem::path{}
                                        : windowsDirectory / kDataBackupName;
    }
};

class ConnectionTable {
public:
    static constexpr size_t kDefaultCapacityBytes = 128000;

    // 128000 bytes for a small or missing file, else room for 201 records more than it holds.
    static size_t CapacityForFileSize(uintmax_t fileBytes);

    explicit ConnectionTable(size_t capacityBytes = kDefaultCapacityBytes);

    size_t capacityBytes() const { return capacityBytes_; }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    ConnectionRecord& operator[](size_t index) { return records_[index]; }
    const ConnectionRecord& operator[](size_t index) const { return records_[index]; }
    std::span<const ConnectionRecord> records() const { return records_; }
    std::span<ConnectionRecord> records() { return records_; }

    // Stores everything but the reserved bytes; -1 when the table is full. The last slot of
    // the capacity is never used, so the table always ends with a zero record.
    int Append(const ConnectionRecord& record);
    // 40 bytes per record, or 40 for an empty table (stored as one zero record).
    size_t TableByteCount() const;
    std::vector<uint8_t> TableBytes() const;
    // Takes the whole records up to the first one whose date is 0. A file bigger than the
    // capacity widens it by the capacity rule, so no stored record is lost.
    void SetFromFileBytes(std::span<const uint8_t> bytes);
    // Room for this many records without growing, when there is memory for it.
    void ReserveRecords(size_t records);
    void Clear() { records_.clear(); }

    // By date, then start time, both signed; records with equal keys keep their order.
    void Sort();
    void Delete(size_t index);
    // "Popraw dzień": every weekday recomputed from its date.
    void FixWeekdays();
    // "Konwersja danych": the flags of older versions brought to the present layout.
    void ConvertRecordFlags();

private:
    friend class TableFileReader;

    size_t capacityBytes_;
    std::vector<ConnectionRecord> records_;
};

// A data file read into a table piece by piece, however its bytes are cut: the table gets
// what SetFromFileBytes would give it for the whole content, and bytesBehind() is what
// HoldsBytesBehindTheTable would say of it.
class TableFileReader {
public:
    // Only looks for bytes behind the table.
    TableFileReader() = default;
    // Empties the table, which then takes the records as they come.
    explicit TableFileReader(ConnectionTable& table);

    void Take(std::span<const uint8_t> bytes);
    // After the last piece: the table's capacity widened by the capacity rule.
    void Finish();
    bool bytesBehind() const { return bytesBehind_; }

private:
    void TakeSlot(std::span<const uint8_t, kRecordBytes> slot);

    ConnectionTable* table_ = nullptr;
    // The front of a slot cut at the end of the last piece.
    RecordBytes cutSlot_{};
    size_t cutSlotBytes_ = 0;
    bool pastTable_ = false;
    bool bytesBehind_ = false;
};

// Sizes the table by the data file found in the program directory; -1 without memory.
int AllocateConnectionTable(const DataFilePaths& paths, ConnectionTable& table);

// True when the file holds a byte other than 0 behind its first slot dated 0: records the
// table does not read (it ends at that slot), which a save of the table would destroy.
bool HoldsBytesBehindTheTable(std::span<const uint8_t> fileBytes);

enum class TableSource {
    DataFile,
    // The data file could not be read; one of the backups was.
    Backup,
    // Neither the data file nor a backup could be read: the table is empty.
    Nothing,
};

struct TableRead {
    TableSource source = TableSource::Nothing;
    // The file read holds bytes behind the table (HoldsBytesBehindTheTable).
    bool bytesBehind = false;
};

// Reads "taryfon.dat", else the program directory's backup, else the Windows directory's,
// and writes nothing.
TableRead ReadConnectionTable(const DataFilePaths& paths, ConnectionTable& table, Files& files);

// As ReadConnectionTable, and a backup that was used is written back as the data file at once.
TableRead LoadConnectionTable(const DataFilePaths& paths, ConnectionTable& table, Files& files);

// Rotates the backup and writes the data file and the Windows-directory copy. Returns -1
// when "taryfon.dat" could not be written: the records then exist only in memory, the
// data file and its backup are left as they were, and the next save tries again.
int SaveConnectionTable(const DataFilePaths& paths, const ConnectionTable& table, Files& files);

// Writes the data file without rotation or second copy (after a backup load or a recovery).
int WriteDataFile(const DataFilePaths& paths, const ConnectionTable& table, Files& files);

// Appends the staged record; -1 when the table is full, which the caller tells the user.
int AppendCurrentRecord(ConnectionTable& table, const ConnectionRecord& current);

} // namespace taryfon
