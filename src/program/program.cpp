/*
 * Carries the program from start-up to exit and passes news between the connection monitor and the
 * main window. Start fills the paths, settings, table and user in an order where later steps use
 * what earlier ones set. StartMonitor then builds the monitor over that same state, and the
 * monitor reports back through the private MonitorEvents overrides. A stored connection or dial
 * attempt rebuilds the list, and RebuildList ends with a look at the budget, as does each
 * accounting tick while connected. Calls to the main window are guarded, because it is null before
 * it opens and after it closes.
 */
#include "program/program.h"

#include "core/current_connection.h"
#include "core/user_detection.h"
#include "monitor/autostart.h"
#include "program/main_window_view.h"
#include "program/texts.h"

namespace taryfon {

bool IsProgramFileName(std::u16string_view fileName) {
    constexpr std::u16string_view kName = u"taryfon.exe";
    // Equal lengths let the loop index both names with one counter, and refuse a name that merely
    // begins with the right text.
    if (fileName.size() != kName.size())
        return false;
    for (size_t i = 0; i < kName.size(); ++i) {
        char16_t unit = fileName[i];
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        if (unit != kName[i])
            return false;
    }
    return true;
}

StartOutcome Program::Start(const SystemFacts& facts) {
    // Checked before anything is read or allocated, so a refused start leaves the files as they
    // were.
    if (!IsProgramFileName(facts.programFile.filename().u16string()))
        return StartOutcome::WrongProgramFile;
    // The paths come first: the table's allocation, SettingsFile and the budget's file name all
    // build on them.
    paths.programDirectory = facts.programFile.parent_path();
    paths.windowsDirectory = facts.windowsDirectory;
    if (AllocateConnectionTable(paths, ledger.table) != 0)
        return StartOutcome::NoMemory;
    LoadSettings(SettingsFile(), ledger.settings, services.files);
    budget.Load(paths.programDirectory / kIniFileName, services.files);
    dataBehindTable = LoadConnectionTable(paths, ledger.table, services.files).bytesBehind;
    // Recovery works on the table just loaded, so it cannot move above the load. A full table only
    // brings up the message; the start goes on.
    if (RecoverCurrentConnection(paths, ledger.table, currentRecord, services.files) ==
        RecoveryOutcome::TableFull)
        ShowTableFull();
    logonName = facts.userName;
    // Needs the settings loaded above. They are written back only when the detection asks for it.
    const UserDetection detection = DetectCurrentUser(
        ledger.settings,
        facts.userName ? std::optional<std::string_view>(*facts.userName) : std::nullopt);
    currentUserNumber = detection.currentUserNumber;
    if (detection.saveSettings)
        SaveSettings(SettingsFile(), ledger.settings, services.files);
    // Last, so that a start refused by one of the early returns launches no other program.
    StartAutoStart(AutoStartMoment::ProgramStart, ledger.settings, services.shell);
    return StartOutcome::Run;
}

void Program::CheckWindowsVersion(const WindowsVersion& version, WindowRef mainWindow) {
    const VersionDecision decision = DecideWindowsVersion(version);
    // Set before the message is shown, so the kind is already in place while the box is open. An
    // unsupported system gets its kind and the message, and the program goes on.
    windowsKind = decision.windowsKind;
    if (decision.message)
        services.messages.Show(mainWindow, *decision.message, kVersionCheckCaption,
                               MessageButtons::Ok, MessageIcon::None);
}

void Program::RebuildList() {
    if (mainWindow_)
        mainWindow_->ReadPeriod(ledger.period);
    // The period has to be read from the window before this, or the list would be built for the
    // old one.
    ledger.Rebuild();
    if (mainWindow_)
        mainWindow_->ShowList(ledger, ledger.Totals());
    CheckBudget();
}

void Program::ListGridLinesChanged(bool gridLines) {
    if (mainWindow_)
        mainWindow_->ShowListGridLines(gridLines);
}

void Program::ListColumnsChanged() {
    if (mainWindow_)
        mainWindow_->RebuildListColumns();
}

void Program::CheckBudget() {
    std::optional<LiveConnection> live;
    // Without a monitor, or with nothing being timed, `live` stays empty and the month is measured
    // from the stored records alone.
    if (const auto record = monitor_ ? monitor_->RecordIfEndedNow() : std::nullopt) {
        const LiveAccounting& accounting = monitor_->data().live;
        live = LiveConnection{*record, accounting.unitCountingStarted == 1,
                              accounting.secondsToNextUnit, accounting.unitSeconds};
    }
    // Read anew at each check, so a connection that runs past midnight is measured against the new
    // day.
    const PackedDate today = PackDate(services.clock.LocalTime());
    // Check stands first in the condition because it also does the warning and the tooltip; with
    // `monitor_` first, a check without a monitor would skip them.
    if (budget.Check(ledger.table, ledger.settings, today, live ? &*live : nullptr) && monitor_)
        monitor_->ArmHangUp();
    if (mainWindow_)
        mainWindow_->ShowBudget(budget);
}

void Program::InitTimeStatistics() {
    const PackedDate today = PackDate(services.clock.LocalTime());
    // Takes the total seconds of the last list build, so a call before RebuildList would work with
    // sums not yet counted.
    timeStatistics = CountTimeStatistics(ledger.table, ledger.period.listUserFilter, today,
                                         ledger.sums.totalSeconds);
    if (mainWindow_)
        mainWindow_->ShowTimeStatistics(timeStatistics, connectionStored);
}

int Program::SaveData() {
    const int saved = SaveConnectionTable(paths, ledger.table, services.files);
    if (saved != 0 && mainWindow_)
        mainWindow_->DataFileNotSaved();
    // Told after a failed save too, following DataFileNotSaved. The return value keeps the result:
    // 0 means saved.
    if (mainWindow_)
        mainWindow_->DataSaved();
    return saved;
}

std::filesystem::path Program::SettingsFile() const {
    return paths.programDirectory / kSettingsFileName;
}

void Program::ShowTableFull() {
    // Start can come here during recovery, before a main window is attached, so no owner window is
    // passed.
    services.messages.Info(0, TableFullMessage());
}

MonitorWindowModel& Program::StartMonitor(MonitorView& view, TrayIcon& tray,
                                          WindowCaptions& captions, RemoteAccess& remoteAccess,
                                          PerfStats& perfStats, WindowRef monitorWindow) {
    const MonitorWorld world{
        monitorData, ledger.settings,   ledger.table, currentRecord,
        paths,       currentUserNumber, windowsKind,  ledger.period.listUserFilter};
    const MonitorServices monitorServices{remoteAccess,
                                          perfStats,
                                          view,
                                          tray,
                                          captions,
                                          services.clock,
                                          services.timers,
                                          services.sound,
                                          services.messages,
                                          services.shell,
                                          services.files,
                                          monitorWindow};
    // MonitorEvents is a private base, so the conversion must happen inside a member; make_unique
    // could not convert `*this` itself.
    MonitorEvents& events = *this;
    monitor_ = std::make_unique<ConnectionMonitor>(world, monitorServices, events);
    const BudgetServices budgetServices{tray, services.sound, services.messages, services.timers};
    budget.Attach(&budgetServices);
    return *monitor_;
}

void Program::StopMonitor() {
    // The budget lets go of the tray and the other services before the monitor is destroyed. The
    // reference StartMonitor returned is invalid after the reset, while CheckBudget still works
    // without a monitor.
    budget.Attach(nullptr);
    monitor_.reset();
}

// Every tick of the accounting tells the running time; the budget is looked at with it.
void Program::ShowSessionTime(std::string_view text) {
    if (mainWindow_)
        mainWindow_->ShowSessionTime(text);
    // A session text that arrives while no connection is timed leaves the budget alone.
    if (Connected())
        CheckBudget();
}

// The monitor saved the data file before each of these two.
void Program::DialAttemptStored() {
    RebuildList();
    if (mainWindow_)
        mainWindow_->DataSaved();
}

void Program::ConnectionStored(uint32_t runningSeconds, uint32_t storedSeconds) {
    RebuildList();
    // Adds the one connection to the running statistics instead of counting the whole table again,
    // so it must run once per stored connection.
    AddFinishedConnection(timeStatistics, runningSeconds, storedSeconds);
    connectionStored = true;
    if (mainWindow_) {
        mainWindow_->ShowTimeStatistics(timeStatistics, connectionStored);
        mainWindow_->DataSaved();
    }
}

void Program::DataFileNotSaved() {
    if (mainWindow_)
        mainWindow_->DataFileNotSaved();
}

void Program::TableFull() {
    ShowTableFull();
}

void Program::ShowMainWindow() {
    if (mainWindow_)
        mainWindow_->ShowYourself();
}

} // namespace taryfon
