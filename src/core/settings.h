#pragma once
// The settings image: every setting of the program in one 10038-byte block, stored whole
// as "taryfon.cfg". The order of the fields below is the order of the file; texts are
// zero-ended CP1250 bytes in fixed arrays whose tails are kept as they are.

#include "core/file_io.h"

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace taryfon {

constexpr size_t kSettingsBytes = 10038;
constexpr size_t kUserSlotCount = 10;
constexpr size_t kUserNameBytes = 31;
constexpr size_t kAutoStartCount = 6;
constexpr size_t kPathBytes = 1024;
constexpr size_t kAutoStartTitleBytes = 20;

using SettingsImage = std::array<uint8_t, kSettingsBytes>;

template <size_t N> using TextField = std::array<char, N>;

// The text of a field up to its ending zero (or the whole array when there is none).
template <size_t N> std::string_view FieldText(const TextField<N>& field) {
    size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return {field.data(), length};
}

// Stores text cut to N - 1 bytes and its ending zero; the bytes after the zero stay.
template <size_t N> void SetFieldText(TextField<N>& field, std::string_view text) {
    const size_t length = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < length; ++i)
        field[i] = text[i];
    field[length] = '\0';
}

// An f64 field as the file holds it. Its 8 bytes are kept exactly as read until the program
// sets a value: passing the double through the 32-bit build's x87 unit would quiet a
// signalling NaN, so a damaged or hand-edited file would not save back to the same bytes.
class StoredDouble {
public:
    constexpr StoredDouble() = default;
    constexpr explicit StoredDouble(double value) : bits_(std::bit_cast<uint64_t>(value)) {}
    static constexpr StoredDouble FromBits(uint64_t bits) {
        StoredDouble stored;
        stored.bits_ = bits;
        return stored;
    }

    StoredDouble& operator=(double value) {
        bits_ = std::bit_cast<uint64_t>(value);
        return *this;
    }
    operator double() const { return std::bit_cast<double>(bits_); }
    constexpr uint64_t bits() const { return bits_; }

    // Equal bits, so a NaN equals itself and 0.0 differs from -0.0, as in the file.
    bool operator==(const StoredDouble&) const = default;

private:
    uint64_t bits_ = 0;
};

struct UserSlot {
    TextField<kUserNameBytes> name{};
    bool isFree() const { return name[0] == '\0'; }
    bool operator==(const UserSlot&) const = default;
};

struct AutoStartEntry {
    uint32_t dontRun = 1;
    uint32_t runAtProgramStart = 0;
    uint32_t runAfterConnect = 0;
    TextField<kAutoStartTitleBytes> title{'A', 'u', 't', 'o', 'S', 't', 'a', 'r', 't'};
    TextField<kPathBytes> path{};
    bool operator==(const AutoStartEntry&) const = default;
};

struct SettingsBlock {
    uint32_t negotiationSeconds = 20;
    uint32_t durationAdjustSeconds = 0;
    uint32_t hangUpLeadSeconds = 10;
    uint32_t runAtWindowsStart = 0;
    uint32_t openMonitorWindow = 0;
    uint32_t hideListAtStart = 0;
    uint32_t noExitConfirmation = 0;
    uint32_t optimalHangUpSignal = 0;
    uint32_t newUnitSignal = 0;
    uint32_t limitEndSignal = 0;
    uint32_t monitorOnTop = 1;
    uint32_t captionTime = 0;
    uint32_t hangUpAtLimit = 0;
    uint32_t limitInUnits = 1;
    uint32_t limitInMoney = 0;
    uint32_t transferIntervalSeconds = 1;
    uint32_t limitUnits = 1;
    uint32_t recalcOnMonthChange = 0;
    uint32_t recalcOnUserChange = 0;
    uint32_t showGrid = 1;
    uint32_t customMonthStart = 0;
    uint32_t monthStartDay = 1;
    uint32_t editAllConnectionData = 0;
    uint32_t autoDetectUser = 1;
    uint32_t flatUnitPrice = 29;
    uint32_t flatUnitSeconds = 180;
    uint32_t vatPercent = 7;
    uint32_t weekdayPeakUnitPrice = 29;
    uint32_t weekdayPeakUnitSeconds = 180;
    uint32_t weekdayOffPeakUnitPrice = 29;
    uint32_t weekdayOffPeakUnitSeconds = 360;
    uint32_t weekendUnitPrice = 29;
    uint32_t weekendUnitSeconds = 360;
    uint32_t weeklyChanges = 1;
    uint32_t weekdaysSelected = 1;
    uint32_t weekendSelected = 0;
    uint32_t dailyChanges = 1;
    uint32_t peakHoursSelected = 1;
    uint32_t otherHoursSelected = 0;
    int32_t peakStart = 28800;
    int32_t peakEnd = 64800;
    uint32_t flatRateOnly = 0;
    uint32_t hourlyPackage = 0;
    uint32_t hourlyPackageHours = 5;
    StoredDouble hourlyPackagePrice{13.08};
    uint32_t packageVatPercent = 7;
    uint32_t zonePackage = 0;
    StoredDouble zonePackagePrice{55.14};
    uint32_t reserved200 = 7;
    int32_t zonePackageStart = 0;
    int32_t zonePackageEnd = 21600;
    uint32_t zoneInsideSelected = 1;
    uint32_t zoneOutsideSelected = 0;
    uint32_t twoConnectionAlert = 0;
    int32_t monitorWindowLeft = 200;
    int32_t monitorWindowTop = 0;
    uint32_t reserved232 = 196;
    uint32_t reserved236 = 62;
    TextField<kPathBytes> optimalHangUpWav{};
    TextField<kPathBytes> newUnitWav{};
    TextField<kPathBytes> limitEndWav{};
    std::array<UserSlot, kUserSlotCount> userSlots{};
    std::array<AutoStartEntry, kAutoStartCount> autoStartEntries{};
    uint32_t gprs = 0;
    uint32_t gprsBlockKB = 100;
    StoredDouble gprsPriceSent{0.49};
    StoredDouble gprsPriceReceived{0.49};
    uint32_t subtractDurationAdjust = 0;
    uint32_t showEndTimeColumn = 0;
    uint32_t showDayNameColumn = 0;
    uint32_t showAuthTimeColumn = 0;
    uint32_t showCost1Column = 0;
    uint32_t showCost2Column = 0;
    uint32_t closeToTray = 0;
    uint32_t hideSpeedColumn = 0;
    uint32_t hideTransferColumn = 0;
    uint32_t hideCostColumn = 0;
    uint32_t includeNegotiationTime = 0;
    uint32_t hideIdColumn = 0;
    uint32_t hideUnitsColumn = 0;
    uint32_t listAllUsers = 0;

    // Slot n = 1..10 (Id 'A' + n - 1).
    UserSlot& user(int number) { return userSlots[static_cast<size_t>(number - 1)]; }
    const UserSlot& user(int number) const { return userSlots[static_cast<size_t>(number - 1)]; }

    bool operator==(const SettingsBlock&) const = default;
};

SettingsImage SerializeSettings(const SettingsBlock& settings);
SettingsBlock ParseSettings(const SettingsImage& image);

// Reads at most 10038 bytes over the image from offset 0; a shorter file leaves the fields
// behind its end as they were. Returns -1, with the image untouched, when it cannot be read.
int LoadSettings(const std::filesystem::path& path, SettingsBlock& settings, Files& files);
// Writes the whole image through a temporary file, so a failed write never leaves a
// truncated file behind. Returns -1 when the file could not be written.
int SaveSettings(const std::filesystem::path& path, const SettingsBlock& settings, Files& files);

// Overlays `bytes` (at most the image's size) onto the image from offset 0.
void ApplySettingsBytes(SettingsBlock& settings, const uint8_t* bytes, size_t size);

// Deleting a user clears the first four bytes of its slot and leaves the rest.
void DeleteUser(SettingsBlock& settings, int number);

constexpr const char* kSettingsFileName = "taryfon.cfg";

} // namespace taryfon
