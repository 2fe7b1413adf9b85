#include "core/connection_table.h"

#include "core/dates.h"
#include "core/file_io.h"

#include <algorithm>
#include <new>
#include <optional>
#include <system_error>

namespace taryfon {
namespace fs = std::filesystem;

size_t ConnectionTable::CapacityForFileSize(uintmax_t fileBytes) {
    if (fileBytes < 120000)
        return kDefaultCapacityBytes;
    return static_cast<size_t>(fileBytes) + 8040;
}

ConnectionTable::ConnectionTable(size_t capacityBytes) : capacityBytes_(capacityBytes) {
    records_.reserve(capacityBytes / kRecordBytes);
}

int ConnectionTable::Append(const ConnectionRecord& record) {
    if (kRecordBytes * (records_.size() + 1) >= capacityBytes_)
        return -1;
    ConnectionRecord stored = record;
    stored.reserved = {};
    records_.push_back(stored);
    return 0;
}

size_t ConnectionTable::TableByteCount() const {
    return records_.empty() ? kRecordBytes : kRecordBytes * records_.size();
}

std::vector<uint8_t> ConnectionTable::TableBytes() const {
    std::vector<uint8_t> bytes(TableByteCount(), 0);
    for (size_t i = 0; i < records_.size(); ++i)
        WriteRecord(std::span(bytes).subspan(i * kRecordBytes, kRecordBytes), records_[i]);
    return bytes;
}

void ConnectionTable::SetFromFileBytes(std::span<const uint8_t> bytes) {
    records_.clear();
    const size_t wholeRecords = bytes.size() / kRecordBytes;
    for (size_t i = 0; i < wholeRecords; ++i) {
        const auto slot = bytes.subspan(i * kRecordBytes).first<kRecordBytes>();
        ConnectionRecord record = ParseRecord(slot);
        if (record.date == 0)
            break;
        records_.push_back(record);
    }
    capacityBytes_ = std::max(capacityBytes_, CapacityForFileSize(kRecordBytes * records_.size()));
}

void ConnectionTable::Sort() {
    std::stable_sort(records_.begin(), records_.end(),
                     [](const ConnectionRecord& a, const ConnectionRecord& b) {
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
        if ((byte1 & 0x0F) == 0x0F)
            byte1 = (byte1 & 0xF0) | 0x20;
        record.flags = (record.flags & 0xFFFF00FF) | (byte1 << 8);
    }
}

int AllocateConnectionTable(const DataFilePaths& paths, ConnectionTable& table) {
    std::error_code error;
    const uintmax_t fileBytes = fs::file_size(paths.dataFile(), error);
    try {
        table = ConnectionTable(ConnectionTable::CapacityForFileSize(error ? 0 : fileBytes));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

bool HoldsBytesBehindTheTable(std::span<const uint8_t> fileBytes) {
    const size_t wholeRecords = fileBytes.size() / kRecordBytes;
    for (size_t i = 0; i < wholeRecords; ++i) {
        const auto slot = fileBytes.subspan(i * kRecordBytes).first<kRecordBytes>();
        if (ParseRecord(slot).date != 0)
            continue;
        const auto behind = fileBytes.subspan((i + 1) * kRecordBytes);
        return std::any_of(behind.begin(), behind.end(), [](uint8_t b) { return b != 0; });
    }
    return false;
}

TableRead ReadConnectionTable(const DataFilePaths& paths, ConnectionTable& table, Files& files) {
    TableRead read{TableSource::DataFile};
    std::optional<std::vector<uint8_t>> bytes = files.Read(paths.dataFile());
    if (!bytes) {
        read.source = TableSource::Backup;
        bytes = files.Read(paths.backupFile());
        if (!bytes && !paths.windowsDirectory.empty())
            bytes = files.Read(paths.windowsBackupFile());
    }
    if (!bytes)
        return {TableSource::Nothing};
    table.SetFromFileBytes(*bytes);
    read.bytesBehind = HoldsBytesBehindTheTable(*bytes);
    return read;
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
