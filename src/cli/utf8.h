#pragma once
// Reading UTF-8 one character at a time, for the outputs that must carry only whole
// characters.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace taryfon {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The code point of the UTF-8 sequence at `text[i]` and its length in bytes; a byte that
// starts no valid sequence (a stray continuation, an overlong form, a surrogate, a value
// beyond U+10FFFF or a sequence cut short) is one byte of U+FFFD.
inline std::pair<uint32_t, size_t> DecodeUtf8(std::string_view text, size_t i) {
    constexpr std::pair<uint32_t, size_t> kInvalid{kReplacementCharacter, 1};
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    size_t length = 0;
    uint32_t code = 0;
    uint32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1Fu, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u, lowest = 0x10000;
    } else {
        return kInvalid;
    }
    if (i + length > text.size())
        return kInvalid;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return kInvalid;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kInvalid;
    return {code, length};
}

} // namespace taryfon
