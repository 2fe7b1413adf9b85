#pragma once
// The program's CP1250 texts at the Win32 wide-character calls, and back.

#include <string>
#include <string_view>

namespace taryfon {

std::wstring Wide(std::string_view cp1250);
std::string Narrow(std::wstring_view utf16);

} // namespace taryfon
