#include "core/cp1250.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

TEST(Cp1250, PolishLettersBothWays) {
    const std::string utf8 = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ zł";
    const std::string bytes = Utf8ToCp1250(utf8);
    EXPECT_EQ(bytes,
              "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF z\xB3");
    EXPECT_EQ(Cp1250ToUtf8(bytes), utf8);
    EXPECT_EQ(Cp1250ToUtf16(bytes), u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ zł");
    EXPECT_EQ(Utf16ToCp1250(u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ zł"), bytes);
}

TEST(Cp1250, WhatTheCodePageLacksBecomesAQuestionMark) {
    EXPECT_EQ(Utf8ToCp1250("a€b"), "a\x80"
                                   "b");
    EXPECT_EQ(Utf8ToCp1250("日本"), "??");
    EXPECT_EQ(Utf16ToCp1250(u"ñ"), "?");
    // A malformed sequence never reads past the text.
    EXPECT_EQ(Utf8ToCp1250("\xC5"), "?");
    EXPECT_EQ(Utf8ToCp1250("\xFF"
                           "a"),
              "?a");
    // Unused bytes of the code page survive a round trip through UTF-16.
    EXPECT_EQ(Utf16ToCp1250(Cp1250ToUtf16("\x81\x98")), "\x81\x98");
}

} // namespace
} // namespace taryfon
