#pragma once
// The program's icon in the notification area: added for the main window when this object
// is made, its picture changed by the monitor, its tooltip and balloons by the budget, removed by
// Remove or at the latest when the object goes.

#include "platform/tray_icon.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace taryfon {

// What the notification area sends the main window about its icon (lParam: the mouse
// message).
constexpr UINT kTrayIconMessage = WM_USER + 5;
constexpr const wchar_t* kTrayIconTip = L"Taryfon ver 0.8b6";

class Win32TrayIcon : public TrayIcon {
public:
    // Adds the idle icon (996) for `window`; the icons are resources of `instance`.
    Win32TrayIcon(HWND window, HINSTANCE instance);
    ~Win32TrayIcon() override;
    Win32TrayIcon(const Win32TrayIcon&) = delete;
    Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

    // An icon the system would not take at start (no notification area yet) is added here.
    void SetIcon(int iconId) override;
    void SetTip(std::string_view text) override;
    // NIF_INFO with the layout of shell version 5; no balloon on an older shell.
    bool ShowBalloon(std::string_view title, std::string_view text) override;
    void Remove();

    bool added() const { return added_; }

private:
    NOTIFYICONDATAW IconData(int iconId) const;
    void Add(int iconId);

    HWND window_;
    HINSTANCE instance_;
    bool added_ = false;
    std::wstring tip_ = kTrayIconTip;
};

} // namespace taryfon
