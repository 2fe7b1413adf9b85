// Opens the main window on a few sample connections and then the Add or Edit dialog over
// it, for screenshots:
//   taryfon_show_connection_dialogs.exe add | running | edit
// "add" is the Add dialog as it opens, "running" the same with its stopwatch started and
// 12 min 34 s on the clock, "edit" the Edit dialog of a connection the monitor stored.

#include "core/dates.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"

#include <commctrl.h>

#include <cstring>

namespace {

using namespace taryfon;

testing::FakeServices* fakes = nullptr;
bool runStopwatch = false;
int dialogCommand = IDM_TB_ADD;

void AddSampleConnections(ConnectionTable& table) {
    const struct {
        uint16_t day;
        int32_t start, seconds;
        uint32_t speed, sent, received, flags;
    } samples[] = {
        {1, 8 * 3600 + 5, 754, 45000, 52000, 410000, 2 | kAuthTimeMark},
        {2, 10 * 3600, 95, 56000, 1023, 2048, 1 | kManualMark},
    };
    for (const auto& s : samples) {
        ConnectionRecord record;
        record.date = MakePackedDate(2004, 3, s.day);
        record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
        record.startTime = s.start;
        record.durationSeconds = s.seconds;
        record.speedBps = s.speed;
        record.bytesSent = s.sent;
        record.bytesReceived = s.received;
        record.flags = s.flags;
        table.Append(record);
    }
}

HWND MainWindow() {
    return FindWindowW(nullptr, L"Taryfon 0.8.6.4 build id 2003.09.26");
}

// Inside the Add dialog's loop: "Start", then the clock moves on and the stopwatch ticks.
void CALLBACK StartStopwatch(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND add = FindWindowW(nullptr, L"Taryfon 0.8.6.4 - dodanie po\u0142\u0105czenia");
    if (!add)
        return;
    KillTimer(nullptr, timer);
    SendDlgItemMessageW(add, IDC_CONN_STOPWATCH_START, BM_CLICK, 0, 0);
    fakes->clock.tick += 754000;
    fakes->timers.running.rbegin()->second.callback();
}

// Once the main window is up: its first row focused, then the toolbar command.
void CALLBACK OpenDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = MainWindow();
    if (!window)
        return;
    HWND list = GetDlgItem(window, IDC_MAIN_LIST);
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    if (runStopwatch)
        SetTimer(nullptr, 0, 300, StartStopwatch);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(dialogCommand, 0), 0);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    testing::FakeServices services;
    fakes = &services;
    Program program(services.services());
    program.currentUserNumber = 2;
    AddSampleConnections(program.ledger.table);
    runStopwatch = std::strstr(commandLine, "running") != nullptr;
    if (std::strstr(commandLine, "edit"))
        dialogCommand = IDM_TB_EDIT;
    SetTimer(nullptr, 0, 1000, OpenDialog);
    const WindowsVersion xp{kPlatformNt, 5, 1, 2600, "Service Pack 2"};
    testing::FakeMonitorSystem system;
    return static_cast<int>(
        RunMainDialog(instance, program, xp,
                      {system.remoteAccess, system.perfStats, system.captions, services.timers}));
}
