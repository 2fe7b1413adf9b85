#include "ui/win32/dialog.h"

#include "ui/win32/kit/fit.h"
#include "ui/win32/kit/trampoline.h"

namespace taryfon {

Dialog::~Dialog() {
    if (window_ && !modal_) {
        DestroyWindow(window_);
    }
}

INT_PTR Dialog::RunModal(HINSTANCE instance, int templateId, HWND owner) {
    modal_ = true;
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), owner, &Dialog::Procedure,
                           reinterpret_cast<LPARAM>(this));
}

HWND Dialog::CreateModeless(HINSTANCE instance, int templateId, HWND owner) {
    modal_ = false;
    return CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), owner, &Dialog::Procedure,
                              reinterpret_cast<LPARAM>(this));
}

void Dialog::End(INT_PTR result) {
    if (!window_) {
        return;
    }
    if (modal_) {
        EndDialog(window_, result);
    } else {
        DestroyWindow(window_);
    }
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the dialog's own first WM_INITDIALOG carries its object; a later one sent by
    // anyone else must not replace it.
    Dialog* arriving = message == WM_INITDIALOG ? reinterpret_cast<Dialog*>(lParam) : nullptr;
    Dialog* dialog =
        KeptObject(window, DWLP_USER, arriving, [window](Dialog& kept) { kept.window_ = window; });
    if (!dialog) {
        return FALSE; // the messages before WM_INITDIALOG
    }
    // A handler that throws leaves the message to the system's default, and the dialog
    // runs on.
    INT_PTR result =
        CallGuarded([&] { return dialog->Dispatch(message, wParam, lParam); },
                    [message]() -> INT_PTR { return message == WM_INITDIALOG ? TRUE : FALSE; });
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        dialog->window_ = nullptr;
    }
    return result;
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const bool focusFirst = OnInit();
        // After the dialog's own start, so that the texts it has set are measured too.
        FitControlsToTexts(window_);
        return focusFirst ? TRUE : FALSE;
    }
    case WM_COMMAND:
        return DispatchCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (!OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) {
            return FALSE;
        }
        SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_CLOSE:
        OnClose();
        return TRUE;
    default: {
        INT_PTR result = FALSE;
        return OnMessage(message, wParam, lParam, result) ? result : FALSE;
    }
    }
}

INT_PTR Dialog::DispatchCommand(int id, int code, HWND control) {
    // Enter and Escape arrive as button clicks of IDOK and IDCANCEL.
    if (code == BN_CLICKED && id == IDOK) {
        OnOk();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return OnCommand(id, code, control) ? TRUE : FALSE;
}

} // namespace taryfon
