/*
 * Opens a path with the shell and pauses the calling thread. Open reports only whether the shell
 * took the request; it does not wait for the started program to end.
 */
#include "platform/win32/shell.h"

#include <windows.h>

#include <shellapi.h>

namespace taryfon {

bool Win32Shell::Open(WindowRef owner, const std::filesystem::path& path) {
    HWND window = owner != 0 ? reinterpret_cast<HWND>(owner) : GetDesktopWindow();
    const HINSTANCE result =
        ShellExecuteW(window, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success by a value above 32.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void Win32Shell::Sleep(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

} // namespace taryfon
