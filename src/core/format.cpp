/*
 * Turns numbers into display text and typed text back into numbers, without using the locale.
 * Money goes through one rounding step that splits an amount into whole units and grosze; the text
 * and the value forms both build on it, so they agree. Other decimals are laid out from the digits
 * std::to_chars yields, while the cutting functions shorten text without rounding. The parsers
 * differ in how they treat characters that are not digits: one computes on regardless, the others
 * reject the text.
 */
#include "core/format.h"

#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace taryfon {

namespace {

// Writes only the last two decimal digits, so 7 gives "07" and 123 would give "23".
void AppendTwoDigits(std::string& out, uint32_t value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

std::string ToChars(double value, std::chars_format format, int precision) {
    // The largest double has 309 digits before the point, so 400 characters suffice for the
    // formats and precisions used here.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

std::string ToCharsShortest(double value, std::chars_format format) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

std::string WholeDigits(double magnitude) {
    return ToChars(magnitude, std::chars_format::fixed, 0);
}

void TrimTrailingZeros(std::string& text) {
    // Without a point the zeros belong to the number itself, and "100" must not become "1".
    if (text.find('.') == std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
}

// 1.234568e+020: six decimals and a three-digit exponent.
std::string ScientificText(double magnitude) {
    std::string text = ToChars(magnitude, std::chars_format::scientific, 6);
    const size_t e = text.find('e');
    // Skips the "e" and the sign. to_chars writes at least two exponent digits, so "20" becomes
    // "020" and "308" stays.
    std::string exponent = text.substr(e + 2);
    while (exponent.size() < 3)
        exponent.insert(exponent.begin(), '0');
    return text.substr(0, e + 2) + exponent;
}

// The value's significant digits laid out around a point; the exponent is that of the
// first digit after rounding. Returns false when the exponent needs the scientific form.
bool PositionalText(double magnitude, std::string& out) {
    const int precision = magnitude >= 1.0 ? 16 : 15;
    const std::string text = ToChars(magnitude, std::chars_format::scientific, precision);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Joins the digit before the point with those between the point and the "e". 1234.5 has
    // exponent 3 and digits "12345000...", so the first four go before the point and trimming
    // leaves "1234.5".
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    if (exponent >= 0 && exponent <= 16) {
        out = digits.substr(0, static_cast<size_t>(exponent) + 1);
        if (digits.size() > static_cast<size_t>(exponent) + 1)
            out.append(1, '.').append(digits, static_cast<size_t>(exponent) + 1);
    } else if (exponent >= -15 && exponent <= -1) {
        // The zeros between the point and the first digit number one less than the exponent's
        // size: 0.00125 has exponent -3, so two zeros precede "125".
        out.assign("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    } else {
        return false;
    }
    TrimTrailingZeros(out);
    return true;
}

// The grosze of a fraction below 1, half up by its exact value: fma computes 100 * x - c
// with a single rounding, which keeps the sign of the exact difference.
uint32_t RoundFractionHalfUp(double fraction) {
    // The product is itself rounded and may land on the wrong side of a whole number, so the two
    // fma tests move the floor to the exact one.
    double grosze = std::floor(fraction * 100.0);
    if (std::fma(fraction, 100.0, -grosze) < 0.0)
        grosze -= 1.0;
    else if (std::fma(fraction, 100.0, -(grosze + 1.0)) >= 0.0)
        grosze += 1.0;
    // The exact half decides: 0.125 is exactly 12.5 grosze and gives 13, while 0.999 gives 100,
    // which RoundAmount carries over.
    if (std::fma(fraction, 100.0, -(grosze + 0.5)) >= 0.0)
        grosze += 1.0;
    return static_cast<uint32_t>(grosze);
}

// A finite amount rounded half up at its third decimal, by its exact value.
struct RoundedAmount {
    bool negative = false;
    double whole = 0.0;  // a whole number
    uint32_t grosze = 0; // 0..99
    // Tells whether the amount was whole before rounding, which selects ",00" instead of a point
    // and two digits.
    bool wasWhole = false;
};

// The amount must be finite; both callers check that first. The sign is kept apart, so -1.25 and
// 1.25 round to the same magnitude.
RoundedAmount RoundAmount(double amount) {
    RoundedAmount rounded;
    const double magnitude = std::fabs(amount);
    rounded.negative = amount < 0.0;
    rounded.whole = std::floor(magnitude);
    rounded.wasWhole = magnitude == rounded.whole;
    if (rounded.wasWhole)
        return rounded;
    // Taking the whole part off a double is exact, so nothing is lost before the rounding.
    rounded.grosze = RoundFractionHalfUp(magnitude - rounded.whole);
    // 7.999 arrives as 7 and 100 grosze and becomes 8 and 0. `wasWhole` stays false, so its text
    // is "8.00", not "8,00".
    if (rounded.grosze == 100) {
        rounded.whole += 1.0;
        rounded.grosze = 0;
    }
    return rounded;
}

size_t SeparatorPosition(std::string_view text) {
    return text.find_first_of(".,");
}

} // namespace

std::string FormatUnsigned(uint32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatDuration(uint32_t seconds) {
    const uint32_t hours = seconds / 3600;
    const uint32_t rest = seconds % 3600;
    std::string text;
    if (hours < 10)
        text += '0';
    // Hours are not wrapped at 24. 7384 seconds are 2 hours with 184 left, giving "02:03:04".
    text += FormatUnsigned(hours);
    text += ':';
    AppendTwoDigits(text, rest / 60);
    text += ':';
    AppendTwoDigits(text, rest % 60);
    return text;
}

std::string FormatDate(PackedDate date) {
    std::string text;
    AppendTwoDigits(text, static_cast<uint32_t>(PackedDay(date)));
    text += '.';
    AppendTwoDigits(text, static_cast<uint32_t>(PackedMonth(date)));
    text += '.';
    text += FormatUnsigned(static_cast<uint32_t>(PackedYear(date)));
    return text;
}

std::string FormatSpeed(uint32_t bitsPerSecond) {
    return FormatUnsigned(bitsPerSecond) + " bps";
}

std::string FormatDecimal(double value) {
    // Catches negative zero as well, which compares equal to 0 and so gets no sign.
    if (value == 0.0)
        return "0";
    if (!std::isfinite(value))
        return ToCharsShortest(value, std::chars_format::general);
    if (value < 0.0)
        return std::string(1, '-').append(FormatDecimal(-value));
    // Whole values below 10^16 skip the digit layout. Larger ones reach PositionalText, which
    // still writes exponent 16 in full.
    if (value < 1e16 && value == std::floor(value))
        return WholeDigits(value);
    std::string text;
    if (PositionalText(value, text))
        return text;
    return ScientificText(value);
}

void FixTwoDecimals(std::string& text) {
    const size_t separator = SeparatorPosition(text);
    if (separator == std::string::npos) {
        text += ",00";
        return;
    }
    // One resize both cuts and pads, since the text must end two characters after the separator.
    text.resize(separator + 3, '0');
}

bool NeedsRoundingUp(std::string_view text) {
    const size_t separator = SeparatorPosition(text);
    // Position separator + 3 has to exist before it is read. Only that digit counts, so "1.2349"
    // gives false.
    if (separator == std::string_view::npos || text.size() < separator + 4)
        return false;
    const char third = text[separator + 3];
    return third >= '5' && third <= '9';
}

std::string RoundedMoneyText(double amount) {
    if (!std::isfinite(amount))
        return ToCharsShortest(amount, std::chars_format::general);
    const RoundedAmount rounded = RoundAmount(amount);
    // An amount that rounds to zero shows no minus: -0.004 gives "0.00".
    const bool showsSign = rounded.negative && (rounded.whole != 0.0 || rounded.grosze != 0);
    std::string text = showsSign ? "-" : "";
    text += WholeDigits(rounded.whole);
    if (rounded.wasWhole)
        return text + ",00";
    text += '.';
    AppendTwoDigits(text, rounded.grosze);
    return text;
}

double RoundMoney(double amount) {
    if (!std::isfinite(amount))
        return amount;
    const RoundedAmount rounded = RoundAmount(amount);
    // This sum stands only from 9.0e13 up, where neighbouring doubles are at least 1/64 apart,
    // coarser than one grosz.
    double value = rounded.whole + rounded.grosze / 100.0;
    // Below 2^53 grosze the count is exact, and one division gives the nearest double.
    if (rounded.whole < 9.0e13)
        value = (rounded.whole * 100.0 + rounded.grosze) / 100.0;
    return rounded.negative ? -value : value;
}

std::string_view CutTwoDecimals(double value, std::span<char> buffer) {
    char text[400];
    const bool finite = std::isfinite(value);
    const auto format = finite ? std::chars_format::fixed : std::chars_format::general;
    // Three characters are held back for the ",00" or the padding zeros added below.
    size_t length =
        static_cast<size_t>(std::to_chars(text, text + sizeof text - 3, value, format).ptr - text);
    const size_t separator = SeparatorPosition(std::string_view(text, length));
    // Texts such as "inf" have no separator either, so the test for a finite value keeps ",00" off
    // them.
    if (finite && separator == std::string_view::npos) {
        text[length++] = ',';
        text[length++] = '0';
        text[length++] = '0';
    } else if (finite) {
        // Pads "2.5" to "2.50"; for "12.3456" the loop does nothing and the next step cuts to
        // "12.34".
        while (length < separator + 3)
            text[length++] = '0';
        length = separator + 3;
    }
    length = std::min(length, buffer.size());
    std::copy(text, text + length, buffer.data());
    // The view points into the caller's buffer and is valid only as long as that is.
    return {buffer.data(), length};
}

std::string CutTwoDecimals(double value) {
    char buffer[400];
    return std::string(CutTwoDecimals(value, buffer));
}

std::string FormatMoney(double amount) {
    return RoundedMoneyText(amount) + MoneyUnit();
}

std::string FormatVolume(uint32_t kilobytes) {
    if (kilobytes == 0)
        return "----";
    if (kilobytes < 1024)
        return FormatUnsigned(kilobytes) + " kB";
    // Both parts are below 2^24, so float holds them exactly, and dividing by 1024 loses nothing
    // before the rounding.
    const double megabytes = static_cast<double>(static_cast<float>(kilobytes / 1024)) +
                             static_cast<double>(static_cast<float>(kilobytes % 1024)) / 1024.0;
    return RoundedMoneyText(megabytes) + " MB";
}

uint32_t ParseUnsigned(std::string_view text) {
    uint32_t value = 0;
    // A character that is not a digit still counts by its code: "12a" gives 12 * 10 + 49 = 169.
    // The cast to unsigned char keeps bytes above 127 from turning negative.
    for (size_t i = 0; i < text.size() && i < 10 && text[i] != '\0'; ++i)
        value = value * 10u + (static_cast<uint32_t>(static_cast<unsigned char>(text[i])) - '0');
    return value;
}

std::optional<uint32_t> ParseDigits(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Testing after each digit keeps a long text from overflowing the 64-bit value. 4294967295
        // passes and 4294967296 does not.
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

uint32_t ParseFieldNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        // The value is held at the limit but the loop goes on, so a later character that is not a
        // digit still makes the result 0.
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - '0'), UINT32_MAX);
    }
    return static_cast<uint32_t>(value);
}

double ParseMoney(std::string_view text) {
    // Cutting at the NUL first keeps a separator among leftover bytes behind it from being found.
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    const size_t separator = SeparatorPosition(text);
    const uint32_t whole = ParseUnsigned(text.substr(0, separator));
    uint32_t fraction = 0;
    if (separator != std::string_view::npos) {
        std::string digits(text.substr(separator + 1, 2));
        // A single digit means tenths: "5,5" becomes 50 grosze, where an unpadded 5 would give
        // 5.05. Digits after the second are dropped, and "5," gives 5.00.
        if (digits.size() == 1)
            digits += '0';
        fraction = ParseUnsigned(digits);
    }
    // One division of the exact number of grosze gives the nearest double of the amount.
    return (static_cast<double>(whole) * 100.0 + static_cast<double>(fraction)) / 100.0;
}

// Bytes behind the first NUL are ignored, so a fixed-size field equals the same text without
// padding.
bool TextEquals(std::string_view a, std::string_view b) {
    return a.substr(0, a.find('\0')) == b.substr(0, b.find('\0'));
}

} // namespace taryfon
