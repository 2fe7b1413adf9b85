// Opens the main window alone until it is closed, for screenshots of its layout.

#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/program.h"
#include "ui/win32/main_dialog.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    taryfon::testing::FakeServices fakes;
    taryfon::Program program(fakes.services());
    const taryfon::WindowsVersion xp{taryfon::kPlatformNt, 5, 1, 2600, "Service Pack 2"};
    taryfon::testing::FakeMonitorSystem system;
    return static_cast<int>(taryfon::RunMainDialog(
        instance, program, xp,
        {system.remoteAccess, system.perfStats, system.captions, fakes.timers}));
}
