// Opens the main window alone until it is closed, for screenshots of its layout.

#include "ui/win32/main_dialog.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    return static_cast<int>(taryfon::RunMainDialog(instance));
}
