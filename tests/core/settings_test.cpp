#include "core/settings.h"

#include "core/bytes.h"
#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::TempDir;

TEST(SettingsImage, DefaultImageHasEveryFieldAtItsOffset) {
    const SettingsImage image = SerializeSettings(SettingsBlock{});
    struct U32 {
        size_t offset;
        uint32_t value;
    };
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
    for (size_t k = 0; k < 6; ++k) {
        const char* title = reinterpret_cast<const char*>(image.data() + 3622 + 1056 * k + 12);
        EXPECT_STREQ(title, "AutoStart");
    }
    EXPECT_EQ(image[240], 0);
    EXPECT_EQ(image[3312], 0);
}

TEST(SettingsImage, EveryFieldRoundTripsThroughTheImage) {
    SettingsBlock settings;
    settings.negotiationSeconds = 90;
    settings.hourlyPackagePrice = 12.5;
    settings.monitorWindowLeft = -30;
    settings.listAllUsers = 1;
    settings.reserved232 = 0xDEADBEEF;
    SetFieldText(settings.user(10).name, "Zażółć");
    SetFieldText(settings.autoStartEntries[5].path, "C:\\Program Files\\x.exe");
    settings.gprsPriceReceived = 0.1;
    const SettingsImage image = SerializeSettings(settings);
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
    for (size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = static_cast<uint8_t>(i * 7 + 3);
    SettingsBlock settings = ParseSettings(arbitrary);
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings), 0);
    const auto bytes = ReadFileBytes(dir / "taryfon.cfg");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 10038u);
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), arbitrary.begin()));

    SettingsBlock loaded;
    ASSERT_EQ(LoadSettings(dir / "taryfon.cfg", loaded), 0);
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
        SettingsImage image = SerializeSettings(SettingsBlock{});
        for (size_t offset : doubleOffsets)
            WriteU64(image, offset, pattern);
        ASSERT_EQ(WriteFileDirect(dir / "damaged.cfg", image), 0);

        SettingsBlock loaded;
        ASSERT_EQ(LoadSettings(dir / "damaged.cfg", loaded), 0);
        const SettingsBlock copy = loaded; // the program passes the block around by value
        ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", copy), 0);
        const auto saved = ReadFileBytes(dir / "taryfon.cfg");
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->size(), image.size());
        for (size_t offset : doubleOffsets)
            EXPECT_EQ(ReadU64(*saved, offset), pattern)
                << std::hex << pattern << " at " << std::dec << offset;
        EXPECT_TRUE(std::equal(saved->begin(), saved->end(), image.begin()));
    }
}

TEST(SettingsFile, ShortAndLongFilesAndAMissingOne) {
    TempDir dir;
    SettingsBlock settings;
    settings.negotiationSeconds = 77;
    EXPECT_EQ(LoadSettings(dir / "missing.cfg", settings), -1);
    EXPECT_EQ(settings.negotiationSeconds, 77u);

    std::vector<uint8_t> shortFile(240, 0);
    shortFile[0] = 5;
    ASSERT_EQ(WriteFileDirect(dir / "short.cfg", shortFile), 0);
    SettingsBlock loaded;
    ASSERT_EQ(LoadSettings(dir / "short.cfg", loaded), 0);
    SettingsBlock expected = ParseSettings([&] {
        SettingsImage image = SerializeSettings(SettingsBlock{});
        std::copy(shortFile.begin(), shortFile.end(), image.begin());
        return image;
    }());
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.negotiationSeconds, 5u);
    EXPECT_EQ(loaded.monitorOnTop, 0u);
    EXPECT_EQ(loaded.gprsBlockKB, 100u);
    EXPECT_EQ(FieldText(loaded.autoStartEntries[0].title), "AutoStart");

    std::vector<uint8_t> longFile(12000, 0x01);
    ASSERT_EQ(WriteFileDirect(dir / "long.cfg", longFile), 0);
    ASSERT_EQ(LoadSettings(dir / "long.cfg", loaded), 0);
    EXPECT_EQ(loaded.listAllUsers, 0x01010101u);
}

TEST(SettingsFile, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", SettingsBlock{}), 0);
    std::filesystem::create_directory(dir / "taryfon.cfg.tmp");
    SettingsBlock changed;
    changed.vatPercent = 22;
    EXPECT_EQ(SaveSettings(dir / "taryfon.cfg", changed), -1);
    SettingsBlock loaded;
    loaded.vatPercent = 1;
    ASSERT_EQ(LoadSettings(dir / "taryfon.cfg", loaded), 0);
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
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 3312 + 62 + 4)), "sztof");
}

TEST(UserSlots, TextsAreCutToTheirArrays) {
    SettingsBlock settings;
    SetFieldText(settings.user(1).name, std::string(40, 'x'));
    EXPECT_EQ(FieldText(settings.user(1).name), std::string(30, 'x'));
    SetFieldText(settings.autoStartEntries[0].title, "A very long title");
    EXPECT_EQ(FieldText(settings.autoStartEntries[0].title), "A very long title");
    // A field without its ending zero (from a damaged file) reads to its end, not beyond.
    settings.user(2).name.fill('y');
    EXPECT_EQ(FieldText(settings.user(2).name), std::string(31, 'y'));
}

} // namespace
} // namespace taryfon
