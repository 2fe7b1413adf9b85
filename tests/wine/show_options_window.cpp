// Opens the options window over the main window at one of its pages, for screenshots:
//   taryfon_show_options_window.exe [PAGE]
// PAGE is the page's index in the tree, 0 (General, the default) to 8. The program folder is
// this program's own, so "OK" writes its taryfon.cfg there.

#include "core/cp1250.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"
#include "ui/win32/options_window.h"

#include <commctrl.h>

#include <cstdlib>

namespace {

int gPage = 0;

std::filesystem::path ProgramDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Once the main window is up: its "Opcje" command, then the page's tree entry, as the user
// would choose them.
void CALLBACK OpenOptions(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND main = FindWindowW(nullptr, L"Taryfon 0.8.6.4 build id 2003.09.26");
    if (!main)
        return;
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_TB_OPTIONS, 0), 0);
    HWND options = taryfon::FindOptionsWindow(main);
    if (!options)
        return;
    HWND tree = GetDlgItem(options, IDC_OPTIONS_TREE);
    HTREEITEM item = TreeView_GetRoot(tree);
    for (int index = 0; index < gPage && item; ++index)
        item = TreeView_GetNextSibling(tree, item);
    if (item)
        TreeView_SelectItem(tree, item);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    gPage = std::atoi(commandLine);
    taryfon::testing::FakeServices fakes;
    taryfon::Program program(fakes.services());
    program.paths = {ProgramDirectory(), {}};
    taryfon::SettingsBlock& settings = program.ledger.settings;
    settings.newUnitSignal = 1;
    taryfon::SetFieldText(settings.newUnitWav, "C:\\Windows\\Media\\ding.wav");
    // Polish letters on the List and AutoStart pages.
    taryfon::SetFieldText(settings.user(1).name, taryfon::Utf8ToCp1250("Łucja Źdźbło-Żółć"));
    taryfon::SetFieldText(settings.user(2).name, taryfon::Utf8ToCp1250("Ząbek Ęś"));
    taryfon::SetFieldText(settings.autoStartEntries[1].title, taryfon::Utf8ToCp1250("Poczta łódź"));
    SetTimer(nullptr, 0, 1500, OpenOptions);
    const taryfon::WindowsVersion xp{taryfon::kPlatformNt, 5, 1, 2600, "Service Pack 2"};
    taryfon::testing::FakeMonitorSystem system;
    return static_cast<int>(taryfon::RunMainDialog(
        instance, program, xp,
        {system.remoteAccess, system.perfStats, system.captions, fakes.timers}));
}
