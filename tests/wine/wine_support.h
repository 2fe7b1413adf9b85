#pragma once
// Helpers of the Win32 tests: the common controls, and running the message loop for a while.

#include <windows.h>

#include <commctrl.h>

#include <functional>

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

} // namespace taryfon::testing
