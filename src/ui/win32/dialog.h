#pragma once
// One dialog procedure for every dialog of the program: it keeps the dialog object in the
// window at WM_INITDIALOG and hands each message to a small virtual handler. No exception
// a handler throws leaves the procedure.

#include "platform/win32/controls.h"

#include <windows.h>

#include <commctrl.h>

namespace taryfon {

class Dialog {
public:
    Dialog() = default;
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the template as a modal dialog; returns the value given to End, or -1 when the
    // dialog could not be created.
    INT_PTR RunModal(HINSTANCE instance, int templateId, HWND owner);
    // Creates the template as a modeless dialog; null when it could not be created.
    HWND CreateModeless(HINSTANCE instance, int templateId, HWND owner);

    HWND handle() const { return window_; }
    Win32Controls controls() const { return Win32Controls(window_); }

protected:
    // Returns true to give the focus to the first control that takes it, false when it has
    // set the focus itself.
    virtual bool OnInit() { return true; }
    // The button commands of IDOK (Enter) and IDCANCEL (Escape) go to OnOk and OnCancel;
    // every other command comes here. Returns true when it handled the command.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    // Enter does nothing unless the dialog says what it means, so a key pressed in an
    // edit never ends a dialog by surprise.
    virtual void OnOk() {}
    // Escape does nothing unless the dialog says what it means: a window with a close
    // sequence of its own must not end past it.
    virtual void OnCancel() {}
    // Each returns true when it handled the message.
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool OnTimer(UINT_PTR /*timer*/) { return false; }
    // The close box; ends the dialog unless overridden.
    virtual void OnClose() { End(IDCANCEL); }
    // Any other message; `result` is what the dialog procedure returns.
    virtual bool OnMessage(UINT /*message*/, WPARAM, LPARAM, INT_PTR& /*result*/) { return false; }

    // Ends a modal dialog with `result`, or destroys a modeless one.
    void End(INT_PTR result);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR DispatchCommand(int id, int code, HWND control);

    HWND window_ = nullptr;
    bool modal_ = false;
};

} // namespace taryfon
