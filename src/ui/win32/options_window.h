#pragma once
// The options window, class "TRFOpcje": the logo, the tree of the eight pages and the page
// of the selected entry, each page a child dialog of its own template. The main window is
// disabled while it is open. Its rules are `OptionsWindow`'s; the pages' dialogs only pass
// their notifications on. The keys are a property sheet's: Tab rounds the tree and the
// page, Ctrl+Tab and Ctrl+PgDn/PgUp turn the pages, Escape is "Anuluj".

#include <windows.h>

namespace taryfon {

class MainDialog;
class OptionsPage;
class Program;

constexpr const wchar_t* kOptionsWindowClass = L"TRFOpcje";

// Opens the options window over the main window; when one is open already, brings it to
// the front. It closes itself ("OK", "Anuluj", Escape, its close box) and frees what it
// holds.
void OpenOptionsWindow(HINSTANCE instance, MainDialog& mainDialog, Program& program);

// The options window that `mainWindow` owns; null when none is open.
HWND FindOptionsWindow(HWND mainWindow);

// A page dialog's WM_COMMAND for its page's rules (clicks, text changes, focus lost, list
// selection); false when it is none of them.
bool PassCommandToPage(OptionsPage& page, int id, int code);
// A page dialog's WM_NOTIFY: an up-down's step goes to the page, whose answer in `result`
// tells the up-down whether to move; false for any other notification.
bool PassNotifyToPage(OptionsPage& page, const NMHDR& header, LRESULT& result);

} // namespace taryfon
