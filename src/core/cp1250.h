#pragma once
// The one converter between the program's stored texts (code page 1250) and UTF-8 / UTF-16.
// Portable code keeps every text it shows or stores as CP1250 bytes; the Win32 layer turns
// them into UTF-16 at the call and the console front end into UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

std::string Cp1250ToUtf8(std::string_view text);
// Characters that code page 1250 cannot hold become '?'.
std::string Utf8ToCp1250(std::string_view text);
std::u16string Cp1250ToUtf16(std::string_view text);
std::string Utf16ToCp1250(std::u16string_view text);
// The text in CP1250 when every character of it has a CP1250 form; nothing otherwise.
std::optional<std::string> ExactCp1250(std::u16string_view text);

} // namespace taryfon
