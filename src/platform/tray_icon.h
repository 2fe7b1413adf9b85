#pragma once
// The program's icon in the notification area, added by the main window; the monitor only
// changes its picture (996 idle, 998 negotiating, 997 connected), the budget its tooltip
// and its balloons.

#include <string_view>

namespace taryfon {

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual void SetIcon(int iconId) = 0;
    // The tooltip, CP1250; the shell keeps 63 characters of it.
    virtual void SetTip(std::string_view text) = 0;
    // A balloon over the icon (CP1250 texts). False where the shell has none (older than
    // version 5) or the icon is not there.
    virtual bool ShowBalloon(std::string_view title, std::string_view text) = 0;
};

} // namespace taryfon
