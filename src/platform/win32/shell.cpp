#include "platform/win32/shell.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <shellapi.h>

namespace taryfon {

void Win32Shell::Open(std::string_view path) {
    ShellExecuteW(GetDesktopWindow(), L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Shell::Sleep(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

} // namespace taryfon
