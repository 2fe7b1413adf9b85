#pragma once
// The main window, dialog 100. For now it opens (centred, with the idle icon) and closes.

#include "ui/win32/dialog.h"

#include <functional>

namespace taryfon {

class MainDialog : public Dialog {
public:
    // `opened` runs once the window is set up, with its handle (for the start-up's
    // version check).
    explicit MainDialog(std::function<void(HWND)> opened = {}) : opened_(std::move(opened)) {}

protected:
    bool OnInit() override;
    void OnClose() override;

private:
    void CentreOnDesktop();

    std::function<void(HWND)> opened_;
};

// Runs the main window modally with no owner until it is closed; returns 0, or -1 when
// the window could not be created. The common controls must be initialised before.
INT_PTR RunMainDialog(HINSTANCE instance, std::function<void(HWND)> opened = {});

} // namespace taryfon
