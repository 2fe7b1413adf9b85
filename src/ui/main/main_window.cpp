/*
 * Carries out the main window's commands and shows the program's state in its fields. The window
 * attaches itself to Program, which owns the ledger and settings; commands change the table there,
 * then rebuild the list and save. Work on the real window goes through MainWindowFrame, field
 * texts go through Controls, and dialogs are reached through optional hooks. Open() sets all this
 * up and ends with the first list build and the time statistics. Closing either hides the window
 * or, after a possible question, stores the monitor window's position and ends the program.
 */
#include "ui/main/main_window.h"

#include "program/program.h"
#include "res/resource.h"
#include "tariff/calendar.h"
#include "ui/main/budget_line.h"
#include "ui/main/connection_list.h"
#include "ui/main/import_command.h"
#include "ui/main/period_selection.h"
#include "ui/main/texts.h"

namespace taryfon {
namespace {

// The table holds two records or more: the import is no longer offered.
constexpr size_t kImportTableBytes = 40;

// The list's date and start columns, which name a row in the delete question.
constexpr size_t kDateColumn = 2;
constexpr size_t kStartColumn = 3;

// A hook that is not set is skipped, since calling an empty std::function would throw.
void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

} // namespace

std::string TextFields::text(int id) {
    // Looks the id up with find, so asking for a field never written gives an empty text and adds
    // no entry.
    const auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}

void TextFields::setText(int id, std::string_view text) {
    texts_[id] = std::string(text);
}

// The program holds this pointer from here until the destructor takes it back. It must outlive the
// window, because the destructor still calls it.
MainWindow::MainWindow(Program& program, Controls& fields, MainWindowFrame& frame)
    : program_(program), fields_(fields), frame_(frame) {
    program_.AttachMainWindow(this);
}

MainWindow::~MainWindow() {
    program_.AttachMainWindow(nullptr);
}

// The order matters: the period, the user and the list's columns are in place before the first
// RebuildList, which needs them. InitPeriod also gives the month that the month field and the
// statistics caption show below.
void MainWindow::Open(const WindowsVersion& version) {
    const SettingsBlock& settings = program_.ledger.settings;
    frame_.LoadIcons();
    frame_.AddTrayIcon();
    program_.CheckWindowsVersion(version, frame_.Owner());
    Call(hooks.setUpToolbar);
    frame_.CentreOnDesktop();
    const int month =
        InitPeriod(fields_, settings, program_.services.clock.LocalTime(), program_.ledger.period);
    InitUserSelection(fields_, settings, static_cast<uint32_t>(program_.currentUserNumber),
                      program_.ledger.period);
    AddListColumns();
    Call(hooks.createStatisticsDialog);
    fields_.setText(IDC_MAIN_TOTAL_TIME, " ");
    fields_.setText(IDC_MAIN_TOTAL_COST, " ");
    frame_.CreateMonitorWindow();
    ShowMonth(fields_, month);
    program_.RebuildList();
    // The comparison is strict, so exactly 40 bytes still leaves the import on offer. Import()
    // repeats the test, as the table may have grown by then.
    if (program_.ledger.table.TableByteCount() > kImportTableBytes)
        frame_.EnableMenuItem(IDM_IMPORT_RPMODEM, false);
    if (settings.hideListAtStart == 1)
        frame_.PostMinimise();
    fields_.setText(IDC_MAIN_STAT_MONTH_NAME, MonthName(month));
    program_.InitTimeStatistics();
}

void MainWindow::OnCommand(int id, int code) {
    // Menu choices and button clicks arrive with code 0. Other control notifications, such as a
    // changed edit field, have other codes and are dropped here.
    if (code != 0)
        return;
    if (!OnMenuCommand(id))
        OnControlCommand(id);
}

// Answers false for an id it does not know, which makes OnCommand try the toolbar and control ids
// next.
bool MainWindow::OnMenuCommand(int id) {
    switch (id) {
    case IDM_TRAY_LIST:
        ShowList();
        break;
    case IDM_TRAY_DATA:
        frame_.ShowMonitorWindow();
        break;
    case IDM_TRAY_OPTIONS:
        // The main window is brought up first, as it may be hidden when the tray menu is used.
        ShowList();
        ShowOptions();
        break;
    case IDM_TRAY_EXIT:
        // Unlike IDM_EXIT below, this marks the exit as requested, so OnClose does not turn it
        // into a minimise when closeToTray is 1.
        RequestExit();
        break;
    case IDM_IMPORT_RPMODEM:
        Import();
        break;
    case IDM_EXIT:
        frame_.SendClose();
        break;
    case IDM_ABOUT:
        Call(hooks.showAbout);
        break;
    case IDM_MAIL_BUG_REPORT:
        OpenMail(kBugReportMailLink);
        break;
    case IDM_MAIL_SUGGESTIONS:
        OpenMail(kSuggestionsMailLink);
        break;
    case IDM_FIX_WEEKDAYS:
        FixWeekdays();
        break;
    case IDM_CONVERT_RECORD_FLAGS:
        ConvertRecordFlags();
        break;
    case IDM_COMPARE_TARIFFS:
        Call(hooks.compareTariffs);
        break;
    case IDM_WHATS_NEW:
        OpenProgramFile(u"co nowego.txt", 0);
        break;
    case IDM_IMPORTANT:
        OpenProgramFile(u"wa\u017cne.txt", 0);
        break;
    default:
        return false;
    }
    return true;
}

bool MainWindow::OnControlCommand(int id) {
    switch (id) {
    case IDM_TB_RECALCULATE:
        Rebuild();
        break;
    case IDM_TB_EDIT:
        AfterConnectionDialog(hooks.editConnection);
        break;
    case IDM_TB_ADD:
        AfterConnectionDialog(hooks.addConnection);
        break;
    case IDM_TB_DELETE:
        Delete();
        break;
    case IDM_TB_REPORT:
        WriteListReport(program_, fields_, frame_.Owner());
        break;
    case IDM_TB_STATISTICS:
        OpenProgramFile(u"StaticTRF.exe", 0);
        break;
    case IDM_TB_OPTIONS:
        ShowOptions();
        break;
    case IDM_TB_INFO:
        Call(hooks.showAbout);
        break;
    case IDM_TB_HELP:
        OpenProgramFile(u"taryfon.chm", frame_.Owner());
        break;
    case IDC_MAIN_DETAILS:
        ShowStatistics();
        break;
    default:
        return false;
    }
    return true;
}

// The month spinner is handed the fields alone, the user spinner the ledger's period as well. The
// list is rebuilt when the handler answers true; any other id leaves it alone.
void MainWindow::OnSpinner(int id, int position) {
    const SettingsBlock& settings = program_.ledger.settings;
    bool rebuild = false;
    if (id == IDC_MAIN_MONTH_SPIN)
        rebuild = OnMonthSpinner(fields_, settings, position);
    else if (id == IDC_MAIN_USER_SPIN)
        rebuild = OnUserSpinner(fields_, settings, position, program_.ledger.period);
    if (rebuild)
        Rebuild();
}

void MainWindow::OnSize(bool minimised) {
    Call(hooks.fitToolbar);
    if (minimised)
        OnMinimise();
}

// Hides the window altogether. During a connection the monitor window is shown in its place.
void MainWindow::OnMinimise() {
    frame_.Hide();
    if (program_.Connected())
        frame_.ShowMonitorWindow();
}

// Tests the tray setting before the question: with closeToTray at 1 and no exit requested, the
// window is minimised, nothing is asked and nothing is stored. Any answer but Yes also leaves the
// program running.
void MainWindow::OnClose() {
    const SettingsBlock& settings = program_.ledger.settings;
    if (!exitRequested && settings.closeToTray == 1) {
        frame_.PostMinimise();
        return;
    }
    // With noExitConfirmation at 1 the condition stops here, and the message box is never shown.
    if (settings.noExitConfirmation != 1 &&
        program_.services.messages.Show(frame_.Owner(), ExitQuestion(), kInfoCaption,
                                        MessageButtons::YesNo,
                                        MessageIcon::None) != MessageResult::Yes)
        return;
    // Done before End(), while the monitor window can still tell its position.
    StoreMonitorPosition();
    frame_.End();
}

void MainWindow::OnSystemColourChange() {
    // Runs the same hook as Open(), so the hook has to cope with a toolbar that already exists.
    Call(hooks.setUpToolbar);
}

void MainWindow::ShowDataFileNotice() {
    program_.services.messages.Info(frame_.Owner(), DataFileNotSavedMessage());
}

void MainWindow::StoreMonitorPosition() {
    const std::optional<ScreenPoint> position = frame_.MonitorWindowPosition();
    // Without a position the settings keep their old values and the file is not written.
    if (!position)
        return;
    SettingsBlock& settings = program_.ledger.settings;
    settings.monitorWindowLeft = position->left;
    settings.monitorWindowTop = position->top;
    SaveSettings(program_.SettingsFile(), settings, program_.services.files);
}

void MainWindow::ReadPeriod(ListPeriod& period) {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    taryfon::ReadPeriod(fields_, period);
}

void MainWindow::ShowList(const Ledger& ledger, const ListTotals& totals) {
    frame_.ShowRows(ledger.model);
    ShowMainWindowTotals(totals, fields_);
    // `statistics_` is used without a test, so it must be set before a list is shown.
    ShowStatisticsTotals(totals, *statistics_);
    frame_.FitTotals();
}

void MainWindow::ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) {
    taryfon::ShowTimeStatistics(statistics, connectionStored, fields_);
}

// Told once per run, and only after the message that found it has returned: a modal box
// inside the monitor's timer would let the next poll run under it.
void MainWindow::DataFileNotSaved() {
    if (noticePosted_)
        return;
    noticePosted_ = true;
    frame_.PostDataFileNotice();
}

void MainWindow::ShowBudget(const BudgetWatch& budget) {
    ShowBudgetLine(MakeBudgetLine(budget.use(), budget.figures()), fields_);
    frame_.FitTotals();
}

void MainWindow::ShowSessionTime(std::string_view text) {
    fields_.setText(IDC_MAIN_STAT_SESSION, text);
}

// Brings the window up; the overload with a ledger fills in the rows and totals instead.
void MainWindow::ShowList() {
    frame_.ShowWindow();
    if (program_.Connected())
        frame_.ShowMonitorWindow();
}

void MainWindow::AddListColumns() {
    const SettingsBlock& settings = program_.ledger.settings;
    frame_.SetUpListColumns(VisibleListColumns(settings), settings.showGrid == 1);
}

void MainWindow::RebuildListColumns() {
    // The old columns go first, or the new set would be added beside them.
    frame_.DeleteListColumns();
    AddListColumns();
}

void MainWindow::ShowOptions() {
    Call(hooks.showOptions);
}

void MainWindow::RequestExit() {
    // Set before the close is sent, because OnClose reads it to decide between the tray and a real
    // exit.
    exitRequested = true;
    frame_.SendClose();
}

void MainWindow::Import() {
    const std::optional<ImportResult> result = RunImportCommand(program_, frame_.Owner());
    if (program_.ledger.table.TableByteCount() > kImportTableBytes)
        frame_.EnableMenuItem(IDM_IMPORT_RPMODEM, false);
    // A cancelled or unreadable import has no result, and so no notice either.
    if (result && result->showNotice() && hooks.showImportNotice)
        hooks.showImportNotice(*result);
}

void MainWindow::FixWeekdays() {
    program_.ledger.table.FixWeekdays();
    // Greyed after one run; nothing in this class enables the item again.
    frame_.EnableMenuItem(IDM_FIX_WEEKDAYS, false);
    RebuildAndSave();
}

void MainWindow::ConvertRecordFlags() {
    program_.ledger.table.ConvertRecordFlags();
    frame_.EnableMenuItem(IDM_CONVERT_RECORD_FLAGS, false);
    RebuildAndSave();
}

// A failure shows nothing: there is no mail program to tell it to.
void MainWindow::OpenMail(const char* link) {
    // The link is wrapped as a path because that is what Open takes; it names no file on disk.
    program_.services.shell->Open(frame_.Owner(), std::filesystem::path(link));
}

// The shell cannot tell a missing file from its other failures, so every failure to open
// one of the program's own files names the file as missing.
void MainWindow::OpenProgramFile(std::u16string_view fileName, WindowRef owner) {
    const std::filesystem::path path = program_.paths.programDirectory / fileName;
    if (!program_.services.shell->Open(owner, path))
        program_.services.messages.Info(0, MissingFileMessage(fileName));
}

// Whatever the dialog's outcome, the table is sorted, listed and saved.
void MainWindow::AfterConnectionDialog(const std::function<void()>& dialog) {
    Call(dialog);
    // The dialogs may add a record or change a date, so the order is restored before the rows are
    // built from it.
    program_.ledger.table.Sort();
    RebuildAndSave();
}

// A refused delete, or none at all, still lists and saves.
void MainWindow::Delete() {
    AskAndDelete();
    RebuildAndSave();
}

// Asks about the focused row and deletes its record on Yes. It returns early for an empty list, a
// row out of range or any other answer; the rebuild and save are left to Delete().
void MainWindow::AskAndDelete() {
    const ListModel& model = program_.ledger.model;
    if (model.rowCount() == 0)
        return;
    const int row = frame_.FocusedRow();
    // The sign is tested before the cast, since -1 would become a huge size_t. With 3 rows, 0..2
    // pass and 3 is refused.
    if (row < 0 || static_cast<size_t>(row) >= model.rowCount())
        return;
    const size_t index = static_cast<size_t>(row);
    std::string question(model.cell(index, kDateColumn));
    question += "  ";
    question += model.cell(index, kStartColumn);
    if (program_.services.messages.Show(frame_.Owner(), question, DeleteQuestionCaption(),
                                        MessageButtons::YesNo,
                                        MessageIcon::Warning) != MessageResult::Yes)
        return;
    // A row number is not a record number: the list can show a selection, so row 0 may stand for
    // record 5. The frame is given the row, the table the record.
    const size_t record = model.recordIndex(index);
    frame_.DeleteRow(row);
    // Guards against an index past the table's end; the rebuild in Delete() then brings the list
    // back in line with the table.
    if (record < program_.ledger.table.size())
        program_.ledger.table.Delete(record);
}

// The button stays greyed while the dialog shows; the dialog enables it when it hides.
void MainWindow::ShowStatistics() {
    // Returns before the button is greyed: without a dialog nothing would enable it again.
    if (!hooks.showStatisticsDialog)
        return;
    hooks.showStatisticsDialog();
    fields_.enable(IDC_MAIN_DETAILS, false);
}

// The shared ending of the commands that change the table: the list is brought up to date first,
// then the data file is written.
void MainWindow::RebuildAndSave() {
    Rebuild();
    Save();
}

void MainWindow::Rebuild() {
    program_.RebuildList();
}

void MainWindow::Save() {
    program_.SaveData();
}

} // namespace taryfon
