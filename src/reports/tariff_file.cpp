/*
 * Turns one tariff into name=value text and back, and copies tariff fields between settings. The
 * table kFields drives it: ApplyTariff, TariffText and ParseTariffText walk it, so a row added
 * there is copied, written and required at once. Saving runs from SaveTariffFile through
 * TariffText and ValueText to WriteFileReplacing; loading runs from ReadTariffFile through
 * ParseTariffText to StoreValue. What ValueText writes has to be what StoreValue accepts, so their
 * limits must change together.
 */
#include "reports/tariff_file.h"

#include "core/format.h"
#include "reports/texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace taryfon {
namespace {

// Chooses the branch in StoreValue, ValueText and ExpectedForm, so a new kind needs a case in all
// three.
enum class FieldKind {
    Flag,  // 0 or 1
    Whole, // a u32: grosze, seconds, percent, hours, kilobytes
    Time,  // a time of day, HH:MM
    Price, // złoty, a double of 0 or more
};

// One row of kFields. Exactly one member pointer is set in a row: `whole` for Flag and Whole,
// `time` for Time, `price` for Price. The switches on `kind` follow that pointer without a null
// check, so kind and pointer must agree.
struct TariffField {
    const char* name;
    FieldKind kind;
    uint32_t SettingsBlock::*whole = nullptr;
    int32_t SettingsBlock::*time = nullptr;
    StoredDouble SettingsBlock::*price = nullptr;
};

constexpr TariffField Flag(const char* name, uint32_t SettingsBlock::*member) {
    return {name, FieldKind::Flag, member};
}
constexpr TariffField Whole(const char* name, uint32_t SettingsBlock::*member) {
    return {name, FieldKind::Whole, member};
}
// The null fills the `whole` position, since the initialisers go by member order; reordering
// TariffField means changing these helpers too.
constexpr TariffField Time(const char* name, int32_t SettingsBlock::*member) {
    return {name, FieldKind::Time, nullptr, member};
}
constexpr TariffField Price(const char* name, StoredDouble SettingsBlock::*member) {
    return {name, FieldKind::Price, nullptr, nullptr, member};
}

using S = SettingsBlock;
// Every field of a tariff, in the order a saved file lists them.
constexpr std::array kFields = {
    Flag("flatRateOnly", &S::flatRateOnly),
    Whole("flatUnitPrice", &S::flatUnitPrice),
    Whole("flatUnitSeconds", &S::flatUnitSeconds),
    Whole("vatPercent", &S::vatPercent),
    Flag("weeklyChanges", &S::weeklyChanges),
    Flag("dailyChanges", &S::dailyChanges),
    Time("peakStart", &S::peakStart),
    Time("peakEnd", &S::peakEnd),
    Whole("weekdayPeakUnitPrice", &S::weekdayPeakUnitPrice),
    Whole("weekdayPeakUnitSeconds", &S::weekdayPeakUnitSeconds),
    Whole("weekdayOffPeakUnitPrice", &S::weekdayOffPeakUnitPrice),
    Whole("weekdayOffPeakUnitSeconds", &S::weekdayOffPeakUnitSeconds),
    Whole("weekendUnitPrice", &S::weekendUnitPrice),
    Whole("weekendUnitSeconds", &S::weekendUnitSeconds),
    Flag("hourlyPackage", &S::hourlyPackage),
    Whole("hourlyPackageHours", &S::hourlyPackageHours),
    Price("hourlyPackagePrice", &S::hourlyPackagePrice),
    Whole("packageVatPercent", &S::packageVatPercent),
    Flag("zonePackage", &S::zonePackage),
    Price("zonePackagePrice", &S::zonePackagePrice),
    Time("zonePackageStart", &S::zonePackageStart),
    Time("zonePackageEnd", &S::zonePackageEnd),
    Flag("gprs", &S::gprs),
    Whole("gprsBlockKB", &S::gprsBlockKB),
    Price("gprsPriceSent", &S::gprsPriceSent),
    Price("gprsPriceReceived", &S::gprsPriceReceived),
    Flag("includeNegotiationTime", &S::includeNegotiationTime),
};
constexpr const char* kNameField = "nazwa";
constexpr size_t kNameSlot = kFields.size(); // the index "nazwa" is counted under

// Strips spaces and tabs at both ends; blank text gives an empty view. The result points into
// `text` and lives no longer than its bytes.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Decodes each sequence: the lead byte gives the length and the top bits, and each following byte
// adds six more. For "ł", bytes C5 82, that is 5, then 5 * 64 + 2 = 0x142. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end of a sequence
        // cut short.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // The smallest code that needs each length, indexed by length. Overlong forms fall below
        // it: C0 80 decodes to 0, under 0x80. Surrogates and codes above 0x10FFFF are refused too.
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// One line of text without control characters.
bool IsNameText(std::string_view name) {
    // Without the cast, the bytes of a Polish letter would be negative where char is signed and
    // would count as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    // The parser trims values, so a name with outer blanks would not read back as it was written.
    return !Trimmed(name).empty() && Trimmed(name) == name && IsValidUtf8(name);
}

// Seconds since midnight from exactly five characters: "07:30" gives 7 * 3600 + 30 * 60 = 27000.
// "7:30" fails on its length and "24:00" on its hour.
std::optional<int32_t> ReadTime(std::string_view text) {
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    const std::optional<uint32_t> hours = ParseDigits(text.substr(0, 2));
    const std::optional<uint32_t> minutes = ParseDigits(text.substr(3, 2));
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return static_cast<int32_t>(*hours * 3600 + *minutes * 60);
}

// The check of the first character keeps out signs and the words "inf" and "nan", which from_chars
// would take. The whole text must be used up, so "13.08" reads but "13,08" stops at the comma and
// is refused. An exponent, as in "1e3", is accepted.
std::optional<double> ReadPrice(std::string_view text) {
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0)
        return std::nullopt;
    return value;
}

// The shortest text that reads back to exactly this double.
std::string PriceText(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out. It
    // may hold an exponent, which ReadPrice accepts.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The reverse of ReadTime, for 0 to 86399 only, which ValueText checks first. Tens and units are
// written apart to keep leading zeros: 27000 gives "07:30".
std::string TimeText(int32_t seconds) {
    const int32_t hours = seconds / 3600;
    const int32_t minutes = seconds % 3600 / 60;
    std::string text = std::to_string(hours / 10) + std::to_string(hours % 10) + ":";
    return text + std::to_string(minutes / 10) + std::to_string(minutes % 10);
}

std::string_view ExpectedForm(FieldKind kind) {
    switch (kind) {
    case FieldKind::Flag:
        return FlagFieldForm();
    case FieldKind::Whole:
        return WholeFieldForm();
    case FieldKind::Time:
        return TimeFieldForm();
    case FieldKind::Price:
        return PriceFieldForm();
    }
    return "";
}

// Stores the value of the field; false when it does not read or fit.
bool StoreValue(const TariffField& field, std::string_view value, SettingsBlock& settings) {
    // A field is written only after its value has been read, so a refused value leaves `settings`
    // as it was.
    switch (field.kind) {
    case FieldKind::Flag:
        if (value != "0" && value != "1")
            return false;
        settings.*field.whole = value == "1" ? 1 : 0;
        return true;
    case FieldKind::Whole:
        if (const std::optional<uint32_t> whole = ParseDigits(value)) {
            settings.*field.whole = *whole;
            return true;
        }
        return false;
    case FieldKind::Time:
        if (const std::optional<int32_t> time = ReadTime(value)) {
            settings.*field.time = *time;
            return true;
        }
        return false;
    case FieldKind::Price:
        if (const std::optional<double> price = ReadPrice(value)) {
            settings.*field.price = *price;
            return true;
        }
        return false;
    }
    return false;
}

// The value as a file writes it, or nothing when it has no such form.
std::optional<std::string> ValueText(const TariffField& field, const SettingsBlock& settings) {
    switch (field.kind) {
    case FieldKind::Flag:
        // The engine takes only 1 for on, so any other word prices as 0.
        return settings.*field.whole == 1 ? "1" : "0";
    case FieldKind::Whole:
        return std::to_string(settings.*field.whole);
    case FieldKind::Time: {
        const int32_t seconds = settings.*field.time;
        // TimeText drops odd seconds, so 27030 would come back as 27000, and 86400 would become
        // "24:00", which ReadTime refuses.
        if (seconds < 0 || seconds >= 86400 || seconds % 60 != 0)
            return std::nullopt;
        return TimeText(seconds);
    }
    case FieldKind::Price: {
        const double price = settings.*field.price;
        // signbit also catches -0.0, which `price < 0` would let through: it would be written as
        // "-0", and ReadPrice takes no sign.
        if (!std::isfinite(price) || std::signbit(price))
            return std::nullopt;
        return PriceText(price);
    }
    }
    return std::nullopt;
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

// Goes by the pointer that is set and not by `kind`. Words are copied as they are: a flag holding
// 2 stays 2, while ValueText would write it as 0.
void ApplyTariff(const SettingsBlock& tariff, SettingsBlock& settings) {
    for (const TariffField& field : kFields) {
        if (field.whole)
            settings.*field.whole = tariff.*field.whole;
        else if (field.time)
            settings.*field.time = tariff.*field.time;
        else
            settings.*field.price = tariff.*field.price;
    }
}

// Stops at the first field that has no written form and names it in `error`; on success `error` is
// left untouched.
std::optional<std::string> TariffText(std::string_view name, const SettingsBlock& settings,
                                      std::string& error) {
    if (!IsNameText(name)) {
        error = TariffNameNotOneLine();
        return std::nullopt;
    }
    std::string text = TariffFileHeading();
    text += std::string(kNameField) + "=" + std::string(name) + "\n";
    for (const TariffField& field : kFields) {
        const std::optional<std::string> value = ValueText(field, settings);
        if (!value) {
            error = FieldNotOfFormError(field.name, ExpectedForm(field.kind));
            return std::nullopt;
        }
        text += std::string(field.name) + "=" + *value + "\n";
    }
    return text;
}

std::optional<TariffFile> ParseTariffText(std::string_view text, const std::string& fileName,
                                          std::string& error) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first line, so its "#" or field name would
    // not be recognised.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    TariffFile tariff;
    // One slot for each row of kFields and a last one for "nazwa". Lines count from 1, which
    // leaves 0 free as the mark for a missing field.
    std::array<size_t, kFields.size() + 1> seenOnLine{}; // 0: not seen yet
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without LF takes all that remains, which ends the loop; otherwise the LF is
        // skipped with its line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Runs before comments are skipped, so a comment with broken bytes refuses the file as
        // well. Names and values quoted in later messages are therefore valid UTF-8.
        if (!IsValidUtf8(line)) {
            error = TariffLineError(fileName, lineNumber, NotUtf8Reason());
            return std::nullopt;
        }
        line = Trimmed(line);
        if (line.empty() || line.starts_with('#'))
            continue;
        // Only the first "=" splits the line, so a tariff name may hold others: "nazwa=A=B" gives
        // "A=B".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = TariffLineError(fileName, lineNumber, NoEqualsReason());
            return std::nullopt;
        }
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        size_t slot = 0;
        // Names match exactly, case included. Running off the end leaves kNameSlot, which stands
        // for "nazwa" or an unknown name; the next test tells them apart.
        while (slot < kFields.size() && name != kFields[slot].name)
            ++slot;
        if (slot == kFields.size() && name != kNameField) {
            error = TariffLineError(fileName, lineNumber, UnknownFieldReason(name));
            return std::nullopt;
        }
        if (seenOnLine[slot] != 0) {
            error =
                TariffLineError(fileName, lineNumber, RepeatedFieldReason(name, seenOnLine[slot]));
            return std::nullopt;
        }
        seenOnLine[slot] = lineNumber;
        if (slot == kNameSlot) {
            if (!IsNameText(value)) {
                error = TariffLineError(fileName, lineNumber, EmptyTariffNameReason());
                return std::nullopt;
            }
            tariff.name = std::string(value);
        } else if (!StoreValue(kFields[slot], value, tariff.fields)) {
            error = TariffLineError(fileName, lineNumber,
                                    BadValueReason(name, value, ExpectedForm(kFields[slot].kind)));
            return std::nullopt;
        }
    }
    // Reports the first gap in table order, with "nazwa" checked last.
    for (size_t slot = 0; slot <= kFields.size(); ++slot) {
        if (seenOnLine[slot] == 0) {
            const char* name = slot == kNameSlot ? kNameField : kFields[slot].name;
            // Reported at the file's last line, where the field would have had to come.
            error = TariffLineError(fileName, std::max<size_t>(lineNumber, 1),
                                    MissingFieldReason(name));
            return std::nullopt;
        }
    }
    return tariff;
}

std::optional<TariffFile> ReadTariffFile(const std::filesystem::path& path, std::string& error,
                                         Files& files) {
    const std::string fileName = Utf8Of(path.filename());
    const std::optional<std::vector<uint8_t>> bytes = files.Read(path);
    if (!bytes) {
        error = UnreadableFileError(fileName);
        return std::nullopt;
    }
    // A view into `bytes`, which outlives the parsing; the returned TariffFile holds its own copy
    // of the name.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return ParseTariffText(text, fileName, error);
}

int SaveTariffFile(const std::filesystem::path& path, std::string_view name,
                   const SettingsBlock& settings, std::string& error, Files& files) {
    // The whole text is built before the disk is touched, so a refused name or value leaves an
    // existing file alone.
    const std::optional<std::string> text = TariffText(name, settings, error);
    if (!text)
        return -1;
    const auto* data = reinterpret_cast<const uint8_t*>(text->data());
    if (WriteFileReplacing(path, {data, text->size()}, files) != 0) {
        error = CannotSaveError(Utf8Of(path));
        return -1;
    }
    return 0;
}

// Lowers only A to Z, so "Dom.TARYFA" passes whatever the locale. A bare ".taryfa" is refused:
// std::filesystem sees it as a stem without an extension.
bool IsTariffFileName(const std::filesystem::path& path) {
    std::string lower = Utf8Of(path.extension());
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower == kTariffFileExtension && !path.stem().empty();
}

// Only the last extension goes: "dom.nowa.taryfa" gives "dom.nowa".
std::string TariffNameOf(const std::filesystem::path& path) {
    return Utf8Of(path.stem());
}

} // namespace taryfon
