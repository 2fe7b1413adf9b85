#include "ui/win32/window_place.h"

namespace taryfon {

void CentreOver(HWND window, HWND over) {
    RECT outer{};
    RECT inner{};
    GetWindowRect(over, &outer);
    GetWindowRect(window, &inner);
    const int left = outer.left + (outer.right - outer.left - (inner.right - inner.left)) / 2;
    const int top = outer.top + (outer.bottom - outer.top - (inner.bottom - inner.top)) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace taryfon
