#pragma once
// The number texts of the program: durations, dates, decimals, money, volumes, speeds, and
// the two parsers that read typed numbers back. Every text is CP1250 bytes; the output is
// ASCII digits and punctuation, and the only other byte is the "ł" of " zł". Nothing here
// depends on the locale: decimals use a point, a whole amount gets ",00" with a comma.

#include "core/record.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace taryfon {

// Decimal digits without leading zeros; "0" for 0.
std::string FormatUnsigned(uint32_t value);
// HH:MM:SS; the hours have at least two digits and no upper bound ("993:55:24").
std::string FormatDuration(uint32_t seconds);
// DD.MM.YYYY.
std::string FormatDate(PackedDate date);
// FormatUnsigned followed by " bps".
std::string FormatSpeed(uint32_t bitsPerSecond);

// The decimal text of a double with a point: whole values below 10^16 as plain digits,
// others with 17 significant digits (16 below 1) and trailing zeros removed, and values
// outside 10^-15..10^17 in the form 1.234568e+020. 1.235 gives "1.2350000000000001".
std::string FormatDecimal(double value);
// Cuts a decimal text in place to two digits after its first point or comma, padding with
// "0"; a text without a separator gets ",00". "0.3103" -> "0.31", "2.5" -> "2.50", "7" -> "7,00".
void FixTwoDecimals(std::string& text);
// True when the third character after the first point or comma is a digit 5..9.
bool NeedsRoundingUp(std::string_view text);

// The one rounding of money to grosze: the exact value of the double is rounded half up at
// its third decimal (0.125 -> "0.13", 1.19 -> "1.19", 2.675 -> "2.67" because its double is
// 2.67499...), then laid out as FixTwoDecimals does: a point, or ",00" when the value is a
// whole number ("7,00"). Negative amounts round their magnitude and keep the sign.
std::string RoundedMoneyText(double amount);
// The same rounding as a value: the nearest double of the rounded amount.
double RoundMoney(double amount);
// The shortest decimal that reads back as the same double, cut to two decimals without
// rounding: 10.2 -> "10.20", 12.34 -> "12.34", 10.0 -> "10,00", 0.0098 -> "0.00".
std::string CutTwoDecimals(double value);
// The same text into the caller's buffer, for the one-second tick, which allocates nothing; a
// text longer than the buffer is cut at its end.
std::string_view CutTwoDecimals(double value, std::span<char> buffer);

// RoundedMoneyText followed by " zł". The amount itself is not changed: sums add the
// amounts, and a total is rounded once, when it is shown.
std::string FormatMoney(double amount);

// "----" for 0 kB; "N kB" below 1024 kB; otherwise megabytes rounded as money and " MB"
// (1536 -> "1.50 MB", 2048 -> "2,00 MB", 1025 -> "1.00 MB").
std::string FormatVolume(uint32_t kilobytes);

// Reads at most 10 characters up to the end or a NUL byte; each adds c - '0' to ten times
// the value (modulo 2^32) without checking that it is a digit.
uint32_t ParseUnsigned(std::string_view text);
// A number field's text as an unsigned decimal number: blanks around it are ignored, a
// text that is not all digits gives 0, and a number past 2^32 - 1 stops there.
uint32_t ParseFieldNumber(std::string_view text);
// Digits only, at most 2^32 - 1: the number, or nothing for any other text (an empty one too).
std::optional<uint32_t> ParseDigits(std::string_view text);
// The whole part before the first "," or "." and the one or two digits after it ("5,5" is
// 5.50); the result is the nearest double of whole + fraction / 100 ("13,08" -> 13.08).
double ParseMoney(std::string_view text);
// Byte-for-byte equality of two texts up to and including their ending NUL.
bool TextEquals(std::string_view a, std::string_view b);

} // namespace taryfon
