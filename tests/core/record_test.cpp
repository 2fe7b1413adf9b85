/*
 * Pins down how dates and times of day are packed into integers and how a connection record is
 * laid out as bytes. The conversions are checked first, in both directions. The layout tests then
 * turn a record into bytes and back, read marks and the user number out of the flags, and read an
 * input that ends inside a field.
 */
#include "core/record.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

TEST(DateConversions, PackAndUnpack) {
    // The third member is the day of the week and the fourth the day, so the 6 must not show up in
    // the packed date.
    SystemTime time{2000, 1, 6, 1, 0, 0, 0, 0};
    // The year fills the high 16 bits, then come a byte for the month and one for the day: 2000 is
    // 0x07D0, which gives 0x07D00101.
    EXPECT_EQ(PackDate(time), 0x07D00101u);
    EXPECT_EQ(MakePackedDate(2003, 9, 26), 0x07D3091Au);

    SystemTime unpacked{1, 1, 4, 1, 7, 8, 9, 10};
    UnpackDate(unpacked, 0x07D30C1F);
    EXPECT_EQ(unpacked.year, 2003);
    EXPECT_EQ(unpacked.month, 12);
    EXPECT_EQ(unpacked.day, 31);
    // Everything but the date stays as it was.
    EXPECT_EQ(unpacked.dayOfWeek, 4);
    EXPECT_EQ(unpacked.hour, 7);
    EXPECT_EQ(unpacked.milliseconds, 10);
}

TEST(DateConversions, TimeOfDay) {
    // 23 * 3600 + 59 * 60 + 59 = 86399; the 999 milliseconds are dropped, not rounded up.
    EXPECT_EQ(PackTime(SystemTime{0, 0, 0, 0, 23, 59, 59, 999}), 86399);

    struct Case {
        DaySeconds seconds;
        int hour, minute, second;
    };
    // 90061 seconds come out as hour 25, minute 1, second 1: hours do not wrap at 24 and nothing
    // is carried into the date.
    for (const Case& c : {Case{3725, 1, 2, 5}, Case{90061, 25, 1, 1}, Case{0, 0, 0, 0}}) {
        SystemTime time{2004, 5, 3, 7, 0, 0, 0, 123};
        UnpackTime(time, c.seconds);
        EXPECT_EQ(time.hour, c.hour) << c.seconds;
        EXPECT_EQ(time.minute, c.minute) << c.seconds;
        EXPECT_EQ(time.second, c.second) << c.seconds;
        EXPECT_EQ(time.year, 2004);
        EXPECT_EQ(time.day, 7);
        EXPECT_EQ(time.milliseconds, 123);
    }
}

TEST(RecordLayout, FieldsAtTheirOffsetsLittleEndian) {
    ConnectionRecord record;
    record.date = 0x07D3091A;
    record.startTime = -2;
    record.durationSeconds = 0x01020304;
    record.speedBps = 115200;
    record.bytesSent = 0xA1B2C3D4;
    record.bytesReceived = 7;
    record.flags = 0x12342103;
    record.weekday = 5;
    record.authSeconds = 0xBEEF;
    const RecordBytes bytes = SerializeRecord(record);
    // The fields take 32 bytes with the lowest byte first, so -2 becomes FE FF FF FF; the eight
    // bytes after them are zero.
    const RecordBytes expected = {0x1A, 0x09, 0xD3, 0x07, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03,
                                  0x02, 0x01, 0x00, 0xC2, 0x01, 0x00, 0xD4, 0xC3, 0xB2, 0xA1,
                                  0x07, 0x00, 0x00, 0x00, 0x03, 0x21, 0x34, 0x12, 0x05, 0x00,
                                  0xEF, 0xBE, 0,    0,    0,    0,    0,    0,    0,    0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(ParseRecord(bytes), record);
}

TEST(RecordLayout, UnknownFlagBitsKeepUserAndMarks) {
    ConnectionRecord record;
    record.flags = 0xFF30F103;
    EXPECT_EQ(record.userNumber(), 3u);
    EXPECT_TRUE(record.hasMark(kManualMark));
    EXPECT_TRUE(record.hasMark(kFailedAttemptMark));
    EXPECT_TRUE(record.hasMark(kAuthTimeMark));
    // The bits 0xC000 switch on none of the three marks, and 0x0A still reads as user 10.
    record.flags = 0x0000C00A;
    EXPECT_EQ(record.userNumber(), 10u);
    EXPECT_FALSE(record.hasMark(kManualMark));
    EXPECT_FALSE(record.hasMark(kFailedAttemptMark));
    EXPECT_FALSE(record.hasMark(kAuthTimeMark));
}

TEST(RecordLayout, ShortInputFillsOnlyTheFront) {
    ConnectionRecord record;
    record.durationSeconds = 99;
    // Six bytes give the whole date and only the low half of startTime. Fields past the input keep
    // what they held, as the 99 shows.
    const uint8_t front[] = {0x01, 0x01, 0xD0, 0x07, 0x10, 0x00};
    ReadRecordInto(front, record);
    EXPECT_EQ(record.date, 0x07D00101u);
    EXPECT_EQ(record.startTime, 0x10);
    EXPECT_EQ(record.durationSeconds, 99);
}

} // namespace
} // namespace taryfon
