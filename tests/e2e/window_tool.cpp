// Looks at the windows of the programs in the same Wine prefix, for the end-to-end
// scenarios:
//   window_tool owner TITLE     prints the caption of the window that owns window TITLE
//   window_tool press TITLE ID  presses the button ID of window TITLE
//   window_tool text TITLE ID   prints the text of control ID of window TITLE in UTF-8
//   window_tool caption TITLE   prints the caption of window TITLE in UTF-8
//   window_tool items TITLE ID  prints the number of rows of list view ID of window TITLE
//   window_tool cell TITLE ID ROW COLUMN
//                               prints the text of a cell of list view ID in UTF-8
//   window_tool command TITLE ID
//                               posts window TITLE the menu command ID
//   window_tool sysclose TITLE  posts window TITLE the close of its system menu
//   window_tool escape TITLE ID posts the Escape key to control ID of window TITLE
//   window_tool settext TITLE ID TEXT
//                               puts the UTF-8 TEXT into control ID of window TITLE (an edit,
//                               or the edit of a combo box such as a file dialog's name)
//   window_tool setdate TITLE ID DD.MM.YYYY
//                               puts the date into date picker ID of window TITLE
//   window_tool spin TITLE ID up|down
//                               clicks the upper or lower arrow of up-down control ID
//   window_tool doubleclick TITLE X Y
//                               double-clicks window TITLE (or its child there) at the point
//                               X, Y of its client area
//   window_tool focus TITLE     prints the ids of the parent of the control with the focus
//                               in window TITLE's thread and of the control ("0 ID" for a
//                               control of the top-level window itself)
//   window_tool keys TITLE KEY...
//                               types the keys into window TITLE, made the active window, as
//                               the keyboard does: each KEY is tab, escape, space, return,
//                               next or prior, after ctrl+ and shift+ as held
//   window_tool holdlock DIR SECONDS
//                               holds the data folder DIR's lock (as the program does) for
//                               SECONDS, printing "held" once it has it
// TITLE may also be "class:NAME", the window of that class. Exit code 0 when it was done,
// 1 when there is no visible window TITLE (for "command", no window TITLE at all).

#include "platform/folder_lock.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The title as typed, from the wide command line: the narrow arguments hold only the
// letters of the system's code page, which may lack some Polish ones.
std::wstring WideTitle(const char* title) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring wide;
    if (arguments && count > 2)
        wide = arguments[2];
    else
        wide.assign(title, title + std::strlen(title));
    LocalFree(arguments);
    return wide;
}

HWND FindAnyWindow(const char* title) {
    constexpr const char kClassPrefix[] = "class:";
    if (std::strncmp(title, kClassPrefix, sizeof kClassPrefix - 1) == 0)
        return FindWindowA(title + sizeof kClassPrefix - 1, nullptr);
    return FindWindowW(nullptr, WideTitle(title).c_str());
}

HWND FindVisibleWindow(const char* title) {
    HWND window = FindAnyWindow(title);
    return window && IsWindowVisible(window) ? window : nullptr;
}

int PrintWindowText(HWND window) {
    // WM_GETTEXT, as GetWindowText reads no edit of another process.
    wchar_t text[1024] = L"";
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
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

int PrintItemCount(HWND window, int id) {
    HWND list = GetDlgItem(window, id);
    if (!list)
        return 1;
    std::printf("%ld\n", static_cast<long>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)));
    return 0;
}

// The list view belongs to another process: the item and its text buffer are placed in that
// process's memory, and the text is read back from there.
int PrintCell(HWND window, int id, int row, int column) {
    HWND list = GetDlgItem(window, id);
    DWORD processId = 0;
    if (!list || !GetWindowThreadProcessId(list, &processId))
        return 1;
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return 1;
    constexpr int kChars = 512;
    const SIZE_T size = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    int status = 1;
    if (remote) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = kChars;
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        wchar_t text[kChars + 1] = L"";
        if (WriteProcessMemory(process, remote, &item, sizeof item, nullptr)) {
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(remote));
            if (ReadProcessMemory(process, remote + sizeof(LVITEMW), text, kChars * sizeof(wchar_t),
                                  nullptr)) {
                char utf8[4 * kChars] = "";
                WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
                std::printf("%s\n", utf8);
                status = 0;
            }
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return status;
}

int PrintFocus(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) || !thread.hwndFocus)
        return 1;
    HWND parent = GetParent(thread.hwndFocus);
    const bool topLevel = !parent || !(GetWindowLongW(parent, GWL_STYLE) & WS_CHILD);
    std::printf("%d %d\n", topLevel ? 0 : GetDlgCtrlID(parent), GetDlgCtrlID(thread.hwndFocus));
    return 0;
}

WORD KeyCode(const char* name) {
    const struct {
        const char* name;
        WORD key;
    } keys[] = {{"tab", VK_TAB},       {"escape", VK_ESCAPE}, {"space", VK_SPACE},
                {"return", VK_RETURN}, {"next", VK_NEXT},     {"prior", VK_PRIOR}};
    for (const auto& key : keys) {
        if (std::strcmp(name, key.name) == 0)
            return key.key;
    }
    return 0;
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// One key with its modifiers, pressed and let go through the system's input queue.
bool TypeKey(const char* chord) {
    std::vector<WORD> held;
    for (;;) {
        if (std::strncmp(chord, "ctrl+", 5) == 0) {
            held.push_back(VK_CONTROL);
            chord += 5;
        } else if (std::strncmp(chord, "shift+", 6) == 0) {
            held.push_back(VK_SHIFT);
            chord += 6;
        } else {
            break;
        }
    }
    const WORD key = KeyCode(chord);
    if (!key)
        return false;
    std::vector<INPUT> inputs;
    for (WORD modifier : held)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
        inputs.push_back(KeyInput(*modifier, true));
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // The program takes each key before the next one comes.
    Sleep(300);
    return sent == inputs.size();
}

int TypeKeys(HWND window, int count, char** keys) {
    if (GetForegroundWindow() != window)
        SetForegroundWindow(window);
    for (int index = 0; index < count; ++index) {
        if (!TypeKey(keys[index]))
            return 1;
    }
    return 0;
}

int PostEscape(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    if (!control)
        return 1;
    PostMessageW(control, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(control, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
    return 0;
}

// The picker belongs to another process: its date is written into that process's memory.
int SetDate(HWND window, int id, const char* text) {
    SYSTEMTIME date{};
    HWND picker = GetDlgItem(window, id);
    DWORD processId = 0;
    if (!picker || std::sscanf(text, "%hu.%hu.%hu", &date.wDay, &date.wMonth, &date.wYear) != 3 ||
        !GetWindowThreadProcessId(picker, &processId))
        return 1;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return 1;
    void* remote =
        VirtualAllocEx(process, nullptr, sizeof date, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int status = 1;
    if (remote && WriteProcessMemory(process, remote, &date, sizeof date, nullptr) &&
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(remote)))
        status = 0;
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return status;
}

int SetText(HWND window, int id, const char* utf8) {
    HWND control = GetDlgItem(window, id);
    if (!control)
        return 1;
    wchar_t text[1024] = L"";
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, 1024);
    // WM_SETTEXT, as the system carries its text into the other process.
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return 0;
}

// The mouse as a user moves it: onto the point, the button down, then up.
void ClickAt(HWND control, int x, int y) {
    const LPARAM point = MAKELPARAM(x, y);
    PostMessageW(control, WM_MOUSEMOVE, 0, point);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(control, WM_LBUTTONUP, 0, point);
}

int ClickSpinner(HWND window, int id, const char* direction) {
    HWND spinner = GetDlgItem(window, id);
    RECT area{};
    if (!spinner || !GetClientRect(spinner, &area))
        return 1;
    const bool up = std::strcmp(direction, "up") == 0;
    ClickAt(spinner, area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
    return 0;
}

// Posted to the child window under the point, as the mouse itself would be.
int DoubleClick(HWND window, int x, int y) {
    POINT point{x, y};
    HWND target = ChildWindowFromPoint(window, point);
    if (!target)
        return 1;
    MapWindowPoints(window, target, &point, 1);
    ClickAt(target, point.x, point.y);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageW(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(target, WM_LBUTTONUP, 0, at);
    return 0;
}

} // namespace

int HoldLock(const char* directory, int seconds) {
    taryfon::FolderLock lock;
    if (lock.Take(std::filesystem::path(directory), std::chrono::milliseconds(0)) !=
        taryfon::FolderLockResult::Taken)
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    if (std::strcmp(argv[1], "holdlock") == 0 && argc == 4)
        return HoldLock(argv[2], std::atoi(argv[3]));
    // A command also reaches a window hidden in the notification area.
    if (std::strcmp(argv[1], "command") == 0 && argc == 4) {
        HWND hidden = FindAnyWindow(argv[2]);
        return hidden && PostMessageW(hidden, WM_COMMAND, MAKEWPARAM(std::atoi(argv[3]), 0), 0) ? 0
                                                                                                : 1;
    }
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
    if (std::strcmp(argv[1], "items") == 0 && argc == 4)
        return PrintItemCount(window, std::atoi(argv[3]));
    if (std::strcmp(argv[1], "cell") == 0 && argc == 6)
        return PrintCell(window, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (std::strcmp(argv[1], "sysclose") == 0)
        return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    if (std::strcmp(argv[1], "escape") == 0 && argc == 4)
        return PostEscape(window, std::atoi(argv[3]));
    if (std::strcmp(argv[1], "settext") == 0 && argc == 5)
        return SetText(window, std::atoi(argv[3]), argv[4]);
    if (std::strcmp(argv[1], "setdate") == 0 && argc == 5)
        return SetDate(window, std::atoi(argv[3]), argv[4]);
    if (std::strcmp(argv[1], "spin") == 0 && argc == 5)
        return ClickSpinner(window, std::atoi(argv[3]), argv[4]);
    if (std::strcmp(argv[1], "doubleclick") == 0 && argc == 5)
        return DoubleClick(window, std::atoi(argv[3]), std::atoi(argv[4]));
    if (std::strcmp(argv[1], "focus") == 0)
        return PrintFocus(window);
    if (std::strcmp(argv[1], "keys") == 0 && argc > 3)
        return TypeKeys(window, argc - 3, argv + 3);
    return 2;
}
