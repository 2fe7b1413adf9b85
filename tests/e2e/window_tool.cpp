// Looks at the windows of the programs in the same Wine prefix, for the end-to-end
// scenarios:
//   window_tool owner TITLE     prints the caption of the window that owns window TITLE
//   window_tool press TITLE ID  presses the button ID of window TITLE
//   window_tool text TITLE ID   prints the text of control ID of window TITLE in UTF-8
//   window_tool caption TITLE   prints the caption of window TITLE in UTF-8
// TITLE may also be "class:NAME", the window of that class. Exit code 0 when it was done,
// 1 when there is no visible window TITLE.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND FindVisibleWindow(const char* title) {
    constexpr const char kClassPrefix[] = "class:";
    HWND window = std::strncmp(title, kClassPrefix, sizeof kClassPrefix - 1) == 0
                      ? FindWindowA(title + sizeof kClassPrefix - 1, nullptr)
                      : FindWindowA(nullptr, title);
    return window && IsWindowVisible(window) ? window : nullptr;
}

int PrintWindowText(HWND window) {
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    char utf8[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    return 0;
}

int PrintText(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    return control ? PrintWindowText(control) : 1;
}

int PrintOwner(HWND window) {
    char caption[256] = "";
    if (HWND owner = GetWindow(window, GW_OWNER))
        GetWindowTextA(owner, caption, sizeof(caption));
    std::printf("%s\n", caption);
    return 0;
}

int PressButton(HWND window, int id) {
    HWND button = GetDlgItem(window, id);
    if (!button)
        return 1;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    HWND window = FindVisibleWindow(argv[2]);
    if (!window)
        return 1;
    if (std::strcmp(argv[1], "owner") == 0)
        return PrintOwner(window);
    if (std::strcmp(argv[1], "press") == 0 && argc == 4)
        return PressButton(window, std::atoi(argv[3]));
    if (std::strcmp(argv[1], "caption") == 0)
        return PrintWindowText(window);
    if (std::strcmp(argv[1], "text") == 0 && argc == 4)
        return PrintText(window, std::atoi(argv[3]));
    return 2;
}
