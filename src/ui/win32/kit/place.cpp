/*
 * Works out window positions in screen pixels and moves windows without changing their size,
 * z-order or activation. Centring takes the middle of an outer rectangle, then Within pulls each
 * axis into a work area, which WorkAreaOf gets from the monitor functions or, without them, from
 * the system's single work area. OpenOverOwner adds to this what a modal dialog needs when it
 * opens.
 */
#include "ui/win32/kit/place.h"

#include "res/resource.h"

#include <algorithm>

namespace taryfon {

namespace {

// Windows 95 and NT 4.0 have no monitor functions: they are looked up when the program runs.
using MonitorFromWindowFunction = HMONITOR(WINAPI*)(HWND, DWORD);
using GetMonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, MONITORINFO*);

struct MonitorFunctions {
    MonitorFromWindowFunction monitorFromWindow = nullptr;
    GetMonitorInfoFunction getMonitorInfo = nullptr;
};

// The lookup runs at the first call and its outcome is kept. Either pointer may stay null, so
// callers test both before use.
const MonitorFunctions& Monitors() {
    static const MonitorFunctions functions = [] {
        MonitorFunctions found;
        if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
            found.monitorFromWindow = reinterpret_cast<MonitorFromWindowFunction>(
                reinterpret_cast<void*>(GetProcAddress(user, "MonitorFromWindow")));
            found.getMonitorInfo = reinterpret_cast<GetMonitorInfoFunction>(
                reinterpret_cast<void*>(GetProcAddress(user, "GetMonitorInfoW")));
        }
        return found;
    }();
    return functions;
}

// `start` moved by as little as keeps `size` within [low, high); `low` when it cannot.
LONG Within(LONG start, LONG size, LONG low, LONG high) {
    // With low 0 and high 1024, a start of 900 and a size of 300 give min(900, 724) = 724. A size
    // of 1200 gives min(900, -176), and the outer max brings that back to 0, so the left or top
    // edge wins when both cannot fit.
    return std::max(low, std::min(start, high - size));
}

void MoveTo(HWND window, LONG left, LONG top) {
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// `window`'s top left corner when centred over `outer`, kept inside `area`.
void CentreWithin(HWND window, const RECT& outer, const RECT& area) {
    RECT inner{};
    GetWindowRect(window, &inner);
    const LONG width = inner.right - inner.left;
    const LONG height = inner.bottom - inner.top;
    // An outer span from 100 to 500 and a width of 200 give 100 + (400 - 200) / 2 = 200. A window
    // wider than `outer` gets a negative offset and sticks out evenly on both sides until Within
    // corrects it.
    const LONG left = outer.left + (outer.right - outer.left - width) / 2;
    const LONG top = outer.top + (outer.bottom - outer.top - height) / 2;
    MoveTo(window, Within(left, width, area.left, area.right),
           Within(top, height, area.top, area.bottom));
}

} // namespace

RECT PlaceInParent(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    // The RECT is passed as its two corner points, hence the count of 2; the null source window
    // means screen coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT WorkAreaOf(HWND window) {
    const MonitorFunctions& functions = Monitors();
    if (functions.monitorFromWindow && functions.getMonitorInfo) {
        MONITORINFO info{};
        // GetMonitorInfoW fails unless the structure's size is set first.
        info.cbSize = sizeof(info);
        HMONITOR monitor = functions.monitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        if (monitor && functions.getMonitorInfo(monitor, &info))
            return info.rcWork;
    }
    RECT area{};
    // Reached when the monitor functions are absent or fail; the whole desktop is the last resort.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        GetWindowRect(GetDesktopWindow(), &area);
    return area;
}

void KeepInside(HWND window, const RECT& area) {
    RECT place{};
    GetWindowRect(window, &place);
    const LONG left = Within(place.left, place.right - place.left, area.left, area.right);
    const LONG top = Within(place.top, place.bottom - place.top, area.top, area.bottom);
    if (left != place.left || top != place.top)
        MoveTo(window, left, top);
}

void CentreOver(HWND window, HWND over) {
    RECT outer{};
    GetWindowRect(over, &outer);
    CentreWithin(window, outer, WorkAreaOf(over));
}

void CentreOnDesktop(HWND window) {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    CentreWithin(window, desktop, WorkAreaOf(window));
}

void OpenOverOwner(HWND dialog, HWND owner) {
    if (owner)
        EnableWindow(owner, FALSE);
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    // A shared icon belongs to the system, so nobody here destroys it after the dialog has gone.
    auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_IDLE), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (owner)
        CentreOver(dialog, owner);
}

} // namespace taryfon
