// Prints the text of control ID in the first window of class CLASS of any program in the
// same Wine prefix: bridge_window_text CLASS ID. Exit code 1 when there is no such control.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    HWND window = FindWindowA(argv[1], nullptr);
    HWND control = window ? GetDlgItem(window, std::atoi(argv[2])) : nullptr;
    if (!control)
        return 1;
    // Another process's control answers WM_GETTEXT only when asked with the message itself.
    char text[256] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &length);
    std::printf("%s\n", text);
    return 0;
}
