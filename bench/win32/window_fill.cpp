// The list fill of the real main window against the portable build alone, in one run, on
// 9 999 connections with every column shown:
//   window_fill [ROUNDS]
// Each round builds the list once alone (`Ledger::Rebuild`) and once end to end
// (`Program::RebuildList`, which shows the rows in the window's virtual list view), and then
// lets the window paint, timed on its own. A second thread sends the window a message every
// millisecond meanwhile and keeps the longest wait for its answer: the window must never stop
// answering for longer than one rebuild. Prints the medians and that longest wait.
// The paint draws only the visible rows, so it costs the same for a short list: the same
// window is then rebuilt and painted with 20 rows, and the cells each paint asked the list
// for are counted, to tell what the rebuild adds from what drawing a window costs under Wine.

#include "bench/sample_connections.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace taryfon;

constexpr size_t kRows = 9999;
constexpr size_t kShortRows = 20;

double NowMs() {
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMs;
}

void PumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every rebuild reads its dates from the window's pickers: they show the whole sample.
void ShowWholeSampleOnPickers(HWND window) {
    SYSTEMTIME from{2004, 1, 0, 1, 0, 0, 0, 0};
    SYSTEMTIME to{2005, 12, 0, 31, 0, 0, 0, 0};
    SendDlgItemMessageW(window, IDC_MAIN_FROM_DATE, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&from));
    SendDlgItemMessageW(window, IDC_MAIN_TO_DATE, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&to));
}

// The cells the list view asked for since the last reset: the dialog's own notifications
// pass through untouched.
long cellsAsked = 0;

LRESULT CALLBACK CountCells(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETDISPINFOW)
        ++cellsAsked;
    return DefSubclassProc(window, message, wParam, lParam);
}

struct Paint {
    double ms;
    long cells;
};

// The paint after one rebuild of the list, from the message loop as in the program.
Paint PaintAfterRebuild(Program& program) {
    program.RebuildList();
    cellsAsked = 0;
    const double start = NowMs();
    PumpPending();
    return {NowMs() - start, cellsAsked};
}

double MedianPaint(Program& program, int rounds) {
    std::vector<double> paint;
    for (int round = 1; round <= rounds; ++round)
        paint.push_back(PaintAfterRebuild(program).ms);
    return Median(paint);
}

// Sends the window a message every millisecond until stopped; keeps the longest wait.
class AnswerWatch {
public:
    explicit AnswerWatch(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const double start = NowMs();
                  DWORD_PTR result = 0;
                  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
                  longest_ = std::max(longest_.load(), NowMs() - start);
                  Sleep(1);
              }
          }) {}
    ~AnswerWatch() { Stop(); }
    double Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return longest_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
    std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    testing::FakeServices fakes;
    testing::FakeMonitorSystem system;
    Program program(fakes.services());
    program.ledger.table = bench::SampleTable(kRows);
    program.ledger.settings = bench::AllColumns();
    const WindowsVersion xp{kPlatformNt, 5, 1, 2600, "Service Pack 2"};
    MainDialog dialog(program, xp,
                      {system.remoteAccess, system.perfStats, system.captions, fakes.timers});
    HWND window = dialog.CreateModeless(GetModuleHandleW(nullptr), IDD_MAIN, nullptr);
    if (!window) {
        std::fprintf(stderr, "window_fill: the main window could not be created\n");
        return 1;
    }
    ShowWindow(window, SW_SHOW);
    PumpPending();
    SetWindowSubclass(window, CountCells, 1, 0);
    program.ledger.period = bench::WholeSample();
    ShowWholeSampleOnPickers(window);

    // A first round warms the caches and the list view up, before anything is counted.
    program.RebuildList();
    PumpPending();
    std::vector<double> portable, endToEnd, paint;
    AnswerWatch watch(window);
    for (int round = 1; round <= rounds; ++round) {
        double start = NowMs();
        program.ledger.Rebuild();
        const double alone = NowMs() - start;
        PumpPending();
        start = NowMs();
        program.RebuildList();
        const double whole = NowMs() - start;
        // The rows are painted from the message loop, as in the program.
        start = NowMs();
        PumpPending();
        const double painted = NowMs() - start;
        portable.push_back(alone);
        endToEnd.push_back(whole);
        paint.push_back(painted);
    }
    const double longestWait = watch.Stop();
    const size_t shown =
        static_cast<size_t>(SendDlgItemMessageW(window, IDC_MAIN_LIST, LVM_GETITEMCOUNT, 0, 0));
    if (shown != kRows || program.ledger.model.rowCount() != kRows) {
        std::fprintf(stderr, "window_fill: the window shows %u rows, not %u\n",
                     static_cast<unsigned>(shown), static_cast<unsigned>(kRows));
        return 1;
    }
    const long cells = PaintAfterRebuild(program).cells;
    program.ledger.table = bench::SampleTable(kShortRows);
    const long shortCells = PaintAfterRebuild(program).cells;
    const double shortPaint = MedianPaint(program, rounds);
    program.ledger.table = ConnectionTable(kRecordBytes);
    const double emptyPaint = MedianPaint(program, rounds);
    RemoveWindowSubclass(window, CountCells, 1);
    DestroyWindow(window);
    PumpPending();
    const double alone = Median(portable), whole = Median(endToEnd);
    std::printf("rows %u rounds %d\n", static_cast<unsigned>(kRows), rounds);
    std::printf("portable_ms %.3f\n", alone);
    std::printf("window_ms %.3f\n", whole);
    std::printf("window_longest_ms %.3f\n", *std::max_element(endToEnd.begin(), endToEnd.end()));
    std::printf("paint_ms %.3f\n", Median(paint));
    std::printf("paint_cells %ld\n", cells);
    std::printf("short_rows %u\n", static_cast<unsigned>(kShortRows));
    std::printf("short_paint_ms %.3f\n", shortPaint);
    std::printf("short_paint_cells %ld\n", shortCells);
    std::printf("empty_paint_ms %.3f\n", emptyPaint);
    std::printf("longest_wait_ms %.3f\n", longestWait);
    return 0;
}
