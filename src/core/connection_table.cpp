/*
 * Keeps the records in memory and moves them between the table and its data file and backups.
 * Every read goes through TableFileReader, which accepts pieces of any size, cuts them into record
 * slots and ends the table at the first slot dated 0. ReadConnectionTable tries the files in turn
 * until one is read to its end. The writers turn the whole table into bytes and leave the
 * replacing and rotating to the file helpers. Capacity is a limit in bytes that only Append
 * enforces; a load may pass it, and Finish then widens it.
 */
#include "core/connection_table.h"

#include "core/dates.h"
#include "core/file_io.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <system_error>

namespace taryfon {
namespace fs = std::filesystem;

size_t ConnectionTable::CapacityForFileSize(uintmax_t fileBytes) {
    if (fileBytes < 120000)
        return kDefaultCapacityBytes;
    // 8040 bytes are 201 slots of 40. A file of 120000 bytes (3000 records) gives 128040, or 3201
    // slots, of which Append fills at most 3200.
    return static_cast<size_t>(fileBytes) + 8040;
}

ConnectionTable::ConnectionTable(size_t capacityBytes) : capacityBytes_(capacityBytes) {
    records_.reserve(capacityBytes / kRecordBytes);
}

int ConnectionTable::Append(const ConnectionRecord& record) {
    // The comparison includes equality, which keeps the last slot free: with 128000 bytes the
    // 3200th record would reach the capacity exactly and is refused, so 3199 fit.
    if (kRecordBytes * (records_.size() + 1) >= capacityBytes_)
        return -1;
    // The reserved bytes are cleared in a copy, so the caller's record stays as it was.
    ConnectionRecord stored = record;
    stored.reserved = {};
    records_.push_back(stored);
    return 0;
}

size_t ConnectionTable::TableByteCount() const {
    return records_.empty() ? kRecordBytes : kRecordBytes * records_.size();
}

std::vector<uint8_t> ConnectionTable::TableBytes() const {
    // The buffer starts as zeros, so an empty table comes out as one zero slot, which a reader
    // takes as the end of the table.
    std::vector<uint8_t> bytes(TableByteCount(), 0);
    for (size_t i = 0; i < records_.size(); ++i)
        WriteRecord(std::span(bytes).subspan(i * kRecordBytes, kRecordBytes), records_[i]);
    return bytes;
}

void ConnectionTable::SetFromFileBytes(std::span<const uint8_t> bytes) {
    TableFileReader reader(*this);
    ReserveRecords(bytes.size() / kRecordBytes);
    reader.Take(bytes);
    reader.Finish();
}

void ConnectionTable::ReserveRecords(size_t records) {
    try {
        records_.reserve(records);
    } catch (const std::exception&) {
        // Without the room at once the table grows as the records come.
    }
}

TableFileReader::TableFileReader(ConnectionTable& table) : table_(&table) {
    table.records_.clear();
}

void TableFileReader::Take(std::span<const uint8_t> bytes) {
    while (!bytes.empty() && !pastTable_) {
        // A whole slot is parsed straight from the input, but only when no cut slot is waiting;
        // otherwise the next bytes belong to that one.
        if (cutSlotBytes_ == 0 && bytes.size() >= kRecordBytes) {
            TakeSlot(bytes.first<kRecordBytes>());
            bytes = bytes.subspan(kRecordBytes);
            continue;
        }
        // Pieces of 100 and 60 bytes show the path: the first gives two slots and leaves 20 bytes
        // in cutSlot_, the second adds its first 20 to complete the third slot, and its other 40
        // are the fourth.
        const size_t joined = std::min(kRecordBytes - cutSlotBytes_, bytes.size());
        std::copy_n(bytes.begin(), joined, cutSlot_.begin() + cutSlotBytes_);
        cutSlotBytes_ += joined;
        bytes = bytes.subspan(joined);
        if (cutSlotBytes_ == kRecordBytes) {
            cutSlotBytes_ = 0;
            TakeSlot(cutSlot_);
        }
    }
    // Here `bytes` is only what follows the ending slot in this piece; later pieces skip the loop
    // and are searched whole. The search stops for good at the first byte that is not 0.
    if (pastTable_ && !bytesBehind_)
        bytesBehind_ = std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; });
}

void TableFileReader::TakeSlot(std::span<const uint8_t, kRecordBytes> slot) {
    const ConnectionRecord record = ParseRecord(slot);
    // The ending slot itself is not stored. Without a table the slots are still parsed, since only
    // their dates tell where the table ends.
    if (record.date == 0)
        pastTable_ = true;
    else if (table_ != nullptr)
        table_->records_.push_back(record);
}

void TableFileReader::Finish() {
    if (table_ == nullptr)
        return;
    // Capacity never shrinks here: 2999 records (119960 bytes) ask only for the default, 3000 ask
    // for 128040. A slot still incomplete in cutSlot_ is dropped.
    table_->capacityBytes_ =
        std::max(table_->capacityBytes_,
                 ConnectionTable::CapacityForFileSize(kRecordBytes * table_->records_.size()));
}

void ConnectionTable::Sort() {
    std::stable_sort(records_.begin(), records_.end(),
                     [](const ConnectionRecord& a, const ConnectionRecord& b) {
                         // As signed values, dates with the top bit set come before all others.
                         const auto dateA = static_cast<int32_t>(a.date);
                         const auto dateB = static_cast<int32_t>(b.date);
                         if (dateA != dateB)
                             return dateA < dateB;
                         return a.startTime < b.startTime;
                     });
}

void ConnectionTable::Delete(size_t index) {
    if (index < records_.size())
        records_.erase(records_.begin() + static_cast<ptrdiff_t>(index));
}

void ConnectionTable::FixWeekdays() {
    for (ConnectionRecord& record : records_)
        record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
}

void ConnectionTable::ConvertRecordFlags() {
    for (ConnectionRecord& record : records_) {
        record.flags &= 0x0000FFFF;
        uint32_t byte1 = (record.flags >> 8) & 0xFF;
        // A low nibble of 0xF in the second byte is replaced by 0 and bit 5 of that byte is set.
        // Flags 0x00011F05 first lose their upper half, then 0x1F becomes 0x30, giving 0x3005. A
        // second run changes nothing.
        if ((byte1 & 0x0F) == 0x0F)
            byte1 = (byte1 & 0xF0) | 0x20;
        record.flags = (record.flags & 0xFFFF00FF) | (byte1 << 8);
    }
}

int AllocateConnectionTable(const DataFilePaths& paths, ConnectionTable& table) {
    std::error_code error;
    const uintmax_t fileBytes = fs::file_size(paths.dataFile(), error);
    try {
        // A file whose size cannot be read counts as 0 bytes and gets the default capacity. The
        // new table is built before the assignment, so without memory the old one keeps its
        // records.
        table = ConnectionTable(ConnectionTable::CapacityForFileSize(error ? 0 : fileBytes));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

bool HoldsBytesBehindTheTable(std::span<const uint8_t> fileBytes) {
    TableFileReader scan;
    scan.Take(fileBytes);
    return scan.bytesBehind();
}

namespace {

// One file into the table, in pieces; false when it cannot be read. A file that cannot be
// opened leaves the table as it was; `touched` tells when a read failed part of the way.
bool ReadTableFile(const fs::path& path, ConnectionTable& table, Files& files, bool& touched,
                   bool& bytesBehind) {
    std::error_code error;
    // The size only serves to reserve room; the read itself does not depend on it.
    const uintmax_t fileBytes = fs::file_size(path, error);
    if (!error)
        table.ReserveRecords(static_cast<size_t>(
            std::min<uintmax_t>(fileBytes / kRecordBytes, std::numeric_limits<size_t>::max())));
    // Building the reader empties the table, so it waits for the first chunk. A file that delivers
    // nothing and fails thus leaves the table alone, and a further attempt after a broken read
    // starts from an empty table.
    std::optional<TableFileReader> reader;
    const bool read = files.ReadInChunks(path, [&](std::span<const uint8_t> chunk) {
        if (!reader)
            reader.emplace(table);
        reader->Take(chunk);
    });
    touched = touched || reader.has_value();
    if (!read)
        return false;
    // A read that succeeded without any chunk still has to empty the table.
    if (!reader)
        reader.emplace(table);
    reader->Finish();
    bytesBehind = reader->bytesBehind();
    return true;
}

} // namespace

TableRead ReadConnectionTable(const DataFilePaths& paths, ConnectionTable& table, Files& files) {
    TableRead read{TableSource::DataFile};
    bool touched = false;
    if (ReadTableFile(paths.dataFile(), table, files, touched, read.bytesBehind))
        return read;
    // Both backups are reported as this one source, so LoadConnectionTable restores the data file
    // from either.
    read.source = TableSource::Backup;
    if (ReadTableFile(paths.backupFile(), table, files, touched, read.bytesBehind))
        return read;
    if (!paths.windowsDirectory.empty() &&
        ReadTableFile(paths.windowsBackupFile(), table, files, touched, read.bytesBehind))
        return read;
    // Records of a file whose read broke off are no table.
    if (touched)
        table.Clear();
    return {TableSource::Nothing};
}

TableRead LoadConnectionTable(const DataFilePaths& paths, ConnectionTable& table, Files& files) {
    const TableRead read = ReadConnectionTable(paths, table, files);
    if (read.source == TableSource::Backup)
        WriteDataFile(paths, table, files);
    return read;
}

int WriteDataFile(const DataFilePaths& paths, const ConnectionTable& table, Files& files) {
    return WriteFileReplacing(paths.dataFile(), table.TableBytes(), files);
}

int SaveConnectionTable(const DataFilePaths& paths, const ConnectionTable& table, Files& files) {
    // Serialized once, so the data file and the copy in the Windows directory get the same bytes.
    // The copy is written only after the data file succeeded, and its own failure does not change
    // the result.
    const std::vector<uint8_t> bytes = table.TableBytes();
    if (WriteFileKeepingBackup(paths.dataFile(), paths.backupFile(), bytes, files) != 0)
        return -1;
    if (!paths.windowsDirectory.empty())
        WriteFileReplacing(paths.windowsBackupFile(), bytes, files);
    return 0;
}

int AppendCurrentRecord(ConnectionTable& table, const ConnectionRecord& current) {
    return table.Append(current);
}

} // namespace taryfon
