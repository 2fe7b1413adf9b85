#include "ui/win32/main_dialog.h"

#include "monitor/connection_monitor.h"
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
    tray_.emplace(handle(), instance);
    program_.AttachMainWindow(this);
    program_.CheckWindowsVersion(version_, reinterpret_cast<WindowRef>(handle()));
    CentreOnDesktop();
    OpenMonitorWindow(instance);
    return true;
}

void MainDialog::OnClose() {
    CloseMonitorWindow();
    tray_.reset();
    program_.AttachMainWindow(nullptr);
    End(0);
}

// Made at (the settings' place), above other windows by `monitorOnTop`, then hidden: a
// connection or the user shows it.
void MainDialog::OpenMonitorWindow(HINSTANCE instance) {
    const SettingsBlock& settings = program_.ledger.settings;
    monitorWindow_.emplace(instance, platform_.timers);
    if (!monitorWindow_->Create(handle(), *this, settings.monitorWindowLeft,
                                settings.monitorWindowTop))
        return;
    program_.StartMonitor(*monitorWindow_, *tray_, platform_.captions, platform_.remoteAccess,
                          platform_.perfStats,
                          reinterpret_cast<WindowRef>(monitorWindow_->handle()));
    monitorWindow_->SetTopmost(settings.monitorOnTop == 1);
    ShowWindow(monitorWindow_->handle(), SW_HIDE);
}

void MainDialog::CloseMonitorWindow() {
    program_.StopMonitor();
    monitorWindow_.reset();
}

FieldColours MainDialog::Colours(int id) {
    ConnectionMonitor* monitor = program_.monitor();
    return monitor ? monitor->Colours(id) : FieldColours{};
}

void MainDialog::ButtonPressed() {
    if (ConnectionMonitor* monitor = program_.monitor())
        monitor->ButtonPressed();
}

void MainDialog::Poll() {
    if (ConnectionMonitor* monitor = program_.monitor())
        monitor->Poll();
}

void MainDialog::ShowSessionTime(std::string_view text) {
    Win32Controls fields = controls();
    fields.setText(IDC_MAIN_STAT_SESSION, text);
}

// To the foreground and shown, and the monitor window with it while a connection is timed.
void MainDialog::ShowYourself() {
    SetForegroundWindow(handle());
    ShowWindow(handle(), SW_SHOWDEFAULT);
    if (program_.Connected() && monitorWindow_)
        monitorWindow_->Show();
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

INT_PTR RunMainDialog(HINSTANCE instance, Program& program, const WindowsVersion& version,
                      const MonitorPlatform& platform) {
    MainDialog dialog(program, version, platform);
    return dialog.RunModal(instance, IDD_MAIN, nullptr);
}

} // namespace taryfon
