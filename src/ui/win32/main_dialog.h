#pragma once
// The main window, dialog 100: the window side of `MainWindow`. It carries the list view
// (a virtual one: its rows are drawn from the list's model on demand), the notification-area
// icon with its menu, the menu bar, the colours of the two totals, minimising to the tray,
// and the monitor window, whose poll runs until the main window closes. Every message is
// handed to one small handler that passes it on to the rules of `MainWindow`.

#include "platform/file_dialog.h"
#include "platform/perf_stats.h"
#include "platform/remote_access.h"
#include "platform/timers.h"
#include "platform/win32/tray_icon.h"
#include "platform/window_captions.h"
#include "program/version_check.h"
#include "ui/main/main_window.h"
#include "ui/win32/dialog.h"
#include "ui/win32/monitor_window.h"
#include "ui/win32/statistics_dialog.h"
#include "ui/win32/toolbar.h"

#include <functional>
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

// Posted to the main window when the data file could not be written.
constexpr UINT kDataFileNoticeMessage = WM_APP + 1;

class MainDialog : public Dialog, private MainWindowFrame, private MonitorWindowModel {
public:
    MainDialog(Program& program, const WindowsVersion& version, const MonitorPlatform& platform)
        : program_(program), version_(version), platform_(platform) {}
    ~MainDialog() override;

    // The parts other components carry; set before the window opens. Those left empty are
    // the window's own: the toolbar, the statistics dialog, the About box and the Add and
    // Edit dialogs.
    MainWindowHooks hooks;
    // The toolbar's notifications (its tooltip texts); true when answered, with `result`.
    std::function<bool(const NMHDR&, LRESULT& result)> toolbarNotify;

    MainWindow* window() { return window_ ? &*window_ : nullptr; }
    MonitorWindow* monitorWindow() { return monitorWindow_ ? &*monitorWindow_ : nullptr; }
    Win32TrayIcon* trayIcon() { return tray_ ? &*tray_ : nullptr; }
    HMENU trayMenu() const { return trayMenu_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    void OnClose() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    bool OnListNotify(const NMHDR& header);
    void OnTrayIcon(LPARAM mouseMessage);
    void ShowTrayMenu();
    INT_PTR OnStaticColour(HDC dc, HWND control);
    void OnVerticalScroll(WPARAM wParam, LPARAM lParam);
    void KeepHidden(WINDOWPOS& position);
    void SetPickerFormats();
    void UseOwnParts();
    void CreateStatisticsDialog();
    HWND List() const;
    int MinimumColumnWidth(const ColumnSpec& column) const;
    void FitListColumns(const std::vector<ColumnSpec>& columns, const ListModel* rows);
    void EndDialogsOverWindow();
    void KeepTotalsPlaces();
    void KeepListBelowToolbar();

    // MainWindowFrame
    WindowRef Owner() override;
    void LoadIcons() override;
    void AddTrayIcon() override;
    void CentreOnDesktop() override;
    void SetUpListColumns(const std::vector<ColumnSpec>& columns, bool gridLines) override;
    void CreateMonitorWindow() override;
    void SetListGridLines(bool gridLines) override;
    void DeleteListColumns() override;
    void ShowRows(const ListModel& model) override;
    int FocusedRow() override;
    void DeleteRow(int row) override;
    void EnableMenuItem(int id, bool enabled) override;
    void FitTotals() override;
    void ShowWindow() override;
    void Hide() override;
    void PostMinimise() override;
    void SendClose() override;
    void PostDataFileNotice() override;
    void ShowMonitorWindow() override;
    std::optional<ScreenPoint> MonitorWindowPosition() override;
    void End() override;

    // The monitor window talks to the connection monitor through the main window, as the
    // monitor is made only once the monitor window exists (it owns the monitor's alert).
    FieldColours Colours(int id) override;
    void ButtonPressed() override;
    void Poll() override;

    Program& program_;
    WindowsVersion version_;
    MonitorPlatform platform_;
    HINSTANCE instance_ = nullptr;
    HMENU trayMenu_ = nullptr;
    // Hidden before it was ever shown: no show but the program's own makes it visible.
    bool keepHidden_ = false;
    const ListModel* rows_ = nullptr;
    // Where the template put the fields whose texts grow, and the room each may take.
    struct GrowingField {
        int id;
        RECT place;
        int left;
        int right;
    };
    std::vector<GrowingField> growingFields_;
    std::optional<Win32TrayIcon> tray_;
    std::optional<MonitorWindow> monitorWindow_;
    std::optional<Win32Controls> fields_;
    Toolbar toolbar_;
    StatisticsDialog statisticsDialog_;
    std::optional<Win32Controls> statisticsFields_;
    std::optional<MainWindow> window_;
};

// Runs the main window modally with no owner until it is closed; returns 0, or -1 when
// the window could not be created. The common controls must be initialised before.
INT_PTR RunMainDialog(HINSTANCE instance, Program& program, const WindowsVersion& version,
                      const MonitorPlatform& platform);

} // namespace taryfon
