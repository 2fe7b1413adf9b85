/*
 * Pins the texts the program shows for numbers, durations, volumes and money, and the parsers that
 * read them. FormatDecimal is the base: its digits are checked by reading the text back as a
 * double, and FixTwoDecimals cuts such a text to two places. Money is rounded half up on the exact
 * value of the double, not on its printed text, and is compared with a reference that works on the
 * full decimal expansion. Random tests use fixed seeds, so a failure can be repeated.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace taryfon {
namespace {

// " zł" as the program stores it: "ł" is byte 0xB3 in code page 1250.
const std::string kZl = " z\xB3";

// Reads the whole text as the nearest double, whatever the locale. Trailing characters, or a text
// that is no number, leave the end pointer short and fail the test.
double ReadBack(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(FormatTexts, UnsignedDurationDateAndSpeed) {
    EXPECT_EQ(FormatUnsigned(0), "0");
    EXPECT_EQ(FormatUnsigned(4294967295u), "4294967295");

    // Hours are neither wrapped at 24 nor held to two digits: 3578124 s is 993 h (3574800 s), 55
    // min (3300 s) and 24 s.
    const struct {
        uint32_t seconds;
        const char* text;
    } durations[] = {
        {0, "00:00:00"},        {59, "00:00:59"},
        {3600, "01:00:00"},     {36000, "10:00:00"},
        {3578124, "993:55:24"}, {86399, "23:59:59"},
        {7261, "02:01:01"},     {4294967295u, "1193046:28:15"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;

    EXPECT_EQ(FormatDate(MakePackedDate(2004, 1, 5)), "05.01.2004");
    EXPECT_EQ(FormatDate(MakePackedDate(2003, 9, 26)), "26.09.2003");
    EXPECT_EQ(FormatSpeed(115200), "115200 bps");
    EXPECT_EQ(FormatSpeed(0), "0 bps");
}

TEST(FormatDecimal, Examples) {
    // The rows fit one rule: 17 significant digits from 1 up and 16 below 1, with trailing zeros
    // dropped, so 1.235 shows its inexact tail and 0.015 does not. From 1e17 up, and below 1e-15,
    // the form is scientific, with six decimals and a three-digit exponent. Negative zero loses
    // its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {25.0, "25"},
        {1.0, "1"},
        {1000.0, "1000"},
        {0.3103, "0.3103"},
        {2.5, "2.5"},
        {1.235, "1.2350000000000001"},
        {2.675, "2.6749999999999998"},
        {1.19, "1.1899999999999999"},
        {10.2, "10.199999999999999"},
        {99.99, "99.989999999999995"},
        {13.08, "13.08"},
        {123456.789, "123456.789"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.9999999999999999, "0.9999999999999999"},
        {0.015, "0.015"},
        {1.5e-5, "0.000015"},
        {1e-15, "0.000000000000001"},
        {-0.5, "-0.5"},
        {-1.235, "-1.2350000000000001"},
        {9999999999999998.0, "9999999999999998"},
        {1e16, "10000000000000000"},
        {12345678901234568.0, "12345678901234568"},
        {1e17, "1.000000e+017"},
        {1.23456789e20, "1.234568e+020"},
        {1e100, "1.000000e+100"},
        {1e-16, "1.000000e-016"},
        {1.5e-300, "1.500000e-300"},
        {-2.5e-20, "-2.500000e-020"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value), c.text) << c.text;
}

// Draws doubles of every magnitude the positional form covers, with random low bits.
double RandomPositional(std::mt19937_64& random) {
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // With a mantissa from 1 to 10 these exponents span about 1e-15 to 1e17, the range written
    // without an exponent.
    std::uniform_int_distribution<int> exponent(-15, 16);
    return mantissa(random) * std::pow(10.0, exponent(random));
}

// Counts the digits from the first one that is not zero, trailing zeros included: "0.015" has 2
// and "100" has 3. Digits of an exponent would be counted too, so it suits positional texts only.
size_t SignificantDigits(const std::string& text) {
    size_t count = 0;
    bool leading = true;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        if (c != '0')
            leading = false;
        if (!leading)
            ++count;
    }
    return count;
}

TEST(FormatDecimal, ValuesOfOneAndMoreReadBackAsTheSameDouble) {
    std::mt19937_64 random(20040105);
    for (int i = 0; i < 20000; ++i) {
        const double value = RandomPositional(random);
        // Values below 1 follow another digit rule and have a test of their own. The upper limit
        // guards against a product that rounds up to 1e17.
        if (value < 1.0 || value >= 1e17)
            continue;
        const std::string text = FormatDecimal(value);
        ASSERT_EQ(ReadBack(text), value) << text;
        EXPECT_LE(SignificantDigits(text), 17u) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        // Only a fraction may not end in zero; a whole number such as "1000" keeps its zeros.
        if (text.find('.') != std::string::npos) {
            EXPECT_NE(text.back(), '0') << text;
        }
    }
}

TEST(FormatDecimal, ValuesBelowOneKeepSixteenCorrectDigits) {
    std::mt19937_64 random(19062003);
    for (int i = 0; i < 20000; ++i) {
        const double value = RandomPositional(random);
        if (value >= 1.0)
            continue;
        const std::string text = FormatDecimal(value);
        ASSERT_EQ(text.rfind("0.", 0), 0u) << text;
        EXPECT_LE(SignificantDigits(text), 16u) << text;
        // Rounded once to 16 significant digits: within half a unit of the last one, and
        // the one rounding of reading it back.
        const double read = ReadBack(text);
        // The unit of the 16th significant digit. For 0.0314 the floor of the logarithm is -2, so
        // the unit is 1e-17.
        const double lastDigit = std::pow(10.0, std::floor(std::log10(value)) - 15);
        // The distance to the next double above, which allows for the rounding when the text is
        // read back. The factor with 1e-9 absorbs the small errors of pow and log10.
        const double ulp = std::nextafter(value, 2.0) - value;
        EXPECT_LE(std::fabs(read - value), 0.5 * lastDigit * (1 + 1e-9) + ulp) << text;
        // The printed value prints as itself.
        EXPECT_EQ(FormatDecimal(read), text);
    }
}

TEST(FormatDecimal, WholeValuesAndScientificFormReadBack) {
    std::mt19937_64 random(7);
    // The limit is above 2^53, so the cast may round the whole number. The comparison is with the
    // double that results, not with the integer drawn.
    std::uniform_int_distribution<uint64_t> whole(0, 9999999999999999ull);
    for (int i = 0; i < 5000; ++i) {
        const double value = static_cast<double>(whole(random));
        const std::string text = FormatDecimal(value);
        ASSERT_EQ(ReadBack(text), value) << text;
        EXPECT_EQ(text.find_first_of(".e"), std::string::npos) << text;
    }
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(17, 300);
    for (int i = 0; i < 5000; ++i) {
        // The sign of the exponent alternates, so both ends are covered: from about 1e17 up, and
        // below 1e-16.
        const double value = mantissa(random) * std::pow(10.0, (i % 2 ? 1 : -1) * exponent(random));
        const std::string text = FormatDecimal(value);
        // Eight characters for "d.dddddd" and five for "e+ddd" make 13. That holds because only
        // positive values are drawn.
        ASSERT_EQ(text.size(), 13u) << text;
        EXPECT_EQ(text[1], '.');
        EXPECT_EQ(text[8], 'e');
        // Six decimals are off by at most half of 1e-6, which weighs most when the mantissa is
        // close to 1.
        EXPECT_NEAR(ReadBack(text) / value, 1.0, 5e-7) << text;
    }
}

// Works on the text alone and never rounds. After a comma or a point it keeps two characters or
// pads with zeros; with no separator it adds ",00", even to an empty text. An exponent is cut off
// with the rest, so "1.234568e+020" becomes "1.23".
TEST(FixTwoDecimals, CutsPadsOrAddsCommaZeros) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"0.3103", "0.31"},        {"2.5", "2.50"}, {"7", "7,00"}, {"5,5", "5,50"},
        {"12,345", "12,34"},       {"1.", "1.00"},  {"0", "0,00"}, {"1.2350000000000001", "1.23"},
        {"1.234568e+020", "1.23"}, {"", ",00"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        FixTwoDecimals(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// True when that third character is 5 or more; later digits do not matter, and a text too short to
// have one gives false. "2.6749999999999998" has a 4 there and stays down.
TEST(NeedsRoundingUp, LooksAtTheThirdCharacterAfterTheSeparator) {
    const struct {
        const char* text;
        bool up;
    } cases[] = {
        {"1.235", true}, {"1.2349", false}, {"1.2350000000000001", true},
        {"0,005", true}, {"0.004", false},  {"1.23", false},
        {"7", false},    {"0.3103", false}, {"2.6749999999999998", false},
        {"9.999", true}, {"1.", false},     {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeedsRoundingUp(c.text), c.up) << c.text;
}

// The value the double really holds decides: 0.125 is exact and goes up to 0.13, while 0.145 is
// held slightly below and gives 0.14. The separator tells a whole amount from a rounded one,
// "7,00" for 7.0 but "7.00" for 6.999. A negative amount that rounds to zero loses its sign.
TEST(FormatMoney, RoundsTheExactValueHalfUpAtTheThirdDecimal) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0.3103, "0.31"},
        {1.235, "1.24"},
        {7.0, "7,00"},
        {0.004, "0.00"},
        {0.005, "0.01"},
        {2.675, "2.67"},
        {0.125, "0.13"},
        {1.19, "1.19"},
        {0.145, "0.14"},
        {-0.001, "0.00"},
        {1.2349, "1.23"},
        {0.0, "0,00"},
        {2.5, "2.50"},
        {6.999, "7.00"},
        {0.375, "0.38"},
        {2.625, "2.63"},
        {1e-20, "0.00"},
        {-1.235, "-1.24"},
        {1e20, "100000000000000000000,00"},
        {12.34, "12.34"},
        {0.995, "0.99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundedMoneyText(c.amount), c.text) << c.text;
        EXPECT_EQ(FormatMoney(c.amount), c.text + kZl) << c.text;
    }
}

TEST(FormatMoney, ARowOfExactlyOneNineteenReadsOneNineteen) {
    // Five units at 20 gr with 19 % VAT, as the tariff multiplies them.
    const double gross = 20 / 100.0 * (19 / 100.0 + 1.0) * 5;
    // Makes sure the product really falls just short of 1.19. Cutting this text would show 1.18;
    // the third decimal is 9, so rounding gives 1.19.
    ASSERT_EQ(FormatDecimal(gross), "1.1899999999999999");
    EXPECT_EQ(FormatMoney(gross), "1.19" + kZl);
}

TEST(FormatMoney, ReadsTheAmountByTheOneRoundingAndLeavesItAsItIs) {
    // 0.145 is held as 0.14499999999999999: its 16-digit text "0.145" must not round it up.
    const double amount = 0.145;
    EXPECT_EQ(FormatMoney(amount), "0.14" + kZl);
    EXPECT_EQ(amount, 0.145);
    // Two such rows sum to 0.29 exactly, and the total reads as its own amount.
    EXPECT_EQ(FormatMoney(amount + amount), "0.29" + kZl);
}

// Half-up rounding read off the exact decimal expansion of the double.
std::string ReferenceRounding(double amount) {
    // Whole amounts take a comma, as in the function under test. The cast needs the amount to fit
    // a long long; the samples go no higher than 1000000.
    if (amount == std::floor(amount))
        return std::to_string(static_cast<long long>(amount)) + ",00";
    // Every double ends within 1074 decimals, so 1100 decimals show its exact value with no
    // rounding. The buffer leaves room for the whole part and the point.
    char buffer[1200];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 1100).ptr;
    std::string exact(buffer, end);
    const size_t point = exact.find('.');
    long long grosze =
        std::stoll(exact.substr(0, point)) * 100 + std::stoll(exact.substr(point + 1, 2));
    // The third decimal of the exact expansion settles it. 1.235 is held as
    // 1.23500000000000009..., so the digit is 5 and 123 becomes 124.
    if (exact[point + 3] >= '5')
        ++grosze;
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%02lld", grosze / 100, grosze % 100);
    return text;
}

TEST(FormatMoney, AgreesWithTheExactExpansionNearEveryBoundary) {
    std::mt19937_64 random(2675);
    std::uniform_int_distribution<int64_t> grosze(0, 10000000);
    std::uniform_int_distribution<int64_t> eighths(0, 8000000);
    for (int i = 0; i < 20000; ++i) {
        // A point halfway between two amounts: 123 drawn gives 1.235, which the double may hold
        // slightly above or below.
        const double boundary = (static_cast<double>(grosze(random)) + 0.5) / 100.0;
        // The neighbours on both sides of the boundary must fall as their own exact values say.
        // Eighths are held exactly, so .125, .375, .625 and .875 are true ties and must go up.
        const double samples[] = {
            boundary,
            std::nextafter(boundary, 0.0),
            std::nextafter(boundary, 1e300),
            static_cast<double>(grosze(random)) / 100.0,
            static_cast<double>(eighths(random)) / 8.0,
        };
        for (double amount : samples)
            ASSERT_EQ(RoundedMoneyText(amount), ReferenceRounding(amount)) << FormatDecimal(amount);
    }
}

// The result is compared for exact equality, so it must be the very double that the two-decimal
// literal gives. 13.08 * 1.07 is about 13.9956 and rounds to 14.
TEST(RoundMoney, HalfUpAtTheThirdDecimalAsTheNearestDouble) {
    const struct {
        double amount;
        double rounded;
    } cases[] = {
        {1.2349, 1.23}, {1.235, 1.24},   {0.125, 0.13}, {2.675, 2.67},  {1.19, 1.19},
        {0.004, 0.0},   {0.005, 0.01},   {7.0, 7.0},    {0.3103, 0.31}, {15.9576, 15.96},
        {0.0, 0.0},     {99.995, 100.0}, {1.005, 1.0},  {0.285, 0.28},  {13.08 * 1.07, 14.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundMoney(c.amount), c.rounded) << FormatDecimal(c.amount);
    // A rounded amount stays put, so a total of one 1.24 zł row reads 1.24.
    EXPECT_EQ(RoundMoney(RoundMoney(1.235)), 1.24);
    // The rounded amount has to print without a tail just below it, since FixTwoDecimals cuts and
    // would turn 1.2399... into 1.23.
    std::string text = FormatDecimal(RoundMoney(1.235));
    FixTwoDecimals(text);
    EXPECT_EQ(text, "1.24");
}

TEST(CutTwoDecimals, CutsTheShortestTextWithoutRounding) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10.2, "10.20"},
        {52224 / 1024.0 / 5, "10.20"},
        {51200 / 1024.0 / 5, "10,00"},
        {12.34, "12.34"},
        {13.08, "13.08"},
        {7.0, "7,00"},
        {10 / 1024.0, "0.00"},
        {11 / 1024.0, "0.01"},
        {1.239, "1.23"},
        {0.3103, "0.31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutTwoDecimals(c.value), c.text) << c.text;
}

// Below 1024 the count is in kB, and zero is shown as dashes. Megabytes are rounded, not cut: 1034
// / 1024 is about 1.0098 and reads 1.01. The comma again marks a whole value, so 1024 gives "1,00
// MB" and 1025 gives "1.00 MB"; the largest count rounds up to 4194304 but keeps its point.
TEST(FormatVolume, KilobytesAndMegabytes) {
    const struct {
        uint32_t kilobytes;
        const char* text;
    } cases[] = {
        {0, "----"},       {1, "1 kB"},       {1023, "1023 kB"},
        {1024, "1,00 MB"}, {1025, "1.00 MB"}, {1536, "1.50 MB"},
        {2048, "2,00 MB"}, {1034, "1.01 MB"}, {4294967295u, "4194304.00 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatVolume(c.kilobytes), c.text) << c.kilobytes;
}

// Characters go through the digit arithmetic unchecked, so "1a" gives 10 + 49 = 59. Reading stops
// at a zero byte or after ten characters, and a value past 32 bits wraps, 4294967296 to 0. The
// literal with the zero is split because "\034" would be one octal escape, and its length is given
// because a plain literal would end at the zero.
TEST(ParseUnsigned, ReadsTenCharactersWithoutCheckingDigits) {
    const struct {
        std::string_view text;
        uint32_t value;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"007", 7},
        {"", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 0},
        {"12345678901", 1234567890},
        {"1a", 1 * 10 + ('a' - '0')},
        {std::string_view("12\0"
                          "34",
                          5),
         12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUnsigned(c.text), c.value) << c.text;
}

// Stricter than ParseUnsigned: blanks around the number are dropped, but any other character that
// is not a digit makes the result 0. Too large a number stops at 4294967295 instead of wrapping.
TEST(ParseFieldNumber, ReadsAWholeNumberOrGivesZero) {
    const struct {
        std::string_view text;
        uint32_t value;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"007", 7},
        {"", 0},
        {"  ", 0},
        {" 42 ", 42},
        {"1a", 0},
        {"a1", 0},
        {"-5", 0},
        {"4 2", 0},
        {"12,5", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"99999999999999999999", 4294967295u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFieldNumber(c.text), c.value) << c.text;
}

// Either separator is accepted, and one decimal counts as tens, so "5,5" is 5.50. A third decimal
// is cut, so "1.239" gives 1.23. A missing whole part or fraction counts as zero.
TEST(ParseMoney, WholeAndFractionAsTheNearestDouble) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"13,08", 13.08}, {"20", 20.0},     {"0.5", 0.5},    {"5,5", 5.5},
        {"0,49", 0.49},   {"12.34", 12.34}, {"1.24", 1.24},  {"15.96", 15.96},
        {"7,", 7.0},      {"55.14", 55.14}, {"1.239", 1.23}, {",05", 0.05},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoney(c.text), c.value) << c.text;

    std::mt19937 random(1308);
    std::uniform_int_distribution<uint32_t> whole(0, 999999);
    std::uniform_int_distribution<uint32_t> fraction(0, 99);
    for (int i = 0; i < 20000; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%u.%02u", whole(random), fraction(random));
        // Exact equality with the nearest double is required. Adding a separately rounded fraction
        // to the whole part rounds twice and can land on a neighbour.
        ASSERT_EQ(ParseMoney(text), ReadBack(text)) << text;
    }
}

TEST(TextEquals, ComparesUpToTheEndingZero) {
    EXPECT_FALSE(TextEquals("abc", "abcd"));
    EXPECT_FALSE(TextEquals("abcd", "abc"));
    EXPECT_TRUE(TextEquals("abc", "abc"));
    EXPECT_TRUE(TextEquals("", ""));
    EXPECT_FALSE(TextEquals("Abc", "abc"));
    // The view is seven characters long, but the zero after "abc" ends the text, so the "xyz"
    // behind it plays no part.
    EXPECT_TRUE(TextEquals(std::string_view("abc\0xyz", 7), "abc"));
}

} // namespace
} // namespace taryfon
