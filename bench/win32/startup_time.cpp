// The start-up time of the real program: from its process being made until its main window
// shows with the list of every record filled, over several starts; prints the median. Beside
// it, the same timing of a trivial program of this build (this one, started with --window,
// which only shows an empty window): what Wine takes to start any process and show a window,
// so the difference is the program's own part.
//   startup_time TARYFON_EXE ROWS [STARTS]
// Each start is ended from outside once timed (the program keeps nothing it must save then).

#include "res/resource.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kMainCaption = L"Taryfon 0.8.6.4 build id 2003.09.26";
constexpr const wchar_t* kTrivialCaption = L"startup_time trivial window";

double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The main window once it is visible and its list holds `rows` rows.
bool MainWindowShows(long rows) {
    HWND window = FindWindowW(nullptr, kMainCaption);
    if (!window || !IsWindowVisible(window))
        return false;
    DWORD_PTR count = 0;
    return SendMessageTimeoutW(GetDlgItem(window, IDC_MAIN_LIST), LVM_GETITEMCOUNT, 0, 0,
                               SMTO_NORMAL, 1000, &count) != 0 &&
           static_cast<long>(count) == rows;
}

// The trivial program's window once it is visible and answers.
bool TrivialWindowShows() {
    HWND window = FindWindowW(nullptr, kTrivialCaption);
    DWORD_PTR result = 0;
    return window && IsWindowVisible(window) &&
           SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
}

// When a process with an icon in the notification area ends, Wine's explorer takes its icon
// away and hides its tray window, which without a window manager waits 2 s for the window to
// be withdrawn; a start made meanwhile waits for explorer. Its desktop window answers once
// explorer is done.
void WaitForExplorer() {
    Sleep(300);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
}

// Milliseconds until `shows` holds, or a negative number when it did not within 60 s.
template <typename Shows>
double TimeOneStart(const std::wstring& exe, const std::wstring& arguments, Shows shows) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe + L"\"" + arguments;
    const double start = NowMs();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return -1;
    double shown = -1;
    while (NowMs() - start < 60000) {
        if (shows()) {
            shown = NowMs() - start;
            break;
        }
        Sleep(1);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    WaitForExplorer();
    return shown;
}

// The median of `starts` timed starts after one that is not counted (it warms the file cache
// and Wine's loader up); negative when one did not show.
template <typename Shows>
double MedianStart(const std::wstring& exe, const std::wstring& arguments, int starts,
                   Shows shows) {
    std::vector<double> times;
    for (int i = 0; i <= starts; ++i) {
        const double ms = TimeOneStart(exe, arguments, shows);
        if (ms < 0)
            return -1;
        if (i > 0)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The trivial program: one plain window, shown, and a message loop.
int ShowTrivialWindow() {
    HWND window = CreateWindowExW(0, L"STATIC", kTrivialCaption, WS_OVERLAPPEDWINDOW, 100, 100, 400,
                                  300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

std::wstring OwnFileName() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return std::wstring(buffer, length);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wstring(argv[1]) == L"--window")
        return ShowTrivialWindow();
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_time TARYFON_EXE ROWS [STARTS]\n");
        return 2;
    }
    const long rows = std::wcstol(argv[2], nullptr, 10);
    const int starts =
        argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 7;
    const double program =
        MedianStart(argv[1], L"", starts, [rows] { return MainWindowShows(rows); });
    if (program < 0) {
        std::fprintf(stderr, "startup_time: the main window did not show %ld rows\n", rows);
        return 1;
    }
    const double trivial = MedianStart(OwnFileName(), L" --window", starts, TrivialWindowShows);
    if (trivial < 0) {
        std::fprintf(stderr, "startup_time: the trivial window did not show\n");
        return 1;
    }
    std::printf("startup_ms %.1f\n", program);
    std::printf("trivial_ms %.1f\n", trivial);
    return 0;
}
