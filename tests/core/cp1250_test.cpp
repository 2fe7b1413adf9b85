/*
 * Checks the conversions between code page 1250 bytes and the two Unicode forms, UTF-8 and UTF-16,
 * in both directions. A table of byte, UTF-16 unit and UTF-8 text drives the character by
 * character checks, so one row exercises four functions. Further tests move a letter through a
 * long text to catch errors at word borders, and feed in text the code page cannot hold. There the
 * ordinary conversions put a question mark, while ExactCp1250 gives no value at all.
 */
#include "core/cp1250.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

TEST(Cp1250, PolishLettersBothWays) {
    const std::string utf8 = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ zł";
    const std::string bytes = Utf8ToCp1250(utf8);
    // The expected bytes are spelled as hex escapes, so a wrong mapping cannot hide behind the
    // same literal being used on both sides.
    EXPECT_EQ(bytes,
              "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF z\xB3");
    EXPECT_EQ(Cp1250ToUtf8(bytes), utf8);
    EXPECT_EQ(Cp1250ToUtf16(bytes), u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ zł");
    EXPECT_EQ(Utf16ToCp1250(u"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ zł"), bytes);
}

// Code page 1250 above 0x7F, byte by byte from the code page chart: the character's UTF-16
// unit and its UTF-8 text.
struct HighByte {
    // Unsigned, so that values from 0x80 up stay positive when printed; the tests cast it to char
    // only when they build a string.
    unsigned char byte;
    char16_t unit;
    const char* utf8;
};
// 0xA0 and 0xAD are written as escapes in the UTF-8 column as well, because a no-break space and a
// soft hyphen cannot be told apart from a blank or from nothing in an editor.
const HighByte kHighBytes[] = {
    {0x80, u'\u20AC', "€"},      {0x82, u'\u201A', "‚"},      {0x84, u'\u201E', "„"},
    {0x85, u'\u2026', "…"},      {0x86, u'\u2020', "†"},      {0x87, u'\u2021', "‡"},
    {0x89, u'\u2030', "‰"},      {0x8A, u'\u0160', "Š"},      {0x8B, u'\u2039', "‹"},
    {0x8C, u'\u015A', "Ś"},      {0x8D, u'\u0164', "Ť"},      {0x8E, u'\u017D', "Ž"},
    {0x8F, u'\u0179', "Ź"},      {0x91, u'\u2018', "‘"},      {0x92, u'\u2019', "’"},
    {0x93, u'\u201C', "“"},      {0x94, u'\u201D', "”"},      {0x95, u'\u2022', "•"},
    {0x96, u'\u2013', "–"},      {0x97, u'\u2014', "—"},      {0x99, u'\u2122', "™"},
    {0x9A, u'\u0161', "š"},      {0x9B, u'\u203A', "›"},      {0x9C, u'\u015B', "ś"},
    {0x9D, u'\u0165', "ť"},      {0x9E, u'\u017E', "ž"},      {0x9F, u'\u017A', "ź"},
    {0xA0, u'\u00A0', "\u00A0"}, {0xA1, u'\u02C7', "ˇ"},      {0xA2, u'\u02D8', "˘"},
    {0xA3, u'\u0141', "Ł"},      {0xA4, u'\u00A4', "¤"},      {0xA5, u'\u0104', "Ą"},
    {0xA6, u'\u00A6', "¦"},      {0xA7, u'\u00A7', "§"},      {0xA8, u'\u00A8', "¨"},
    {0xA9, u'\u00A9', "©"},      {0xAA, u'\u015E', "Ş"},      {0xAB, u'\u00AB', "«"},
    {0xAC, u'\u00AC', "¬"},      {0xAD, u'\u00AD', "\u00AD"}, {0xAE, u'\u00AE', "®"},
    {0xAF, u'\u017B', "Ż"},      {0xB0, u'\u00B0', "°"},      {0xB1, u'\u00B1', "±"},
    {0xB2, u'\u02DB', "˛"},      {0xB3, u'\u0142', "ł"},      {0xB4, u'\u00B4', "´"},
    {0xB5, u'\u00B5', "µ"},      {0xB6, u'\u00B6', "¶"},      {0xB7, u'\u00B7', "·"},
    {0xB8, u'\u00B8', "¸"},      {0xB9, u'\u0105', "ą"},      {0xBA, u'\u015F', "ş"},
    {0xBB, u'\u00BB', "»"},      {0xBC, u'\u013D', "Ľ"},      {0xBD, u'\u02DD', "˝"},
    {0xBE, u'\u013E', "ľ"},      {0xBF, u'\u017C', "ż"},      {0xC0, u'\u0154', "Ŕ"},
    {0xC1, u'\u00C1', "Á"},      {0xC2, u'\u00C2', "Â"},      {0xC3, u'\u0102', "Ă"},
    {0xC4, u'\u00C4', "Ä"},      {0xC5, u'\u0139', "Ĺ"},      {0xC6, u'\u0106', "Ć"},
    {0xC7, u'\u00C7', "Ç"},      {0xC8, u'\u010C', "Č"},      {0xC9, u'\u00C9', "É"},
    {0xCA, u'\u0118', "Ę"},      {0xCB, u'\u00CB', "Ë"},      {0xCC, u'\u011A', "Ě"},
    {0xCD, u'\u00CD', "Í"},      {0xCE, u'\u00CE', "Î"},      {0xCF, u'\u010E', "Ď"},
    {0xD0, u'\u0110', "Đ"},      {0xD1, u'\u0143', "Ń"},      {0xD2, u'\u0147', "Ň"},
    {0xD3, u'\u00D3', "Ó"},      {0xD4, u'\u00D4', "Ô"},      {0xD5, u'\u0150', "Ő"},
    {0xD6, u'\u00D6', "Ö"},      {0xD7, u'\u00D7', "×"},      {0xD8, u'\u0158', "Ř"},
    {0xD9, u'\u016E', "Ů"},      {0xDA, u'\u00DA', "Ú"},      {0xDB, u'\u0170', "Ű"},
    {0xDC, u'\u00DC', "Ü"},      {0xDD, u'\u00DD', "Ý"},      {0xDE, u'\u0162', "Ţ"},
    {0xDF, u'\u00DF', "ß"},      {0xE0, u'\u0155', "ŕ"},      {0xE1, u'\u00E1', "á"},
    {0xE2, u'\u00E2', "â"},      {0xE3, u'\u0103', "ă"},      {0xE4, u'\u00E4', "ä"},
    {0xE5, u'\u013A', "ĺ"},      {0xE6, u'\u0107', "ć"},      {0xE7, u'\u00E7', "ç"},
    {0xE8, u'\u010D', "č"},      {0xE9, u'\u00E9', "é"},      {0xEA, u'\u0119', "ę"},
    {0xEB, u'\u00EB', "ë"},      {0xEC, u'\u011B', "ě"},      {0xED, u'\u00ED', "í"},
    {0xEE, u'\u00EE', "î"},      {0xEF, u'\u010F', "ď"},      {0xF0, u'\u0111', "đ"},
    {0xF1, u'\u0144', "ń"},      {0xF2, u'\u0148', "ň"},      {0xF3, u'\u00F3', "ó"},
    {0xF4, u'\u00F4', "ô"},      {0xF5, u'\u0151', "ő"},      {0xF6, u'\u00F6', "ö"},
    {0xF7, u'\u00F7', "÷"},      {0xF8, u'\u0159', "ř"},      {0xF9, u'\u016F', "ů"},
    {0xFA, u'\u00FA', "ú"},      {0xFB, u'\u0171', "ű"},      {0xFC, u'\u00FC', "ü"},
    {0xFD, u'\u00FD', "ý"},      {0xFE, u'\u0163', "ţ"},      {0xFF, u'\u02D9', "˙"},
};

TEST(Cp1250, EveryCharacterOfTheCodePageBothWays) {
    // There are 128 codes from 0x80 to 0xFF, and 0x81, 0x83, 0x88, 0x90 and 0x98 have no row,
    // which leaves 123. A row dropped by mistake stops the test here.
    ASSERT_EQ(std::size(kHighBytes), 123u);
    for (const HighByte& c : kHighBytes) {
        const std::string byte(1, static_cast<char>(c.byte));
        // Without the conversion to int the stream would print the byte as a character instead of
        // its hex code.
        SCOPED_TRACE(::testing::Message() << std::hex << int{c.byte});
        EXPECT_EQ(Cp1250ToUtf8(byte), c.utf8);
        EXPECT_EQ(Cp1250ToUtf16(byte), std::u16string(1, c.unit));
        EXPECT_EQ(Utf8ToCp1250(c.utf8), byte);
        EXPECT_EQ(Utf16ToCp1250(std::u16string(1, c.unit)), byte);
    }
    // Below 0x80 all the encodings agree on the code. The loop starts at 1, so it says nothing of
    // a zero byte.
    for (int code = 1; code < 0x80; ++code) {
        const std::string ascii(1, static_cast<char>(code));
        EXPECT_EQ(Cp1250ToUtf8(ascii), ascii) << code;
        EXPECT_EQ(Cp1250ToUtf16(ascii), std::u16string(1, static_cast<char16_t>(code))) << code;
        EXPECT_EQ(Utf8ToCp1250(ascii), ascii) << code;
    }
    // The five bytes the code page leaves unused stand for themselves.
    for (const char* unused : {"\x81", "\x83", "\x88", "\x90", "\x98"})
        EXPECT_EQ(Utf16ToCp1250(Cp1250ToUtf16(unused)), unused);
}

// A long text is converted eight plain bytes at a time: a Polish letter at every place
// within and across those words, and at both ends, must still come out whole.
TEST(Cp1250, LongTextsKeepEveryLetterWhereverItStands) {
    // Inserting at 0 to 19 in 19 plain characters covers the front, each gap and the end. Counted
    // from the start, at = 7 puts the letter last in the first eight bytes and at = 8 puts it
    // first in the next eight.
    for (size_t at = 0; at < 20; ++at) {
        std::string bytes(19, 'x');
        std::string utf8(19, 'x');
        bytes.insert(at, "\xB3"); // ł
        utf8.insert(at, "ł");
        // Eight more plain bytes follow the moving letter, then two letters close the text, so the
        // end is not plain either.
        bytes += "12345678\xA3\xF3"; // Łó
        utf8 += "12345678Łó";
        EXPECT_EQ(Cp1250ToUtf8(bytes), utf8) << at;
    }
    EXPECT_EQ(Cp1250ToUtf8(""), "");
    // The opposite extreme, with no plain byte at all: each letter takes two bytes in UTF-8, so 64
    // bytes in must give 128 bytes out.
    EXPECT_EQ(Cp1250ToUtf8(std::string(64, '\xB9')), [] {
        std::string a;
        for (int i = 0; i < 64; ++i)
            a += "ą";
        return a;
    }());
}

TEST(Cp1250, WhatTheCodePageLacksBecomesAQuestionMark) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\x80b"
    // would be read as one escape.
    EXPECT_EQ(Utf8ToCp1250("a€b"), "a\x80"
                                   "b");
    // One mark stands for a character, not for a byte: these two characters take six bytes of
    // UTF-8 and give two marks.
    EXPECT_EQ(Utf8ToCp1250("日本"), "??");
    // The unit is 0x00F1, and byte 0xF1 of the code page is "ń", so merely keeping the low byte
    // would give a wrong letter here.
    EXPECT_EQ(Utf16ToCp1250(u"ñ"), "?");
    // A malformed sequence never reads past the text.
    EXPECT_EQ(Utf8ToCp1250("\xC5"), "?");
    // 0xFF cannot begin a UTF-8 sequence. It costs one mark and one byte, so the "a" after it is
    // still read.
    EXPECT_EQ(Utf8ToCp1250("\xFF"
                           "a"),
              "?a");
    // Unused bytes of the code page survive a round trip through UTF-16.
    EXPECT_EQ(Utf16ToCp1250(Cp1250ToUtf16("\x81\x98")), "\x81\x98");
}

TEST(Cp1250, AnExactFormOnlyWhenEveryCharacterHasOne) {
    // The question mark in the path is a real character with a byte of its own, so it must not be
    // mistaken for the mark of a failed conversion.
    EXPECT_EQ(ExactCp1250(u"C:\\D\u017Awi\u0119ki\\a?.wav"), "C:\\D\x9Fwi\xEAki\\a?.wav");
    // Empty text has an exact form, the empty string, which is different from having no value.
    EXPECT_EQ(ExactCp1250(u""), "");
    EXPECT_FALSE(ExactCp1250(u"C:\\\u03BB.wav").has_value());
    EXPECT_FALSE(ExactCp1250(u"\u00F1").has_value());
}

} // namespace
} // namespace taryfon
