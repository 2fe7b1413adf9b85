#include "platform/win32/tray_icon.h"

#include "res/resource.h"

#include <cwchar>

namespace taryfon {

Win32TrayIcon::Win32TrayIcon(HWND window, HINSTANCE instance)
    : window_(window), instance_(instance) {
    Add(IDI_IDLE);
}

Win32TrayIcon::~Win32TrayIcon() {
    Remove();
}

void Win32TrayIcon::SetIcon(int iconId) {
    if (!added_) {
        Add(iconId);
        return;
    }
    NOTIFYICONDATAW data = IconData(iconId);
    data.uFlags = NIF_ICON;
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void Win32TrayIcon::Remove() {
    if (!added_) {
        return;
    }
    NOTIFYICONDATAW data = IconData(IDI_IDLE);
    data.uFlags = 0;
    Shell_NotifyIconW(NIM_DELETE, &data);
    added_ = false;
}

void Win32TrayIcon::Add(int iconId) {
    NOTIFYICONDATAW data = IconData(iconId);
    added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

NOTIFYICONDATAW Win32TrayIcon::IconData(int iconId) const {
    NOTIFYICONDATAW data{};
    // The first layout, which every shell takes; balloons are not used.
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = window_;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayIconMessage;
    data.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    wcsncpy(data.szTip, kTrayIconTip, 63);
    return data;
}

} // namespace taryfon
