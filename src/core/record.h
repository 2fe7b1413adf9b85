#pragma once
// One stored connection: 40 little-endian bytes in the data file, the snapshot file and
// the table. Dates are packed as year * 65536 + month * 256 + day so they order as integers.

#include <array>
#include <cstdint>
#include <span>

namespace taryfon {

using PackedDate = uint32_t;
using DaySeconds = int32_t;

// The members of the system's broken-down time (SYSTEMTIME), in its order and widths.
struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0; // 0 = Sunday
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

constexpr PackedDate MakePackedDate(int year, int month, int day) {
    return static_cast<PackedDate>(year) * 65536u + static_cast<PackedDate>(month) * 256u +
           static_cast<PackedDate>(day);
}
constexpr int PackedYear(PackedDate date) {
    return static_cast<int>(date >> 16);
}
constexpr int PackedMonth(PackedDate date) {
    return static_cast<int>((date >> 8) & 0xFF);
}
constexpr int PackedDay(PackedDate date) {
    return static_cast<int>(date & 0xFF);
}

PackedDate PackDate(const SystemTime& time);
void UnpackDate(SystemTime& time, PackedDate date);
DaySeconds PackTime(const SystemTime& time);
void UnpackTime(SystemTime& time, DaySeconds seconds);

constexpr uint32_t kUserNumberMask = 0xFF;
constexpr uint32_t kManualMark = 0x100;
constexpr uint32_t kFailedAttemptMark = 0x1000;
constexpr uint32_t kAuthTimeMark = 0x2000;

constexpr size_t kRecordBytes = 40;
// Only these leading bytes go into the table on an append; the rest is reserved.
constexpr size_t kRecordPayloadBytes = 32;

struct ConnectionRecord {
    PackedDate date = 0;
    DaySeconds startTime = 0;
    int32_t durationSeconds = 0;
    uint32_t speedBps = 0;
    uint32_t bytesSent = 0;
    uint32_t bytesReceived = 0;
    uint32_t flags = 0;
    uint16_t weekday = 0;
    uint16_t authSeconds = 0;
    std::array<uint8_t, 8> reserved{};

    uint32_t userNumber() const { return flags & kUserNumberMask; }
    bool hasMark(uint32_t mark) const { return (flags & mark) != 0; }

    bool operator==(const ConnectionRecord&) const = default;
};

using RecordBytes = std::array<uint8_t, kRecordBytes>;

RecordBytes SerializeRecord(const ConnectionRecord& record);
void WriteRecord(std::span<uint8_t> out, const ConnectionRecord& record);
// Reads up to 40 bytes; a shorter input fills only the front of the record.
void ReadRecordInto(std::span<const uint8_t> bytes, ConnectionRecord& record);
ConnectionRecord ParseRecord(std::span<const uint8_t, kRecordBytes> bytes);

} // namespace taryfon
