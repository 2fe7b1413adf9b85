#pragma once
// The Add and Edit connection dialogs, 101 and 102, over the main window: the window side of
// `AddConnectionDialog` and `EditConnectionDialog`. The main window is disabled while one is
// open; the stopwatch text of the Add dialog has a heavy copy of the dialog's font.

#include "platform/win32/controls.h"
#include "res/resource.h"
#include "ui/connection/connection_dialog.h"
#include "ui/win32/dialog.h"
#include "ui/win32/kit/gdi.h"

#include <cstddef>
#include <optional>

namespace taryfon {

class Program;

class ConnectionDialogWindow : public Dialog {
public:
    explicit ConnectionDialogWindow(HWND owner) : owner_(owner) {}
    ~ConnectionDialogWindow() override;

    // The fields of the dialog, valid once it is open.
    Controls& fields() { return fields_; }
    // Runs the template modally with `logic` until a button or the close box ends it.
    INT_PTR Run(HINSTANCE instance, int templateId, ConnectionDialog& logic);

    HFONT stopwatchFont() const { return stopwatchFont_.get(); }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnCancel() override { Act(IDC_CONN_CANCEL); }
    void OnClose() override { Act(IDC_CONN_CANCEL); }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void SetPickerFormats();
    void SetStopwatchFont();
    void Act(int id);
    void Close();

    HWND owner_;
    Win32Controls fields_{nullptr};
    ConnectionDialog* logic_ = nullptr;
    Font stopwatchFont_;
};

// Dialog 101 over the main window; a connection it adds is in the table when it returns.
void RunAddConnectionDialog(HINSTANCE instance, HWND owner, Program& program);
// Dialog 102 over the main window for the table record `record`; without one it ends at once.
void RunEditConnectionDialog(HINSTANCE instance, HWND owner, Program& program,
                             std::optional<size_t> record);

} // namespace taryfon
