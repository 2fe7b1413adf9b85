/*
 * Fixes the byte layout of the settings image and the behaviour of the file that holds it. Tables
 * pair offsets with members of the settings block, and the tests run them in both directions:
 * block to image and image to block. Further tests take the image through the disk with odd,
 * short, long and missing files and with a save that fails. The last group covers the user slots
 * inside the block: deleting one, and cutting texts to the size of their arrays.
 */
#include "core/settings.h"

#include "core/bytes.h"
#include "core/file_io.h"
#include "support/fakes.h"
#include "support/faulty_files.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::TempDir;

TEST(SettingsImage, DefaultImageHasEveryFieldAtItsOffset) {
    const SettingsImage image = SerializeSettings(SettingsBlock{});
    struct U32 {
        size_t offset;
        uint32_t value;
    };
    // Signed fields are read as unsigned here too, which makes no difference for these values. The
    // doubles at 176, 192, 9966 and 9974 are left to the checks below.
    const U32 words[] = {
        {0, 20},    {8, 10},      {40, 1},
        {52, 1},    {60, 1},      {64, 1},
        {76, 1},    {84, 1},      {92, 1},
        {96, 29},   {100, 180},   {104, 7},
        {108, 29},  {112, 180},   {116, 29},
        {120, 360}, {124, 29},    {128, 360},
        {132, 1},   {136, 1},     {144, 1},
        {148, 1},   {156, 28800}, {160, 64800},
        {164, 0},   {172, 5},     {184, 7},
        {200, 7},   {204, 0},     {208, 21600},
        {212, 1},   {216, 0},     {224, 200},
        {228, 0},   {232, 196},   {236, 62},
        {3622, 1},  {3626, 0},    {3622 + 1056 * 5, 1},
        {9958, 0},  {9962, 100},  {9982, 0},
        {10034, 0},
    };
    for (const U32& w : words)
        EXPECT_EQ(ReadU32(image, w.offset), w.value) << "offset " << w.offset;
    EXPECT_DOUBLE_EQ(ReadF64(image, 176), 13.08);
    EXPECT_DOUBLE_EQ(ReadF64(image, 192), 55.14);
    EXPECT_DOUBLE_EQ(ReadF64(image, 9966), 0.49);
    EXPECT_DOUBLE_EQ(ReadF64(image, 9974), 0.49);
    // Entry k starts at 3622 + 1056 * k, and its title follows three 4-byte numbers, hence the 12.
    // For k = 1 that is byte 4690.
    for (size_t k = 0; k < 6; ++k) {
        const char* title = reinterpret_cast<const char*>(image.data() + 3622 + 1056 * k + 12);
        EXPECT_STREQ(title, "AutoStart");
    }
    // These are the first bytes of the first sound name and of the first user name; a zero there
    // makes the text empty.
    EXPECT_EQ(image[240], 0);
    EXPECT_EQ(image[3312], 0);
}

// Every number field of the image at the byte offset of the file's layout.
struct U32Field {
    size_t offset;
    // A pointer to member lets one loop reach the same field in whichever block it is given, as
    // settings.*f.field.
    uint32_t SettingsBlock::*field;
};
// Together with the signed and double tables below, these entries cover bytes 0 to 239 and 9958 to
// 10037 without a gap. The bytes between hold the texts and the AutoStart entries, which the tests
// check by hand. A number field missing from the tables would go unchecked by the loops.
constexpr U32Field kU32Fields[] = {
    {0, &SettingsBlock::negotiationSeconds},
    {4, &SettingsBlock::durationAdjustSeconds},
    {8, &SettingsBlock::hangUpLeadSeconds},
    {12, &SettingsBlock::runAtWindowsStart},
    {16, &SettingsBlock::openMonitorWindow},
    {20, &SettingsBlock::hideListAtStart},
    {24, &SettingsBlock::noExitConfirmation},
    {28, &SettingsBlock::optimalHangUpSignal},
    {32, &SettingsBlock::newUnitSignal},
    {36, &SettingsBlock::limitEndSignal},
    {40, &SettingsBlock::monitorOnTop},
    {44, &SettingsBlock::captionTime},
    {48, &SettingsBlock::hangUpAtLimit},
    {52, &SettingsBlock::limitInUnits},
    {56, &SettingsBlock::limitInMoney},
    {60, &SettingsBlock::transferIntervalSeconds},
    {64, &SettingsBlock::limitUnits},
    {68, &SettingsBlock::recalcOnMonthChange},
    {72, &SettingsBlock::recalcOnUserChange},
    {76, &SettingsBlock::showGrid},
    {80, &SettingsBlock::customMonthStart},
    {84, &SettingsBlock::monthStartDay},
    {88, &SettingsBlock::editAllConnectionData},
    {92, &SettingsBlock::autoDetectUser},
    {96, &SettingsBlock::flatUnitPrice},
    {100, &SettingsBlock::flatUnitSeconds},
    {104, &SettingsBlock::vatPercent},
    {108, &SettingsBlock::weekdayPeakUnitPrice},
    {112, &SettingsBlock::weekdayPeakUnitSeconds},
    {116, &SettingsBlock::weekdayOffPeakUnitPrice},
    {120, &SettingsBlock::weekdayOffPeakUnitSeconds},
    {124, &SettingsBlock::weekendUnitPrice},
    {128, &SettingsBlock::weekendUnitSeconds},
    {132, &SettingsBlock::weeklyChanges},
    {136, &SettingsBlock::weekdaysSelected},
    {140, &SettingsBlock::weekendSelected},
    {144, &SettingsBlock::dailyChanges},
    {148, &SettingsBlock::peakHoursSelected},
    {152, &SettingsBlock::otherHoursSelected},
    {164, &SettingsBlock::flatRateOnly},
    {168, &SettingsBlock::hourlyPackage},
    {172, &SettingsBlock::hourlyPackageHours},
    {184, &SettingsBlock::packageVatPercent},
    {188, &SettingsBlock::zonePackage},
    {200, &SettingsBlock::reserved200},
    {212, &SettingsBlock::zoneInsideSelected},
    {216, &SettingsBlock::zoneOutsideSelected},
    {220, &SettingsBlock::twoConnectionAlert},
    {232, &SettingsBlock::reserved232},
    {236, &SettingsBlock::reserved236},
    {9958, &SettingsBlock::gprs},
    {9962, &SettingsBlock::gprsBlockKB},
    {9982, &SettingsBlock::subtractDurationAdjust},
    {9986, &SettingsBlock::showEndTimeColumn},
    {9990, &SettingsBlock::showDayNameColumn},
    {9994, &SettingsBlock::showAuthTimeColumn},
    {9998, &SettingsBlock::showCost1Column},
    {10002, &SettingsBlock::showCost2Column},
    {10006, &SettingsBlock::closeToTray},
    {10010, &SettingsBlock::hideSpeedColumn},
    {10014, &SettingsBlock::hideTransferColumn},
    {10018, &SettingsBlock::hideCostColumn},
    {10022, &SettingsBlock::includeNegotiationTime},
    {10026, &SettingsBlock::hideIdColumn},
    {10030, &SettingsBlock::hideUnitsColumn},
    {10034, &SettingsBlock::listAllUsers},
};

// Signed fields need a table of their own because a pointer to member must match the exact type of
// the member.
struct I32Field {
    size_t offset;
    int32_t SettingsBlock::*field;
};
constexpr I32Field kI32Fields[] = {
    {156, &SettingsBlock::peakStart},         {160, &SettingsBlock::peakEnd},
    {204, &SettingsBlock::zonePackageStart},  {208, &SettingsBlock::zonePackageEnd},
    {224, &SettingsBlock::monitorWindowLeft}, {228, &SettingsBlock::monitorWindowTop},
};

struct F64Field {
    size_t offset;
    // The pointer must name StoredDouble, the type of the member; the loops assign plain doubles
    // to it and compare it with them.
    StoredDouble SettingsBlock::*field;
};
constexpr F64Field kF64Fields[] = {
    {176, &SettingsBlock::hourlyPackagePrice},
    {192, &SettingsBlock::zonePackagePrice},
    {9966, &SettingsBlock::gprsPriceSent},
    {9974, &SettingsBlock::gprsPriceReceived},
};

// A value of its own for the field at each offset.
uint32_t U32At(size_t offset) {
    // Offset 100 gives 0x5A000064. No two offsets share a value, so fields swapped in the image
    // show up, and the high byte is set so that a field cut to fewer bytes does too.
    return 0x5A000000u + static_cast<uint32_t>(offset);
}
int32_t I32At(size_t offset) {
    // Offset 156 gives -1156. Negative values prove that the sign survives.
    return -1000 - static_cast<int32_t>(offset);
}
double F64At(size_t offset) {
    // A quarter has an exact binary form, so the tests can compare with EXPECT_EQ and need no
    // tolerance: offset 176 gives 176.25.
    return static_cast<double>(offset) + 0.25;
}

// Reads up to the first zero byte, so the text at the offset must be terminated within the image.
std::string TextAt(const SettingsImage& image, size_t offset) {
    return reinterpret_cast<const char*>(image.data() + offset);
}

TEST(SettingsImage, EveryFieldIsWrittenAtItsByteOffset) {
    // The last field starts at 10034 and takes four bytes, which gives 10038.
    static_assert(sizeof(SettingsImage) == 10038);
    SettingsBlock settings;
    for (const U32Field& f : kU32Fields)
        settings.*f.field = U32At(f.offset);
    for (const I32Field& f : kI32Fields)
        settings.*f.field = I32At(f.offset);
    for (const F64Field& f : kF64Fields)
        settings.*f.field = F64At(f.offset);
    SetFieldText(settings.optimalHangUpWav, "optimal.wav");
    SetFieldText(settings.newUnitWav, "unit.wav");
    SetFieldText(settings.limitEndWav, "limit.wav");
    // User numbers start at 1, and slot n lies at 3312 + 31 * (n - 1). The first, second and last
    // are enough to fix both the start and the step: 3312, 3343 and 3591.
    SetFieldText(settings.user(1).name, "Adam");
    SetFieldText(settings.user(2).name, "Basia");
    SetFieldText(settings.user(10).name, "Jan");
    for (size_t k = 0; k < kAutoStartCount; ++k) {
        AutoStartEntry& entry = settings.autoStartEntries[k];
        // The hundreds tell the field and the units tell the entry, so 203 can only be
        // runAtProgramStart of entry 3.
        entry.dontRun = 100 + static_cast<uint32_t>(k);
        entry.runAtProgramStart = 200 + static_cast<uint32_t>(k);
        entry.runAfterConnect = 300 + static_cast<uint32_t>(k);
        SetFieldText(entry.title, "Tytul " + std::to_string(k));
        SetFieldText(entry.path, "C:\\program" + std::to_string(k) + ".exe");
    }

    const SettingsImage image = SerializeSettings(settings);
    for (const U32Field& f : kU32Fields)
        EXPECT_EQ(ReadU32(image, f.offset), U32At(f.offset)) << "offset " << f.offset;
    for (const I32Field& f : kI32Fields)
        EXPECT_EQ(ReadI32(image, f.offset), I32At(f.offset)) << "offset " << f.offset;
    for (const F64Field& f : kF64Fields)
        EXPECT_EQ(ReadF64(image, f.offset), F64At(f.offset)) << "offset " << f.offset;
    // The sound names take 1024 bytes each, at 240, 1264 and 2288, and end at 3312 where the user
    // names begin. Ten slots of 31 bytes then reach 3622, the first AutoStart entry.
    EXPECT_EQ(TextAt(image, 240), "optimal.wav");
    EXPECT_EQ(TextAt(image, 1264), "unit.wav");
    EXPECT_EQ(TextAt(image, 2288), "limit.wav");
    EXPECT_EQ(TextAt(image, 3312), "Adam");
    EXPECT_EQ(TextAt(image, 3343), "Basia");
    EXPECT_EQ(TextAt(image, 3591), "Jan");
    // The six AutoStart entries at 3622, 4678, 5734, 6790, 7846 and 8902.
    const size_t entries[] = {3622, 4678, 5734, 6790, 7846, 8902};
    // Within an entry the three numbers stand at 0, 4 and 8, the title at 12 with 20 bytes, and
    // the path at 32 with the remaining 1024.
    for (size_t k = 0; k < kAutoStartCount; ++k) {
        SCOPED_TRACE(::testing::Message() << "entry " << k);
        EXPECT_EQ(ReadU32(image, entries[k]), 100 + k);
        EXPECT_EQ(ReadU32(image, entries[k] + 4), 200 + k);
        EXPECT_EQ(ReadU32(image, entries[k] + 8), 300 + k);
        EXPECT_EQ(TextAt(image, entries[k] + 12), "Tytul " + std::to_string(k));
        EXPECT_EQ(TextAt(image, entries[k] + 32), "C:\\program" + std::to_string(k) + ".exe");
    }
}

TEST(SettingsImage, EveryFieldIsReadFromItsByteOffset) {
    // The image is put together by hand and not by SerializeSettings, so the same wrong offset in
    // writing and reading could not cancel out. The zero fill also matters: it ends the texts
    // placed below and sets the fields left alone to zero.
    SettingsImage image{};
    for (const U32Field& f : kU32Fields)
        WriteU32(image, f.offset, U32At(f.offset));
    for (const I32Field& f : kI32Fields)
        WriteI32(image, f.offset, I32At(f.offset));
    for (const F64Field& f : kF64Fields)
        WriteF64(image, f.offset, F64At(f.offset));
    // Copies the letters without an ending zero and relies on the zeroed image to supply one.
    const auto put = [&](size_t offset, std::string_view text) {
        std::copy(text.begin(), text.end(), image.begin() + static_cast<ptrdiff_t>(offset));
    };
    put(240, "optimal.wav");
    put(2288, "limit.wav");
    put(3343, "Basia");
    put(3591, "Jan");
    // One byte is enough for the third number of the last entry: it is the lowest of four, and the
    // others are zero, so the field reads as 7.
    put(8902 + 8, "\x07");
    put(8902 + 12, "Ostatni");
    put(8902 + 32, "D:\\last.exe");

    const SettingsBlock settings = ParseSettings(image);
    for (const U32Field& f : kU32Fields)
        EXPECT_EQ(settings.*f.field, U32At(f.offset)) << "offset " << f.offset;
    for (const I32Field& f : kI32Fields)
        EXPECT_EQ(settings.*f.field, I32At(f.offset)) << "offset " << f.offset;
    for (const F64Field& f : kF64Fields)
        EXPECT_EQ(settings.*f.field, F64At(f.offset)) << "offset " << f.offset;
    EXPECT_EQ(FieldText(settings.optimalHangUpWav), "optimal.wav");
    // No text was put at 1264, so this name must come out empty, without picking up a neighbour's
    // letters.
    EXPECT_EQ(FieldText(settings.newUnitWav), "");
    EXPECT_EQ(FieldText(settings.limitEndWav), "limit.wav");
    EXPECT_EQ(FieldText(settings.user(1).name), "");
    EXPECT_EQ(FieldText(settings.user(2).name), "Basia");
    EXPECT_EQ(FieldText(settings.user(10).name), "Jan");
    const AutoStartEntry& last = settings.autoStartEntries[5];
    EXPECT_EQ(last.dontRun, 0u);
    EXPECT_EQ(last.runAtProgramStart, 0u);
    EXPECT_EQ(last.runAfterConnect, 7u);
    EXPECT_EQ(FieldText(last.title), "Ostatni");
    EXPECT_EQ(FieldText(last.path), "D:\\last.exe");
}

TEST(SettingsImage, EveryFieldRoundTripsThroughTheImage) {
    SettingsBlock settings;
    settings.negotiationSeconds = 90;
    settings.hourlyPackagePrice = 12.5;
    settings.monitorWindowLeft = -30;
    settings.listAllUsers = 1;
    // Reserved fields are carried through like the others, so a load and save does not wipe what
    // they hold.
    settings.reserved232 = 0xDEADBEEF;
    SetFieldText(settings.user(10).name, "Zażółć");
    SetFieldText(settings.autoStartEntries[5].path, "C:\\Program Files\\x.exe");
    settings.gprsPriceReceived = 0.1;
    const SettingsImage image = SerializeSettings(settings);
    // Compares whole blocks, so fields left at their defaults are covered along with the ones set
    // above.
    EXPECT_EQ(ParseSettings(image), settings);
    EXPECT_EQ(ReadU32(image, 10034), 1u);
    EXPECT_EQ(ReadI32(image, 224), -30);
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 3312 + 31 * 9), "Zażółć");
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 3622 + 1056 * 5 + 32),
                 "C:\\Program Files\\x.exe");
}

TEST(SettingsFile, SavedFileIsTheWholeImageAndLoadsBackByteForByte) {
    TempDir dir;
    SettingsImage arbitrary;
    // The bytes run 3, 10, 17 and so on, wrapping at 256: index 36 gives 255 and index 37 gives 6.
    // As 7 is odd, the pattern repeats only after 256 bytes, so a field shifted by less than that
    // is noticed. Texts without an ending zero arise too, and must come back unchanged.
    for (size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = static_cast<uint8_t>(i * 7 + 3);
    SettingsBlock settings = ParseSettings(arbitrary);
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings, DiskFiles()), 0);
    const auto bytes = ReadFileBytes(dir / "taryfon.cfg");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 10038u);
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), arbitrary.begin()));

    SettingsBlock loaded;
    ASSERT_EQ(LoadSettings(dir / "taryfon.cfg", loaded, DiskFiles()), 0);
    EXPECT_EQ(SerializeSettings(loaded), arbitrary);
}

// A damaged or hand-edited file may hold any bits in an f64 field; the 32-bit build would
// quiet a signalling NaN that passed through its floating-point unit.
TEST(SettingsFile, OddDoublePatternsLoadAndSaveBackUnchanged) {
    const uint64_t patterns[] = {
        0x7FF0000000000001, // signalling NaN, smallest payload
        0x7FF7FFFFFFFFFFFF, // signalling NaN, largest payload
        0xFFF4000000000000, // negative signalling NaN
        0x7FF8DEADBEEF0001, // quiet NaN with a payload
        0x8000000000000000, // -0.0
        0x0000000000000001, // smallest subnormal
        0xFFF0000000000000, // -infinity
    };
    const size_t doubleOffsets[] = {176, 192, 9966, 9974};
    TempDir dir;
    for (uint64_t pattern : patterns) {
        // Each round starts from the default image, so only the four doubles differ from a normal
        // file.
        SettingsImage image = SerializeSettings(SettingsBlock{});
        for (size_t offset : doubleOffsets)
            WriteU64(image, offset, pattern);
        ASSERT_EQ(WriteFileDirect(dir / "damaged.cfg", image), 0);

        SettingsBlock loaded;
        ASSERT_EQ(LoadSettings(dir / "damaged.cfg", loaded, DiskFiles()), 0);
        const SettingsBlock copy = loaded; // the program passes the block around by value
        ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", copy, DiskFiles()), 0);
        const auto saved = ReadFileBytes(dir / "taryfon.cfg");
        ASSERT_TRUE(saved);
        // The size must be settled before the reads below: std::equal takes only the start of its
        // second range and would run past the image if the saved file were longer.
        ASSERT_EQ(saved->size(), image.size());
        // The patterns are compared as integers, because a NaN is not equal even to itself and
        // -0.0 equals 0.0, so comparing doubles would prove nothing.
        for (size_t offset : doubleOffsets)
            EXPECT_EQ(ReadU64(*saved, offset), pattern)
                << std::hex << pattern << " at " << std::dec << offset;
        EXPECT_TRUE(std::equal(saved->begin(), saved->end(), image.begin()));
    }
}

TEST(SettingsFile, ShortAndLongFilesAndAMissingOne) {
    TempDir dir;
    SettingsBlock settings;
    // A value that is not the default, to show that a failed load leaves the caller's block as it
    // was.
    settings.negotiationSeconds = 77;
    EXPECT_EQ(LoadSettings(dir / "missing.cfg", settings, DiskFiles()), -1);
    EXPECT_EQ(settings.negotiationSeconds, 77u);

    // 240 bytes end exactly where the first text begins, so the file supplies the numbers before
    // it and nothing after.
    std::vector<uint8_t> shortFile(240, 0);
    shortFile[0] = 5;
    ASSERT_EQ(WriteFileDirect(dir / "short.cfg", shortFile), 0);
    SettingsBlock loaded;
    ASSERT_EQ(LoadSettings(dir / "short.cfg", loaded, DiskFiles()), 0);
    // The expected block is the default image with the file's bytes laid over its front: what a
    // short file lacks keeps its default.
    SettingsBlock expected = ParseSettings([&] {
        SettingsImage image = SerializeSettings(SettingsBlock{});
        std::copy(shortFile.begin(), shortFile.end(), image.begin());
        return image;
    }());
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.negotiationSeconds, 5u);
    // monitorOnTop defaults to 1 but lies at offset 40, inside the file, so the zero there wins.
    // gprsBlockKB at 9962 lies beyond the file and keeps 100.
    EXPECT_EQ(loaded.monitorOnTop, 0u);
    EXPECT_EQ(loaded.gprsBlockKB, 100u);
    EXPECT_EQ(FieldText(loaded.autoStartEntries[0].title), "AutoStart");

    // Bytes past 10038 are ignored. The last field takes its four bytes from 10034 on, each 0x01.
    std::vector<uint8_t> longFile(12000, 0x01);
    ASSERT_EQ(WriteFileDirect(dir / "long.cfg", longFile), 0);
    ASSERT_EQ(LoadSettings(dir / "long.cfg", loaded, DiskFiles()), 0);
    EXPECT_EQ(loaded.listAllUsers, 0x01010101u);
}

TEST(SettingsFile, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", SettingsBlock{}, DiskFiles()), 0);
    // Index 0 makes the very first file operation of the save fail.
    testing::FaultyFiles failing(testing::FaultyFiles::Fault::Fail, 0);
    SettingsBlock changed;
    changed.vatPercent = 22;
    EXPECT_EQ(SaveSettings(dir / "taryfon.cfg", changed, failing), -1);
    EXPECT_EQ(testing::TemporaryFilesIn(dir.path()), 0u);
    SettingsBlock loaded;
    // The block starts with the default 7, which would pass the last check even if nothing were
    // read. Setting 1 first makes the 7 prove that the old file was loaded.
    loaded.vatPercent = 1;
    ASSERT_EQ(LoadSettings(dir / "taryfon.cfg", loaded, DiskFiles()), 0);
    EXPECT_EQ(loaded.vatPercent, 7u);
}

TEST(UserSlots, DeletedSlotIsFreeButKeepsTheTail) {
    SettingsBlock settings;
    SetFieldText(settings.user(3).name, "Krzysztof");
    EXPECT_FALSE(settings.user(3).isFree());
    DeleteUser(settings, 3);
    EXPECT_TRUE(settings.user(3).isFree());
    EXPECT_EQ(FieldText(settings.user(3).name), "");
    const SettingsImage image = SerializeSettings(settings);
    // Slot 3 starts at 3312 + 2 * 31 = 3374. Deletion zeroes its first four bytes, "Krzy", so the
    // rest of the name still stands four bytes in.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 3312 + 62 + 4)), "sztof");
}

TEST(UserSlots, DeletingAUserClearsTheFirstFourBytesOfItsSlotOnly) {
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"; // 30 letters and the zero
    SettingsBlock settings;
    for (int number = 1; number <= 10; ++number)
        SetFieldText(settings.user(number).name, name);
    DeleteUser(settings, 3);
    const SettingsImage image = SerializeSettings(settings);
    // Slot 3 is bytes 3374..3404 of the image; slots 2 and 4 stand on either side of it.
    const std::string whole = name + '\0';
    // Four zeros and the 27 bytes from "E" on, ending zero included, make up the 31 bytes of the
    // slot.
    const std::string deleted = std::string(4, '\0') + whole.substr(4);
    // Takes a fixed 31 bytes, zeros included; reading as a C string would stop at once in a
    // deleted slot and hide the bytes behind it.
    const auto slotAt = [&](size_t offset) {
        return std::string(reinterpret_cast<const char*>(image.data() + offset), 31);
    };
    EXPECT_EQ(slotAt(3343), whole);
    EXPECT_EQ(slotAt(3374), deleted);
    EXPECT_EQ(slotAt(3405), whole);
    EXPECT_EQ(slotAt(3312), whole);
    EXPECT_EQ(slotAt(3591), whole);

    // slotAt still reads the image made earlier, so the effect of this second deletion is looked
    // up in the block itself.
    DeleteUser(settings, 10);
    EXPECT_EQ(slotAt(3591), whole) << "the image taken before is a copy";
    EXPECT_EQ(std::string(settings.user(10).name.data(), 31), deleted);
    EXPECT_EQ(std::string(settings.user(9).name.data(), 31), whole);
}

TEST(UserSlots, TextsAreCutToTheirArrays) {
    SettingsBlock settings;
    // The array has 31 bytes and one is kept for the ending zero, so 30 of the 40 letters remain.
    SetFieldText(settings.user(1).name, std::string(40, 'x'));
    EXPECT_EQ(FieldText(settings.user(1).name), std::string(30, 'x'));
    // These 17 letters fit the 20 bytes of the title, so nothing is cut here.
    SetFieldText(settings.autoStartEntries[0].title, "A very long title");
    EXPECT_EQ(FieldText(settings.autoStartEntries[0].title), "A very long title");
    // A field without its ending zero (from a damaged file) reads to its end, not beyond.
    settings.user(2).name.fill('y');
    EXPECT_EQ(FieldText(settings.user(2).name), std::string(31, 'y'));
}

} // namespace
} // namespace taryfon
