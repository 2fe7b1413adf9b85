#pragma once
// Helpers of the Win32 tests: the common controls, running the message loop for a while, and
// a window's text and class name.

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

namespace taryfon::testing {

inline void InitControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)done;
}

// Dispatches this thread's messages until `until` holds or `milliseconds` have passed;
// returns whether `until` held.
inline bool PumpMessages(unsigned milliseconds, const std::function<bool()>& until = {}) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (until && until()) {
            return true;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return until && until();
}

inline HINSTANCE ThisModule() {
    return GetModuleHandleW(nullptr);
}

inline std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

} // namespace taryfon::testing
