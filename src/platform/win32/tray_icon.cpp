/*
 * Keeps one icon in the notification area through Shell_NotifyIconW. The added_ flag records
 * whether the shell took the icon: tips and balloons are not sent without it, and SetIcon tries
 * the add again. IconData fills a complete record, and the calls that change an existing icon then
 * narrow uFlags to the part they mean, so the idle picture loaded by SetTip or ShowBalloon does
 * not replace the current one. The tip is kept in tip_ so that a later add carries the latest
 * text.
 */
#include "platform/win32/tray_icon.h"

#include "platform/win32/wide.h"
#include "res/resource.h"

#include <shlwapi.h>

#include <cwchar>

namespace taryfon {
namespace {

// The major version of the shell (shell32.dll): balloons came with version 5.
DWORD ShellMajorVersion() {
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    if (!shell)
        return 0;
    const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(shell, "DllGetVersion")));
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    // A shell without DllGetVersion counts as version 0, which ShowBalloon takes as too old.
    if (!getVersion || FAILED(getVersion(&info)))
        return 0;
    return info.dwMajorVersion;
}

// At most `size` - 1 characters and the ending zero.
void CopyCut(wchar_t* field, size_t size, const std::wstring& text) {
    wcsncpy(field, text.c_str(), size - 1);
    // wcsncpy writes no ending zero when the text fills its count: with a size of 64, a longer
    // text keeps 63 characters and gets its zero here.
    field[size - 1] = L'\0';
}

} // namespace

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

void Win32TrayIcon::SetTip(std::string_view text) {
    tip_ = Wide(text);
    if (!added_)
        return;
    NOTIFYICONDATAW data = IconData(IDI_IDLE);
    data.uFlags = NIF_TIP;
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

bool Win32TrayIcon::ShowBalloon(std::string_view title, std::string_view text) {
    static const DWORD shellVersion = ShellMajorVersion();
    if (!added_ || shellVersion < 5)
        return false;
    NOTIFYICONDATAW data = IconData(IDI_IDLE);
    // Balloon text, title and timeout lie beyond the first layout, so the shell must be told the
    // larger size to read them.
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.uFlags = NIF_INFO;
    CopyCut(data.szInfo, std::size(data.szInfo), Wide(text));
    CopyCut(data.szInfoTitle, std::size(data.szInfoTitle), Wide(title));
    data.dwInfoFlags = NIIF_INFO;
    data.uTimeout = 15000;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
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
    // The first layout, which every shell takes; a balloon widens it.
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = window_;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayIconMessage;
    // LR_SHARED leaves the handle to the system, so it must not be destroyed here, and repeated
    // calls for one icon do not pile up handles.
    data.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    CopyCut(data.szTip, 64, tip_);
    return data;
}

} // namespace taryfon
