// Opens the main window alone until it is closed, for screenshots of its layout, on a few
// sample connections of the month it shows:
//   taryfon_show_main_dialog.exe [all|fewest|tray]
// "all" shows every optional column, "fewest" hides every one that can be hidden, "tray"
// (with the default columns) opens the notification-area menu once the window is up.

#include "core/dates.h"
#include "program/program.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"

#include <commctrl.h>

#include <cstring>

namespace {

void AddSampleConnections(taryfon::ConnectionTable& table) {
    const struct {
        uint16_t day;
        int32_t start, seconds;
        uint32_t sent, received;
    } samples[] = {
        {1, 8 * 3600 + 5, 754, 52000, 410000}, {1, 23 * 3600 + 1800, 3600, 1024, 1048576},
        {2, 10 * 3600, 95, 1023, 2048},        {2, 12 * 3600 + 17, 2 * 3600, 3 << 20, 9 << 20},
        {2, 18 * 3600 + 42, 31, 0, 0},
    };
    for (const auto& s : samples) {
        taryfon::ConnectionRecord record;
        record.date = taryfon::MakePackedDate(2004, 3, s.day);
        record.weekday = static_cast<uint16_t>(taryfon::DayOfWeek(record.date));
        record.startTime = s.start;
        record.durationSeconds = s.seconds;
        record.speedBps = 57600;
        record.bytesSent = s.sent;
        record.bytesReceived = s.received;
        table.Append(record);
    }
}

void ShowColumns(taryfon::SettingsBlock& settings, bool all) {
    const uint32_t show = all ? 1 : 0;
    settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = show;
    settings.showCost1Column = settings.showCost2Column = show;
    const uint32_t hide = all ? 0 : 1;
    settings.hideSpeedColumn = settings.hideTransferColumn = settings.hideUnitsColumn = hide;
    settings.hideCostColumn = settings.hideIdColumn = hide;
}

// Right-clicks the notification-area icon, as the user would, once the window is up.
void CALLBACK OpenTrayMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = FindWindowW(nullptr, L"Taryfon 0.8.6.4 build id 2003.09.26");
    if (!window)
        return;
    RECT place{};
    GetWindowRect(window, &place);
    SetCursorPos(place.right, place.top + 40);
    PostMessageW(window, taryfon::kTrayIconMessage, 0, WM_RBUTTONDOWN);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    taryfon::testing::FakeServices fakes;
    taryfon::Program program(fakes.services());
    AddSampleConnections(program.ledger.table);
    const bool tray = std::strstr(commandLine, "tray") != nullptr;
    if (std::strstr(commandLine, "all"))
        ShowColumns(program.ledger.settings, true);
    else if (std::strstr(commandLine, "fewest"))
        ShowColumns(program.ledger.settings, false);
    if (tray)
        SetTimer(nullptr, 0, 1500, OpenTrayMenu);
    const taryfon::WindowsVersion xp{taryfon::kPlatformNt, 5, 1, 2600, "Service Pack 2"};
    taryfon::testing::FakeMonitorSystem system;
    return static_cast<int>(taryfon::RunMainDialog(
        instance, program, xp,
        {system.remoteAccess, system.perfStats, system.captions, fakes.timers}));
}
