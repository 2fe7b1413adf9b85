#pragma once
// The main window's rules, apart from the window itself: its opening steps in order, the
// commands of its menu bar, its controls and its notification-area menu, the delete with
// confirmation, minimising and the close sequence, the monitor window's stored position,
// and the notice of a data file that cannot be written. The fields are written through
// `Controls`; what only the window can do (its list view, its menu bar, showing and hiding
// itself and the monitor window) goes through `MainWindowFrame`. The program talks to this
// object as its main window.

#include "core/file_io.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "program/main_window_view.h"
#include "program/version_check.h"
#include "reports/list_builder.h"
#include "reports/rpmodem_import.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

class Program;

struct ScreenPoint {
    int left = 0;
    int top = 0;
};

// What the rules ask of the window itself.
class MainWindowFrame {
public:
    virtual ~MainWindowFrame() = default;
    // The window, as the owner of its message boxes.
    virtual WindowRef Owner() = 0;

    // Opening: the window's icons, the notification-area icon with its menu, the window
    // centred on the desktop, the list's columns and extended style, the monitor window
    // (created hidden, above other windows by `monitorOnTop`).
    virtual void LoadIcons() = 0;
    virtual void AddTrayIcon() = 0;
    virtual void CentreOnDesktop() = 0;
    virtual void SetUpListColumns(const std::vector<ColumnSpec>& columns, bool gridLines) = 0;
    virtual void CreateMonitorWindow() = 0;
    // The list's extended style: full-row selection and activation by two clicks, with grid
    // lines or without.
    virtual void SetListGridLines(bool gridLines) = 0;
    // The list's columns 16, 15, ... 0 deleted, whether they exist or not.
    virtual void DeleteListColumns() = 0;

    // The list view shows the model's rows (all of them, scrolled to the last).
    virtual void ShowRows(const ListModel& model) = 0;
    // The list's focused row; -1 when none.
    virtual int FocusedRow() = 0;
    virtual void DeleteRow(int row) = 0;

    virtual void EnableMenuItem(int id, bool enabled) = 0;
    // The totals, the statistics or the budget line have new texts: the fields whose texts
    // grew are widened to them.
    virtual void FitTotals() = 0;

    // To the foreground and shown in the system's default show state.
    virtual void ShowWindow() = 0;
    // Hidden completely: only the notification-area icon remains.
    virtual void Hide() = 0;
    // A size message of the minimised kind, posted to the window itself.
    virtual void PostMinimise() = 0;
    // A close message, sent to the window itself.
    virtual void SendClose() = 0;
    // Asks the window to call ShowDataFileNotice once the current message has returned.
    virtual void PostDataFileNotice() = 0;

    virtual void ShowMonitorWindow() = 0;
    // The monitor window's left and top screen coordinates; nothing when it does not exist.
    virtual std::optional<ScreenPoint> MonitorWindowPosition() = 0;

    // The end of the close sequence: the notification-area menu and icon go, the monitor
    // window is destroyed, the dialog ends.
    virtual void End() = 0;
};

// The parts of the window that other components carry. An empty hook does nothing.
struct MainWindowHooks {
    // Opening step 4 and every system colour change.
    std::function<void()> setUpToolbar;
    // Every size message: the toolbar fits itself to the window.
    std::function<void()> fitToolbar;
    // Opening step 8: the statistics dialog, created hidden.
    std::function<void()> createStatisticsDialog;
    // 3015: centre the statistics dialog over the main window and show it.
    std::function<void()> showStatisticsDialog;
    // 1503 and 3007: the About box, modal.
    std::function<void()> showAbout;
    // 3006 and 4304: the options window.
    std::function<void()> showOptions;
    // 3002 and 3003: the Edit and Add dialogs, modal.
    std::function<void()> editConnection;
    std::function<void()> addConnection;
    // "Porównaj taryfy…": the comparison of the list's period and user, modal.
    std::function<void()> compareTariffs;
    // After an import whose log had more lines than are kept.
    std::function<void(const ImportResult&)> showImportNotice;
};

// The mail links of 1504 and 1505: placeholder addresses, kept here alone.
constexpr const char* kBugReportMailLink =
    "mailto:bledy@example.org?subject=Taryfon%20-%20informacje%20o%20bledach";
constexpr const char* kSuggestionsMailLink =
    "mailto:sugestie@example.org?subject=Taryfon%20-%20propozycje%20i%20sugestie";

// The fields a window keeps only as texts, until the window that shows them exists.
class TextFields : public Controls {
public:
    std::string text(int id) override;
    void setText(int id, std::string_view text) override;
    bool checked(int) override { return false; }
    void setChecked(int, bool) override {}
    void enable(int, bool) override {}
    bool enabled(int) override { return true; }
    void show(int, bool) override {}
    void limitText(int, int) override {}
    void setSpinnerRange(int, int, int) override {}
    int spinnerPosition(int) override { return 0; }
    void setSpinnerPosition(int, int) override {}
    SystemTime dateTime(int) override { return {}; }
    void setDateTime(int, const SystemTime&) override {}
    void clearLines(int) override {}
    void addLine(int, std::string_view) override {}
    std::vector<std::string> lines(int) override { return {}; }
    int selectedLine(int) override { return -1; }
    void selectLine(int, int) override {}

private:
    std::map<int, std::string> texts_;
};

class MainWindow : public MainWindowView {
public:
    MainWindow(Program& program, Controls& fields, MainWindowFrame& frame);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    MainWindowHooks hooks;
    // Set by the notification-area "Zakończ"; never reset.
    bool exitRequested = false;

    // The statistics dialog's fields; until it exists, texts kept in memory.
    void UseStatisticsControls(Controls& statistics) { statistics_ = &statistics; }
    Controls& statistics() { return *statistics_; }

    // Every opening step in its order.
    void Open(const WindowsVersion& version);

    // A command with its notification code; only code 0 (a click, a menu item) is acted on.
    void OnCommand(int id, int code);
    // The final position of the month or the user spinner.
    void OnSpinner(int id, int position);
    // Every size message; a minimised one hides the window.
    void OnSize(bool minimised);
    void OnMinimise();
    void OnClose();
    void OnSystemColourChange();
    // The posted notice of a data file that cannot be written.
    void ShowDataFileNotice();

    void StoreMonitorPosition();
    // The list's columns and extended style for the image's flags, added to a list that
    // has none (the opening, and the options' save once the old ones are deleted).
    void AddListColumns();

    // MainWindowView
    void ReadPeriod(ListPeriod& period) override;
    void ShowList(const Ledger& ledger, const ListTotals& totals) override;
    void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) override;
    void DataFileNotSaved() override;
    void DataSaved() override { StoreMonitorPosition(); }
    void ShowSessionTime(std::string_view text) override;
    void ShowYourself() override { ShowList(); }
    void ShowBudget(const BudgetWatch& budget) override;
    void ShowListGridLines(bool gridLines) override { frame_.SetListGridLines(gridLines); }
    void RebuildListColumns() override;

private:
    bool OnMenuCommand(int id);
    bool OnControlCommand(int id);
    void ShowList();
    void ShowOptions();
    void RequestExit();
    void Import();
    void FixWeekdays();
    void ConvertRecordFlags();
    void OpenMail(const char* link);
    void OpenProgramFile(std::u16string_view fileName, WindowRef owner);
    void AfterConnectionDialog(const std::function<void()>& dialog);
    void Delete();
    void AskAndDelete();
    void ShowStatistics();
    void RebuildAndSave();
    void Rebuild();
    void Save();

    Program& program_;
    Controls& fields_;
    MainWindowFrame& frame_;
    TextFields statisticsTexts_;
    Controls* statistics_ = &statisticsTexts_;
    bool noticePosted_ = false;
};

} // namespace taryfon
