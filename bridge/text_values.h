#pragma once
// Numbers and lines as the Linux files and the settings file write them. Anything that is
// not exactly such a number reads as none.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace taryfon::bridge {

std::string_view Trimmed(std::string_view text);
std::vector<std::string_view> SplitLines(std::string_view text);

// Digits only (surrounding white space allowed), at most 20 of them, no overflow.
std::optional<uint64_t> ParseDecimal(std::string_view text);
// "0x" followed by hexadecimal digits, as an interface's `flags` reads ("0x1091").
std::optional<uint32_t> ParseHexFlags(std::string_view text);

} // namespace taryfon::bridge
