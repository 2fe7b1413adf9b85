/*
 * Converts between CP1250 and Win32 wide strings by way of UTF-16 strings, copying unit by unit,
 * which relies on both character types having one size.
 */
#include "platform/win32/wide.h"

#include "core/cp1250.h"

namespace taryfon {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide characters are UTF-16 units");

std::wstring Wide(std::string_view cp1250) {
    std::u16string utf16 = Cp1250ToUtf16(cp1250);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string Narrow(std::wstring_view utf16) {
    return Utf16ToCp1250(std::u16string(utf16.begin(), utf16.end()));
}

} // namespace taryfon
