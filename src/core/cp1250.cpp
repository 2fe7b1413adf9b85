/*
 * Converts texts through one table of the upper 128 characters; bytes below 0x80 are the same in
 * every encoding here. Decoding gives each byte a character of its own, even the unused ones, so
 * bytes taken to UTF-16 and back come out unchanged. Encoding looks the character up in the same
 * table and puts '?' where it finds none. Cp1250ToUtf8 is the path for long texts: it measures the
 * result first, then fills it from UTF-8 forms prepared once.
 */
#include "core/cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace taryfon {
namespace {

// Unicode code points of the bytes 0x80..0xFF; 0 marks a byte the code page leaves unused.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

char16_t ByteToUnit(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    // Byte 0xB9 is entry 0x39, U+0105. The unused byte 0x81 has entry 0 and comes out as U+0081.
    const char16_t unit = kHighHalf[byte - 0x80];
    return unit != 0 ? unit : byte;
}

char UnitToByte(char32_t code) {
    if (code < 0x80)
        return static_cast<char>(code);
    // The code is at least 0x80 here, so the 0 entries of unused bytes cannot match by accident.
    for (size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == code)
            return static_cast<char>(0x80 + i);
    // The bytes the code page leaves unused were decoded as themselves.
    if (code < 0x100 && kHighHalf[code - 0x80] == 0)
        return static_cast<char>(code);
    return '?';
}

// Three bytes are enough, because the codes come from ByteToUnit and fit in 16 bits. U+0105
// becomes C4 85.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; a malformed byte stands for itself as U+FFFD.
char32_t NextUtf8(std::string_view text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // The number of continuation bytes the lead announces; -1 is a continuation byte standing
    // where a lead should be.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    // The shifted mask keeps the lead's payload: 0x1F for one continuation byte, 0x0F for two,
    // 0x07 for three. For C4 85 that is 4, and 4 * 64 + 5 is 0x105.
    char32_t code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // `i` stays on the byte that does not fit, so it is read again as the start of the next
        // character: C4 41 gives U+FFFD and then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

// The UTF-8 bytes of every byte 0x80..0xFF, for whole lists converted at once.
struct HighByteUtf8 {
    std::array<char, 3> bytes;
    uint8_t length;
};

const std::array<HighByteUtf8, 128>& HighHalfUtf8() {
    // Built at the first call and shared by all later ones; the language makes the initialization
    // of a local static safe between threads.
    static const std::array<HighByteUtf8, 128> kTable = [] {
        std::array<HighByteUtf8, 128> table{};
        for (size_t i = 0; i < table.size(); ++i) {
            std::string bytes;
            AppendUtf8(bytes, ByteToUnit(static_cast<unsigned char>(0x80 + i)));
            std::copy(bytes.begin(), bytes.end(), table[i].bytes.begin());
            table[i].length = static_cast<uint8_t>(bytes.size());
        }
        return table;
    }();
    return kTable;
}

// Eight bytes at a time while none of them has its high bit set: most of a list is digits.
bool EightAscii(const char* bytes) {
    uint64_t word;
    // A copy, since the text may start at an address not aligned for a 64-bit read.
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

size_t Utf8Length(std::string_view text, const std::array<HighByteUtf8, 128>& high) {
    // Counts one byte for each input byte, then adds what the high ones need beyond that: 1 for a
    // two-byte form, 2 for a three-byte one.
    size_t length = text.size();
    size_t i = 0;
    while (i < text.size()) {
        if (i + 8 <= text.size() && EightAscii(text.data() + i)) {
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i++]);
        if (byte >= 0x80)
            length += high[byte - 0x80].length - 1u;
    }
    return length;
}

} // namespace

std::string Cp1250ToUtf8(std::string_view text) {
    const auto& high = HighHalfUtf8();
    // The loop below writes through a bare pointer, so this length must match what it writes
    // exactly. A change to the UTF-8 forms has to reach both passes, which is why they share one
    // table.
    std::string out(Utf8Length(text, high), '\0');
    char* next = out.data();
    size_t i = 0;
    while (i < text.size()) {
        // The size check keeps the eight-byte read inside the text; the last bytes, fewer than
        // eight, go one at a time.
        if (i + 8 <= text.size() && EightAscii(text.data() + i)) {
            next = std::copy_n(text.data() + i, 8, next);
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i++]);
        if (byte < 0x80) {
            *next++ = static_cast<char>(byte);
            continue;
        }
        const HighByteUtf8& utf8 = high[byte - 0x80];
        next = std::copy_n(utf8.bytes.begin(), utf8.length, next);
    }
    return out;
}

std::string Utf8ToCp1250(std::string_view text) {
    std::string out;
    // Enough for the whole result, since each character uses at least one input byte and gives
    // exactly one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out += UnitToByte(NextUtf8(text, i));
    return out;
}

std::u16string Cp1250ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out += ByteToUnit(static_cast<unsigned char>(c));
    return out;
}

std::string Utf16ToCp1250(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text)
        out += UnitToByte(unit);
    return out;
}

std::optional<std::string> ExactCp1250(std::u16string_view text) {
    std::string bytes = Utf16ToCp1250(text);
    // A replaced character comes back as '?' and differs from the original, while a real '?'
    // survives the round trip.
    if (Cp1250ToUtf16(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace taryfon
