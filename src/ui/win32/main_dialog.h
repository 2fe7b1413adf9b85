#pragma once
// The main window, dialog 100. It opens centred with the idle icon, adds the program's icon
// to the notification area, runs the version check, and creates the monitor window, whose
// poll then runs until the main window closes. What the program tells it arrives through
// MainWindowView.

#include "platform/file_dialog.h"
#include "platform/perf_stats.h"
#include "platform/remote_access.h"
#include "platform/timers.h"
#include "platform/win32/tray_icon.h"
#include "platform/window_captions.h"
#include "ui/main_window_view.h"
#include "ui/version_check.h"
#include "ui/win32/dialog.h"
#include "ui/win32/monitor_window.h"

#include <optional>

namespace taryfon {

class Program;

// The system's side of the connection monitor, made by the process entry (tests give fakes).
struct MonitorPlatform {
    RemoteAccess& remoteAccess;
    PerfStats& perfStats;
    WindowCaptions& captions;
    Timers& timers;
};

class MainDialog : public Dialog, public MainWindowView, private MonitorWindowModel {
public:
    MainDialog(Program& program, const WindowsVersion& version, const MonitorPlatform& platform)
        : program_(program), version_(version), platform_(platform) {}

    void ShowList(const Ledger& ledger, const ListTotals& totals) override;
    void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) override;
    void DataFileNotSaved() override {}
    void ShowSessionTime(std::string_view text) override;
    void ShowYourself() override;

    MonitorWindow* monitorWindow() { return monitorWindow_ ? &*monitorWindow_ : nullptr; }
    Win32TrayIcon* trayIcon() { return tray_ ? &*tray_ : nullptr; }

protected:
    bool OnInit() override;
    void OnClose() override;

private:
    void CentreOnDesktop();
    void OpenMonitorWindow(HINSTANCE instance);
    void CloseMonitorWindow();

    // The monitor window talks to the connection monitor through the main window, as the
    // monitor is made only once the monitor window exists (it owns the monitor's alert).
    FieldColours Colours(int id) override;
    void ButtonPressed() override;
    void Poll() override;

    Program& program_;
    WindowsVersion version_;
    MonitorPlatform platform_;
    std::optional<Win32TrayIcon> tray_;
    std::optional<MonitorWindow> monitorWindow_;
};

// Runs the main window modally with no owner until it is closed; returns 0, or -1 when
// the window could not be created. The common controls must be initialised before.
INT_PTR RunMainDialog(HINSTANCE instance, Program& program, const WindowsVersion& version,
                      const MonitorPlatform& platform);

} // namespace taryfon
