/*
 * Finds the foreground window and reads or writes the caption of a given window, converting
 * handles to WindowRef and wide text to CP1250 on the way.
 */
#include "platform/win32/window_captions.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <algorithm>

namespace taryfon {

namespace {

// No caption is longer; a larger count only costs memory.
constexpr size_t kLongestCaption = 65535;

HWND AsWindow(WindowRef window) {
    return reinterpret_cast<HWND>(window);
}

} // namespace

WindowRef Win32WindowCaptions::Foreground() {
    return reinterpret_cast<WindowRef>(GetForegroundWindow());
}

std::string Win32WindowCaptions::Caption(WindowRef window, size_t maxChars) {
    size_t chars = std::min(maxChars, kLongestCaption);
    if (chars == 0) {
        return {};
    }
    // The count passed to GetWindowTextW includes the ending zero, the length it returns does not:
    // 20 characters need a buffer of 21. An empty caption or a failure gives 0 and so an empty
    // string.
    std::wstring text(chars + 1, L'\0');
    int length = GetWindowTextW(AsWindow(window), text.data(), static_cast<int>(chars + 1));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return Narrow(text);
}

void Win32WindowCaptions::SetCaption(WindowRef window, std::string_view caption) {
    SetWindowTextW(AsWindow(window), Wide(caption).c_str());
}

} // namespace taryfon
