/*
 * Turns the settings block into its file image and back, and loads and saves that image. One walk
 * over the fields, VisitSettings, serves both directions: ImageWriter and ImageReader are the
 * visitors, and each keeps a running offset, so the order of the visits alone decides where a
 * field lies. Loading lays the file's bytes over an image of the current settings and parses the
 * result, while saving serialises the whole block and replaces the file.
 */
#include "core/settings.h"

#include "core/bytes.h"
#include "core/file_io.h"

#include <algorithm>

namespace taryfon {
namespace {

// Calls `visit` on every stored field in file order; the reader and the writer share it.
template <class Entry, class Visitor> void VisitAutoStartEntry(Entry& entry, Visitor& visit) {
    visit(entry.dontRun);
    visit(entry.runAtProgramStart);
    visit(entry.runAfterConnect);
    visit(entry.title);
    visit(entry.path);
}

// Block is deduced as const when writing and as mutable when reading, so one list serves both.
// Inserting, removing or reordering a visit shifts the fields behind it in the file, and the
// widths must still add up to kSettingsBytes. The braced lists need pointers of one type, so they
// hold uint32_t fields; signed numbers, doubles and texts are visited on their own.
template <class Block, class Visitor> void VisitSettings(Block& s, Visitor& visit) {
    for (auto* field : {&s.negotiationSeconds,
                        &s.durationAdjustSeconds,
                        &s.hangUpLeadSeconds,
                        &s.runAtWindowsStart,
                        &s.openMonitorWindow,
                        &s.hideListAtStart,
                        &s.noExitConfirmation,
                        &s.optimalHangUpSignal,
                        &s.newUnitSignal,
                        &s.limitEndSignal,
                        &s.monitorOnTop,
                        &s.captionTime,
                        &s.hangUpAtLimit,
                        &s.limitInUnits,
                        &s.limitInMoney,
                        &s.transferIntervalSeconds,
                        &s.limitUnits,
                        &s.recalcOnMonthChange,
                        &s.recalcOnUserChange,
                        &s.showGrid,
                        &s.customMonthStart,
                        &s.monthStartDay,
                        &s.editAllConnectionData,
                        &s.autoDetectUser,
                        &s.flatUnitPrice,
                        &s.flatUnitSeconds,
                        &s.vatPercent,
                        &s.weekdayPeakUnitPrice,
                        &s.weekdayPeakUnitSeconds,
                        &s.weekdayOffPeakUnitPrice,
                        &s.weekdayOffPeakUnitSeconds,
                        &s.weekendUnitPrice,
                        &s.weekendUnitSeconds,
                        &s.weeklyChanges,
                        &s.weekdaysSelected,
                        &s.weekendSelected,
                        &s.dailyChanges,
                        &s.peakHoursSelected,
                        &s.otherHoursSelected})
        visit(*field);
    // The 39 four-byte fields above put this one at offset 156.
    visit(s.peakStart);
    visit(s.peakEnd);
    visit(s.flatRateOnly);
    visit(s.hourlyPackage);
    visit(s.hourlyPackageHours);
    visit(s.hourlyPackagePrice);
    visit(s.packageVatPercent);
    visit(s.zonePackage);
    visit(s.zonePackagePrice);
    visit(s.reserved200);
    visit(s.zonePackageStart);
    visit(s.zonePackageEnd);
    visit(s.zoneInsideSelected);
    visit(s.zoneOutsideSelected);
    visit(s.twoConnectionAlert);
    visit(s.monitorWindowLeft);
    visit(s.monitorWindowTop);
    visit(s.reserved232);
    visit(s.reserved236);
    visit(s.optimalHangUpWav);
    visit(s.newUnitWav);
    visit(s.limitEndWav);
    // The names begin at offset 3312, which is 240 bytes of numbers plus three paths of 1024. Ten
    // names of 31 bytes take 310 more.
    for (auto& slot : s.userSlots)
        visit(slot.name);
    for (auto& entry : s.autoStartEntries)
        VisitAutoStartEntry(entry, visit);
    // This field lies at offset 9958, which is no multiple of four: the image has no padding, so
    // the struct can't simply be copied over it in memory.
    visit(s.gprs);
    visit(s.gprsBlockKB);
    visit(s.gprsPriceSent);
    visit(s.gprsPriceReceived);
    for (auto* field :
         {&s.subtractDurationAdjust, &s.showEndTimeColumn, &s.showDayNameColumn,
          &s.showAuthTimeColumn, &s.showCost1Column, &s.showCost2Column, &s.closeToTray,
          &s.hideSpeedColumn, &s.hideTransferColumn, &s.hideCostColumn, &s.includeNegotiationTime,
          &s.hideIdColumn, &s.hideUnitsColumn, &s.listAllUsers})
        visit(*field);
}

// The overload is picked by the field's type, which also fixes its width in the image. The
// caller's buffer must outlive the writer, as the span doesn't own it.
struct ImageWriter {
    std::span<uint8_t> out;
    size_t offset = 0;
    void operator()(uint32_t value) { WriteU32(out, Advance(4), value); }
    void operator()(int32_t value) { WriteI32(out, Advance(4), value); }
    void operator()(StoredDouble value) { WriteU64(out, Advance(8), value.bits()); }
    template <size_t N> void operator()(const TextField<N>& text) {
        // The whole array is copied, including what lies behind the ending zero, so old tails
        // survive a load and a save.
        std::copy(text.begin(), text.end(), out.begin() + static_cast<ptrdiff_t>(Advance(N)));
    }
    // Returns the offset before the step, which is where the field being visited starts.
    size_t Advance(size_t width) {
        const size_t at = offset;
        offset += width;
        return at;
    }
};

// The mirror of ImageWriter. It takes the fields by reference, so each visit stores into the block
// being parsed, and its widths must match the writer's.
struct ImageReader {
    std::span<const uint8_t> in;
    size_t offset = 0;
    void operator()(uint32_t& value) { value = ReadU32(in, Advance(4)); }
    void operator()(int32_t& value) { value = ReadI32(in, Advance(4)); }
    void operator()(StoredDouble& value) {
        // The bits go in directly, without passing through a double, which keeps unusual NaN
        // patterns intact.
        value = StoredDouble::FromBits(ReadU64(in, Advance(8)));
    }
    template <size_t N> void operator()(TextField<N>& text) {
        const size_t at = Advance(N);
        std::copy_n(in.begin() + static_cast<ptrdiff_t>(at), N, text.begin());
    }
    size_t Advance(size_t width) {
        const size_t at = offset;
        offset += width;
        return at;
    }
};

} // namespace

SettingsImage SerializeSettings(const SettingsBlock& settings) {
    SettingsImage image{};
    ImageWriter writer{image};
    VisitSettings(settings, writer);
    return image;
}

SettingsBlock ParseSettings(const SettingsImage& image) {
    SettingsBlock settings;
    ImageReader reader{image};
    VisitSettings(settings, reader);
    return settings;
}

void ApplySettingsBytes(SettingsBlock& settings, const uint8_t* bytes, size_t size) {
    // The current settings fill the image first, so a short input changes its leading part alone.
    // With 240 bytes, the numbers up to reserved236 are replaced and the sound paths and
    // everything behind them stay.
    SettingsImage image = SerializeSettings(settings);
    std::copy_n(bytes, std::min(size, image.size()), image.begin());
    settings = ParseSettings(image);
}

int LoadSettings(const std::filesystem::path& path, SettingsBlock& settings, Files& files) {
    const auto bytes = files.Read(path);
    if (!bytes)
        return -1;
    ApplySettingsBytes(settings, bytes->data(), bytes->size());
    return 0;
}

int SaveSettings(const std::filesystem::path& path, const SettingsBlock& settings, Files& files) {
    const SettingsImage image = SerializeSettings(settings);
    return WriteFileReplacing(path, image, files);
}

// A zero first byte is what makes isFree() true. Of a name "ABCDEF", the bytes "EF" remain in the
// slot until a longer name covers them. The number must be 1 to 10, since user() turns it straight
// into an index.
void DeleteUser(SettingsBlock& settings, int number) {
    auto& name = settings.user(number).name;
    std::fill_n(name.begin(), 4, '\0');
}

} // namespace taryfon
