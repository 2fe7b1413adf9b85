/*
 * Converts connection records between the struct and their 40-byte image, and dates and times
 * between broken-down and packed form. WriteRecord and ParseRecord use the same fixed offsets, so
 * a field moved in one must move in the other. ReadRecordInto combines both to lay a possibly
 * short input over an existing record.
 */
#include "core/record.h"

#include "core/bytes.h"

#include <algorithm>

namespace taryfon {

PackedDate PackDate(const SystemTime& time) {
    return MakePackedDate(time.year, time.month, time.day);
}

// Sets the year, month and day and leaves the weekday and the clock members as they were.
void UnpackDate(SystemTime& time, PackedDate date) {
    time.year = static_cast<uint16_t>(date >> 16);
    time.month = static_cast<uint16_t>((date >> 8) & 0xFF);
    time.day = static_cast<uint16_t>(date & 0xFF);
}

DaySeconds PackTime(const SystemTime& time) {
    return time.hour * 3600 + time.minute * 60 + time.second;
}

// The inverse of PackTime for a time within one day: 3725 gives 1:02:05, from 3725 / 3600 = 1 and
// the rest 125 = 2 * 60 + 5.
void UnpackTime(SystemTime& time, DaySeconds seconds) {
    time.hour = static_cast<uint16_t>(seconds / 3600);
    const DaySeconds rest = seconds % 3600;
    time.minute = static_cast<uint16_t>(rest / 60);
    time.second = static_cast<uint16_t>(rest % 60);
}

void WriteRecord(std::span<uint8_t> out, const ConnectionRecord& record) {
    WriteU32(out, 0, record.date);
    WriteI32(out, 4, record.startTime);
    WriteI32(out, 8, record.durationSeconds);
    WriteU32(out, 12, record.speedBps);
    WriteU32(out, 16, record.bytesSent);
    WriteU32(out, 20, record.bytesReceived);
    WriteU32(out, 24, record.flags);
    WriteU16(out, 28, record.weekday);
    WriteU16(out, 30, record.authSeconds);
    // The reserved bytes are carried along, so a record that is parsed and written again keeps
    // them.
    std::copy(record.reserved.begin(), record.reserved.end(), out.begin() + 32);
}

RecordBytes SerializeRecord(const ConnectionRecord& record) {
    RecordBytes bytes{};
    WriteRecord(bytes, record);
    return bytes;
}

void ReadRecordInto(std::span<const uint8_t> bytes, ConnectionRecord& record) {
    // Starting from the record's present bytes keeps whatever the input doesn't reach. Six input
    // bytes replace the date and the low half of startTime; the rest stays.
    RecordBytes image = SerializeRecord(record);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kRecordBytes), image.begin());
    record = ParseRecord(image);
}

ConnectionRecord ParseRecord(std::span<const uint8_t, kRecordBytes> bytes) {
    ConnectionRecord record;
    record.date = ReadU32(bytes, 0);
    record.startTime = ReadI32(bytes, 4);
    record.durationSeconds = ReadI32(bytes, 8);
    record.speedBps = ReadU32(bytes, 12);
    record.bytesSent = ReadU32(bytes, 16);
    record.bytesReceived = ReadU32(bytes, 20);
    record.flags = ReadU32(bytes, 24);
    record.weekday = ReadU16(bytes, 28);
    record.authSeconds = ReadU16(bytes, 30);
    std::copy(bytes.begin() + 32, bytes.end(), record.reserved.begin());
    return record;
}

} // namespace taryfon
