/*
 * Runs the modal Add and Edit connection dialogs by joining a window object to the logic object
 * that makes the decisions. Each Run function builds the window, gives its fields to the logic and
 * blocks until the dialog ends. Start-up, clicks and spinner positions go to the logic, and a step
 * of Closes from Open or OnCommand ends the dialog through Close.
 */
#include "ui/win32/connection_dialogs.h"

#include "program/program.h"
#include "ui/win32/kit/place.h"

namespace taryfon {
namespace {

constexpr LONG kStopwatchWeight = 900;

} // namespace

// The stopwatch text uses the font until the window is gone, so the window goes first.
ConnectionDialogWindow::~ConnectionDialogWindow() {
    // The base destructor leaves a modal window alone, so one still up is destroyed here; after a
    // normal run WM_NCDESTROY has already nulled the handle.
    if (handle())
        DestroyWindow(handle());
}

INT_PTR ConnectionDialogWindow::Run(HINSTANCE instance, int templateId, ConnectionDialog& logic) {
    // OnInit uses the logic while RunModal is still running, so it is set first.
    logic_ = &logic;
    return RunModal(instance, templateId, owner_);
}

bool ConnectionDialogWindow::OnInit() {
    fields_ = Win32Controls(handle());
    OpenOverOwner(handle(), owner_);
    SetPickerFormats();
    SetStopwatchFont();
    if (logic_->Open() == DialogStep::Closes)
        Close();
    return true;
}

// Times as 24-hour hh:mm:ss whatever the system's time format, so a duration reads as one.
void ConnectionDialogWindow::SetPickerFormats() {
    SendDlgItemMessageW(handle(), IDC_CONN_DATE, DTM_SETFORMATW, 0,
                        reinterpret_cast<LPARAM>(L"dd.MM.yyyy"));
    for (int id : {IDC_CONN_START_TIME, IDC_CONN_DURATION})
        SendDlgItemMessageW(handle(), id, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm:ss"));
}

// The dialog's own face and size, drawn heavy.
void ConnectionDialogWindow::SetStopwatchFont() {
    HWND text = GetDlgItem(handle(), IDC_CONN_STOPWATCH_TEXT);
    auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    LOGFONTW font{};
    if (!text || !dialogFont || !GetObjectW(dialogFont, sizeof(font), &font))
        return;
    font.lfWeight = kStopwatchWeight;
    stopwatchFont_.Reset(CreateFontIndirectW(&font));
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(stopwatchFont_.get()), FALSE);
}

bool ConnectionDialogWindow::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED)
        return false;
    Act(id);
    return true;
}

void ConnectionDialogWindow::Act(int id) {
    if (logic_->OnCommand(id) == DialogStep::Closes)
        Close();
}

void ConnectionDialogWindow::Close() {
    if (owner_)
        EnableWindow(owner_, TRUE);
    // Cancelling ends here too, so IDOK says nothing about what the user chose.
    End(IDOK);
}

// The spinners write nothing themselves: each final position is handed to the logic.
bool ConnectionDialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) {
    if (message != WM_VSCROLL)
        return false;
    // A zero lParam means a scroll bar of the window itself, not a spinner. The position is a
    // signed 16-bit word: 0xFFFF reaches the logic as -1, not 65535.
    if (LOWORD(wParam) == SB_THUMBPOSITION && lParam != 0)
        logic_->OnSpinner(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)),
                          static_cast<short>(HIWORD(wParam)));
    return true;
}

void RunAddConnectionDialog(HINSTANCE instance, HWND owner, Program& program) {
    // Declared before the logic, so it is destroyed after it and the fields outlast their user.
    ConnectionDialogWindow window(owner);
    AddConnectionDialog logic(program, window.fields());
    window.Run(instance, IDD_ADD_CONNECTION, logic);
}

void RunEditConnectionDialog(HINSTANCE instance, HWND owner, Program& program,
                             std::optional<size_t> record) {
    ConnectionDialogWindow window(owner);
    EditConnectionDialog logic(program, window.fields(), record);
    window.Run(instance, IDD_EDIT_CONNECTION, logic);
}

} // namespace taryfon
