#include "ui/win32/main_dialog.h"

#include "res/resource.h"
#include "ui/connection_list.h"
#include "ui/program.h"

namespace taryfon {

bool MainDialog::OnInit() {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle(), GWLP_HINSTANCE));
    auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_IDLE), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    CentreOnDesktop();
    program_.AttachMainWindow(this);
    program_.CheckWindowsVersion(version_, reinterpret_cast<WindowRef>(handle()));
    return true;
}

void MainDialog::OnClose() {
    program_.AttachMainWindow(nullptr);
    End(0);
}

void MainDialog::ShowList(const Ledger&, const ListTotals& totals) {
    Win32Controls fields = controls();
    ShowMainWindowTotals(totals, fields);
}

void MainDialog::ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) {
    Win32Controls fields = controls();
    taryfon::ShowTimeStatistics(statistics, connectionStored, fields);
}

void MainDialog::CentreOnDesktop() {
    RECT desktop{};
    RECT window{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(handle(), &window);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    SetWindowPos(handle(), nullptr, (desktop.right - desktop.left - width) / 2,
                 (desktop.bottom - desktop.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR RunMainDialog(HINSTANCE instance, Program& program, const WindowsVersion& version) {
    MainDialog dialog(program, version);
    return dialog.RunModal(instance, IDD_MAIN, nullptr);
}

} // namespace taryfon
