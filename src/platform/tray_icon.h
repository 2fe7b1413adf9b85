#pragma once
// The program's icon in the notification area, added by the main window; the monitor only
// changes its picture (996 idle, 998 negotiating, 997 connected).

namespace taryfon {

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual void SetIcon(int iconId) = 0;
};

} // namespace taryfon
