// The start-up time of the real program: from its process being made until its main window
// shows with the list of every record filled, over several starts; prints the median.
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

// Milliseconds until the window shows, or a negative number when it did not within 60 s.
double TimeOneStart(const std::wstring& exe, long rows) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe + L"\"";
    const double start = NowMs();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return -1;
    double shown = -1;
    while (NowMs() - start < 60000) {
        if (MainWindowShows(rows)) {
            shown = NowMs() - start;
            break;
        }
        Sleep(1);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_time TARYFON_EXE ROWS [STARTS]\n");
        return 2;
    }
    const long rows = std::wcstol(argv[2], nullptr, 10);
    const int starts =
        argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 7;
    // A first start is not counted: it warms the file cache and Wine's loader up.
    std::vector<double> times;
    for (int i = 0; i <= starts; ++i) {
        const double ms = TimeOneStart(argv[1], rows);
        if (ms < 0) {
            std::fprintf(stderr, "startup_time: the main window did not show %ld rows\n", rows);
            return 1;
        }
        if (i > 0)
            times.push_back(ms);
        Sleep(300);
    }
    std::sort(times.begin(), times.end());
    std::printf("startup_ms %.1f\n", times[times.size() / 2]);
    return 0;
}
