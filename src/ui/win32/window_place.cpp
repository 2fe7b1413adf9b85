/*
 * Centres one window over another in screen coordinates and prepares a dialog that blocks its
 * owner.
 */
#include "ui/win32/window_place.h"

#include "res/resource.h"

namespace taryfon {

void CentreOver(HWND window, HWND over) {
    RECT outer{};
    RECT inner{};
    GetWindowRect(over, &outer);
    GetWindowRect(window, &inner);
    // An owner from 100 to 500 and a window 200 wide give 100 + (400 - 200) / 2 = 200.
    const int left = outer.left + (outer.right - outer.left - (inner.right - inner.left)) / 2;
    const int top = outer.top + (outer.bottom - outer.top - (inner.bottom - inner.top)) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OpenOverOwner(HWND dialog, HWND owner) {
    // Enabling the owner again is left to whoever closes the dialog.
    if (owner)
        EnableWindow(owner, FALSE);
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    // LR_SHARED leaves the icon to the system, so it must not be destroyed here.
    auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_IDLE), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (owner)
        CentreOver(dialog, owner);
}

} // namespace taryfon
