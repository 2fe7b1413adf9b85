/*
 * Drives a MainWindow through opening, commands, spinners and closing without a real window. The
 * fixture hands it a Program built on fake services, in-memory controls and a frame that records
 * the calls made to it. A test puts settings, records and hooks in place, usually calls Open,
 * sends a command, and then reads the frame's log, the control texts, the shown messages or the
 * files written to a temporary folder. Messages that a real window would deliver later are just
 * logged here, so a test calls the follow-up handler, such as OnClose, itself.
 */
#include "ui/main/main_window.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/march_records.h"
#include "support/memory_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::FakeServices;
using testing::MarchRecord;
using testing::MemoryControls;
using testing::TempDir;

// The window side, as a log of what was asked of it.
class RecordingFrame : public MainWindowFrame {
public:
    // Calls in the order they came. Queries, DeleteRow, EnableMenuItem and FitTotals add nothing
    // here, so a test can compare the whole log without listing them.
    std::vector<std::string> log;
    std::vector<std::string> headers;
    bool gridLines = false;
    size_t rows = 0;
    // -1 stands for no focused row, the state in which a delete has nothing to ask about.
    int focused = -1;
    std::vector<int> deleted;
    // Filled by the window's calls, so contains() tells an item the window never touched from one
    // it disabled.
    std::map<int, bool> menuEnabled;
    // Left and top differ so that a swap of the two would show in the saved settings.
    std::optional<ScreenPoint> monitorPosition = ScreenPoint{321, 123};
    // Runs inside CreateMonitorWindow, which lets a test look at the controls halfway through the
    // opening.
    std::function<void()> onMonitorWindow;

    // A recognisable value, so a message or shell call owned by the main window can be told from
    // one with owner 0.
    WindowRef Owner() override { return 77; }
    void LoadIcons() override { log.push_back("icons"); }
    void AddTrayIcon() override { log.push_back("tray"); }
    void CentreOnDesktop() override { log.push_back("centre"); }
    // Headers are turned into UTF-8 here so that tests can compare them with the literals in this
    // source.
    void SetUpListColumns(const std::vector<ColumnSpec>& columns, bool grid) override {
        log.push_back("columns");
        headers.clear();
        for (const ColumnSpec& column : columns)
            headers.push_back(Cp1250ToUtf8(column.header));
        gridLines = grid;
    }
    void SetListGridLines(bool grid) override {
        log.push_back(grid ? "grid" : "no grid");
        gridLines = grid;
    }
    void DeleteListColumns() override {
        log.push_back("no columns");
        headers.clear();
    }
    void CreateMonitorWindow() override {
        log.push_back("monitor");
        if (onMonitorWindow)
            onMonitorWindow();
    }
    void ShowRows(const ListModel& model) override {
        log.push_back("rows");
        rows = model.rowCount();
    }
    int FocusedRow() override { return focused; }
    void DeleteRow(int row) override { deleted.push_back(row); }
    void EnableMenuItem(int id, bool enabled) override { menuEnabled[id] = enabled; }
    void FitTotals() override {}
    void ShowWindow() override { log.push_back("show"); }
    void Hide() override { log.push_back("hide"); }
    void PostMinimise() override { log.push_back("post minimise"); }
    void SendClose() override { log.push_back("close"); }
    void PostDataFileNotice() override { log.push_back("post notice"); }
    void ShowMonitorWindow() override { log.push_back("show monitor"); }
    std::optional<ScreenPoint> MonitorWindowPosition() override { return monitorPosition; }
    void End() override { log.push_back("end"); }

    // Matches a whole entry at any position: "grid" is not found in a log that holds just "no
    // grid". Tests that care about order compare the log itself.
    bool Logged(std::string_view entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
};

// The order of the members matters: program takes its services from fakes, and window comes last
// so that it is destroyed before the program, fields and frame it was given.
class MainWindowTest : public ::testing::Test {
protected:
    FakeServices fakes;
    Program program{fakes.services()};
    TempDir folder;
    MemoryControls fields;
    RecordingFrame frame;
    // Optional because it can be made only in SetUp, once the paths, the clock and the static
    // controls are ready.
    std::optional<MainWindow> window;

    void SetUp() override {
        // Sends the program's files to the temporary folder, where StoredRecords and the settings
        // checks read back what a save really wrote.
        program.paths = {folder.path(), {}};
        // 2 March 2004, a Tuesday.
        fakes.clock.now = {2004, 3, 2, 2, 12, 0, 0, 0};
        // Static controls take text without raising a change notification, as labels do.
        fields.declareStatic(IDC_MAIN_TOTAL_TIME);
        fields.declareStatic(IDC_MAIN_TOTAL_COST);
        fields.declareStatic(IDC_MAIN_STAT_MONTH_NAME);
        // The window is constructed but not opened. Several tests send commands in this state, so
        // their logs start without the entries of Open.
        window.emplace(program, fields, frame);
    }
    // Appends straight to the table in the order given. Nothing is sorted, listed or saved until
    // Open or a command does it.
    void Add(std::initializer_list<ConnectionRecord> records) {
        for (const ConnectionRecord& record : records)
            program.ledger.table.Append(record);
    }
    // Gives a fixed Windows version, NT 5.1, so that the result does not depend on the machine
    // running the test.
    void Open() { window->Open(WindowsVersion{kPlatformNt, 5, 1, 2600, ""}); }
    // Counts what is on disk, not in memory, at 40 bytes a record: 80 bytes give 2. A file that
    // cannot be read counts as 0, and the division drops an incomplete record.
    size_t StoredRecords() {
        const auto bytes = ReadFileBytes(program.paths.dataFile());
        return bytes ? bytes->size() / 40 : 0;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& message : fakes.messages.shown)
            texts.push_back(message.text);
        return texts;
    }
};

// Hooks and frame write into one log, which is how the place of the toolbar and the statistics
// dialog among the frame's calls is checked. The hooks must be set before Open, since Open runs
// them.
TEST_F(MainWindowTest, OpensInItsOrderWithBlankTotalsUntilTheListIsBuilt) {
    window->hooks.setUpToolbar = [this] { frame.log.push_back("toolbar"); };
    window->hooks.createStatisticsDialog = [this] { frame.log.push_back("statistics"); };
    std::string timeWhileMonitorMade, costWhileMonitorMade;
    // Captures the totals while the monitor window is being made, the step just before the rows.
    // They hold a single space then, not an empty string.
    frame.onMonitorWindow = [&] {
        timeWhileMonitorMade = fields.text(IDC_MAIN_TOTAL_TIME);
        costWhileMonitorMade = fields.text(IDC_MAIN_TOTAL_COST);
    };
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30), MarchRecord(20, 1000, 5)});
    Open();

    const std::vector<std::string> order = {"icons",   "tray",       "toolbar", "centre",
                                            "columns", "statistics", "monitor", "rows"};
    EXPECT_EQ(frame.log, order);
    EXPECT_EQ(timeWhileMonitorMade, " ");
    EXPECT_EQ(costWhileMonitorMade, " ");
    EXPECT_EQ(frame.rows, 3u);
    // All three records fall in March: 90 + 30 + 5 = 125 seconds, which is 2 minutes 5 seconds.
    // The month's figure below is the same for that reason.
    EXPECT_EQ(fields.text(IDC_MAIN_TOTAL_TIME), "00:02:05");
    EXPECT_EQ(Cp1250ToUtf8(fields.text(IDC_MAIN_MONTH_TEXT)), "Marzec");
    EXPECT_EQ(Cp1250ToUtf8(fields.text(IDC_MAIN_STAT_MONTH_NAME)), "Marzec");
    EXPECT_EQ(fields.text(IDC_MAIN_STAT_MONTH), "00:02:05");
    // The clock stands at 2 March, so of the three records just the one of 30 seconds counts as
    // today.
    EXPECT_EQ(fields.text(IDC_MAIN_STAT_TODAY), "00:00:30");
    // "Brak" means none: there is no connection in this run to measure.
    EXPECT_EQ(fields.text(IDC_MAIN_STAT_SESSION), "Brak");
    EXPECT_EQ(window->statistics().text(IDC_STATS_COUNT), "3");
    // Three records are more than the one that still leaves the import on offer.
    EXPECT_EQ(frame.menuEnabled[IDM_IMPORT_RPMODEM], false);
}

// The lower side of the limit: with one record the window does not touch the menu item at all. Two
// records are enough to grey it, as the import test further down shows.
TEST_F(MainWindowTest, TheImportStaysOfferedWhileTheTableHoldsOneRecord) {
    Add({MarchRecord(1, 36000, 90)});
    Open();
    EXPECT_FALSE(frame.menuEnabled.contains(IDM_IMPORT_RPMODEM));
}

// Open only posts the request to minimise. The hiding itself belongs to OnMinimise, which nothing
// calls here, so "hide" must be missing from the log.
TEST_F(MainWindowTest, HideListAtStartPostsTheMinimiseThatHidesIt) {
    program.ledger.settings.hideListAtStart = 1;
    Open();
    EXPECT_TRUE(frame.Logged("post minimise"));
    EXPECT_FALSE(frame.Logged("hide"));
}

TEST_F(MainWindowTest, ColumnsFollowTheSettingsAndGridLines) {
    SettingsBlock& settings = program.ledger.settings;
    // With these five hidden, seven columns remain, the first of which has an empty header.
    settings.hideSpeedColumn = settings.hideTransferColumn = settings.hideUnitsColumn = 1;
    settings.hideCostColumn = settings.hideIdColumn = 1;
    settings.showGrid = 0;
    Open();
    const std::vector<std::string> fewest = {"",     "Lp.",     "Data",    "Godzina",
                                             "Czas", "Wysłano", "Odebrano"};
    EXPECT_EQ(frame.headers, fewest);
    EXPECT_FALSE(frame.gridLines);

    // A save of the options tells the program, and the window makes its columns again.
    settings.hideCostColumn = 0;
    settings.showGrid = 1;
    // Drops the entries of Open so that the comparison below covers just the two notifications.
    frame.log.clear();
    // The calls go to the program, not to the window, and still reach the frame. The columns are
    // deleted before they are made again, and there is no "rows" entry, so the rows are not listed
    // anew.
    program.ListGridLinesChanged(true);
    program.ListColumnsChanged();
    const std::vector<std::string> order = {"grid", "no columns", "columns"};
    EXPECT_EQ(frame.log, order);
    // One column came back: 7 + 1 = 8 headers.
    EXPECT_EQ(frame.headers.size(), fewest.size() + 1);
    EXPECT_TRUE(frame.gridLines);
}

// One row of the closing table. The first four fields are the input, the settings, the way of
// closing and the user's answer; the last three are what must follow.
struct CloseCase {
    bool closeToTray;
    bool fromTrayExit;
    bool noConfirmation;
    // Also set where no question is expected. A No in such a row shows that the answer is not
    // consulted, because the program ends all the same.
    MessageResult answer;
    bool asked;
    // Means that a minimise was posted, not that Hide was called.
    bool hidden;
    bool ended;
};

TEST_F(MainWindowTest, CloseSequence) {
    // Without closeToTray a close asks, unless noConfirmation is set, and ends the program on Yes.
    // With closeToTray a plain close minimises without a question. An exit from the tray overrides
    // that and goes through the same question as the first rows.
    const CloseCase cases[] = {
        {false, false, false, MessageResult::Yes, true, false, true},
        {false, false, false, MessageResult::No, true, false, false},
        {false, false, true, MessageResult::No, false, false, true},
        {true, false, false, MessageResult::Yes, false, true, false},
        {true, true, false, MessageResult::Yes, true, false, true},
        {true, true, false, MessageResult::No, true, false, false},
        {true, true, true, MessageResult::No, false, false, true},
    };
    for (const CloseCase& c : cases) {
        // A new frame and window for each row keep exitRequested and the log of one case out of
        // the next. The program is shared, so its settings are set again in each round.
        RecordingFrame caseFrame;
        MainWindow caseWindow(program, fields, caseFrame);
        fakes.messages.shown.clear();
        fakes.messages.answer = c.answer;
        program.ledger.settings.closeToTray = c.closeToTray;
        program.ledger.settings.noExitConfirmation = c.noConfirmation;
        if (c.fromTrayExit) {
            // The command sets exitRequested and asks the frame to close. The recording frame
            // delivers no message, so OnClose is called by hand below.
            caseWindow.OnCommand(IDM_TRAY_EXIT, 0);
            EXPECT_TRUE(caseWindow.exitRequested);
            EXPECT_TRUE(caseFrame.Logged("close"));
        }
        caseWindow.OnClose();
        // The index of the row, for the failure text. It works because c is a reference into the
        // array; a copy would have an unrelated address.
        const std::string at = std::to_string(&c - cases);
        EXPECT_EQ(caseFrame.Logged("post minimise"), c.hidden) << at;
        EXPECT_EQ(caseFrame.Logged("end"), c.ended) << at;
        // An ASSERT, so that shown[0] below is not read when no message came.
        ASSERT_EQ(fakes.messages.shown.size(), c.asked ? 1u : 0u) << at;
        if (c.asked) {
            EXPECT_EQ(fakes.messages.shown[0].text, "Czy chcesz zakończyć program");
            EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - informacja");
            EXPECT_EQ(fakes.messages.shown[0].owner, 77u);
            EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::YesNo);
        }
    }
}

// The request to exit made in the tray outlives the No. Were it dropped, closeToTray would turn
// the second close into a minimise, and there would be one question instead of two.
TEST_F(MainWindowTest, ATrayExitAnsweredNoAsksAgainAtTheNextCloseInsteadOfHiding) {
    program.ledger.settings.closeToTray = 1;
    fakes.messages.answer = MessageResult::No;
    window->OnCommand(IDM_TRAY_EXIT, 0);
    window->OnClose();
    window->OnCommand(IDM_EXIT, 0);
    window->OnClose();
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_FALSE(frame.Logged("post minimise"));
}

TEST_F(MainWindowTest, ClosingStoresTheMonitorWindowPlace) {
    // Without this the close would wait for an answer to the question before ending.
    program.ledger.settings.noExitConfirmation = 1;
    window->OnClose();
    SettingsBlock saved;
    // Reads the settings file into a new block, so the values below come from the disk.
    // LoadSettings gives 0 on success, and the ASSERT stops the test from checking a block that
    // was not loaded.
    ASSERT_EQ(LoadSettings(program.SettingsFile(), saved, DiskFiles()), 0);
    EXPECT_EQ(saved.monitorWindowLeft, 321);
    EXPECT_EQ(saved.monitorWindowTop, 123);
}

// The log is not cleared between the two calls: the first "hide" is from the unconnected state,
// and the second brings "show monitor" after it.
TEST_F(MainWindowTest, MinimisingHidesAndShowsTheMonitorWindowOnlyWhileConnected) {
    window->OnMinimise();
    EXPECT_EQ(frame.log, std::vector<std::string>{"hide"});
    program.monitorData.state.connected = 1;
    window->OnMinimise();
    EXPECT_EQ(frame.log, (std::vector<std::string>{"hide", "hide", "show monitor"}));
}

// Showing the list and showing the monitor window are separate commands. The options command, sent
// here while connected, brings up both windows before it runs its hook. None of the three counts
// as a request to exit.
TEST_F(MainWindowTest, TrayCommands) {
    window->OnCommand(IDM_TRAY_LIST, 0);
    EXPECT_EQ(frame.log, std::vector<std::string>{"show"});
    frame.log.clear();
    window->OnCommand(IDM_TRAY_DATA, 0);
    EXPECT_EQ(frame.log, std::vector<std::string>{"show monitor"});
    frame.log.clear();
    bool options = false;
    window->hooks.showOptions = [&] {
        options = true;
        frame.log.push_back("options");
    };
    program.monitorData.state.connected = 1;
    window->OnCommand(IDM_TRAY_OPTIONS, 0);
    EXPECT_EQ(frame.log, (std::vector<std::string>{"show", "show monitor", "options"}));
    EXPECT_FALSE(window->exitRequested);
}

// The question stands in the caption, and the text names the row: 40000 seconds after midnight is
// 11 hours (39600), 6 minutes (360) and 40 seconds.
TEST_F(MainWindowTest, DeleteAsksWithTheRowsDateAndStartThenRemovesItsRecord) {
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30), MarchRecord(3, 3661, 5)});
    Open();
    // Row 1 is the second record, as rows count from 0.
    frame.focused = 1;
    fakes.messages.answer = MessageResult::Yes;
    window->OnCommand(IDM_TB_DELETE, 0);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "02.03.2004  11:06:40");
    EXPECT_EQ(fakes.messages.shown[0].caption, "Czy na pewno chcesz to usunąć?");
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fakes.messages.shown[0].owner, 77u);
    EXPECT_EQ(frame.deleted, std::vector<int>{1});
    ASSERT_EQ(program.ledger.table.size(), 2u);
    // The record of 3 March has moved up into the place of the deleted one, so it was the right
    // one that went.
    EXPECT_EQ(program.ledger.table[1].date, MakePackedDate(2004, 3, 3));
    EXPECT_EQ(frame.rows, 2u);
    EXPECT_EQ(StoredRecords(), 2u);
}

// Both ways of deleting nothing are tried: an answer of No, and no focused row. The second does
// not even ask, hence one message for two commands.
TEST_F(MainWindowTest, ARefusedOrUnfocusedDeleteStillRebuildsAndSaves) {
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30)});
    Open();
    fakes.messages.answer = MessageResult::No;
    frame.focused = 0;
    window->OnCommand(IDM_TB_DELETE, 0);
    frame.focused = -1;
    window->OnCommand(IDM_TB_DELETE, 0);
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(frame.deleted.empty());
    EXPECT_EQ(program.ledger.table.size(), 2u);
    EXPECT_EQ(StoredRecords(), 2u);
    // One listing from Open and one after each of the two delete commands.
    EXPECT_EQ(std::count(frame.log.begin(), frame.log.end(), "rows"), 3);
}

TEST_F(MainWindowTest, TheProgramsOwnFilesOpenThroughTheShellOrAreNamedMissing) {
    // The owner is what the shell call must receive. The help file is opened on behalf of the main
    // window, the other three with no owner.
    const struct {
        int command;
        const char* file;
        WindowRef owner;
    } cases[] = {
        {IDM_WHATS_NEW, "co nowego.txt", 0},
        {IDM_IMPORTANT, "ważne.txt", 0},
        {IDM_TB_STATISTICS, "StaticTRF.exe", 0},
        {IDM_TB_HELP, "taryfon.chm", 77},
    };
    for (const auto& c : cases) {
        for (bool opens : {true, false}) {
            fakes.shell->opened.clear();
            fakes.messages.shown.clear();
            fakes.shell->opens = opens;
            window->OnCommand(c.command, 0);
            ASSERT_EQ(fakes.shell->opened.size(), 1u) << c.file;
            // The literals are UTF-8. Going through char8_t makes the path read them as such,
            // where a plain char string would be taken in the system's code page and spoil the "ż"
            // of "ważne.txt".
            const std::u8string name(reinterpret_cast<const char8_t*>(c.file));
            EXPECT_EQ(fakes.shell->opened[0].path, folder.path() / std::filesystem::path(name));
            EXPECT_EQ(fakes.shell->opened[0].owner, c.owner) << c.file;
            if (opens) {
                EXPECT_TRUE(fakes.messages.shown.empty()) << c.file;
                continue;
            }
            ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.file;
            EXPECT_EQ(fakes.messages.shown[0].text,
                      std::string("Brak pliku '") + c.file + "' w katalogu programu");
            EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - informacja");
            // The message has no owner even for the help file, whose shell call had one.
            EXPECT_EQ(fakes.messages.shown[0].owner, 0u);
        }
    }
}

// The link travels in the same path field as a file name. The shell is made to fail throughout, to
// show that, unlike the file commands, these stay silent.
TEST_F(MainWindowTest, MailCommandsOpenPlaceholderAddressesAndShowNothingOnFailure) {
    fakes.shell->opens = false;
    window->OnCommand(IDM_MAIL_BUG_REPORT, 0);
    window->OnCommand(IDM_MAIL_SUGGESTIONS, 0);
    ASSERT_EQ(fakes.shell->opened.size(), 2u);
    for (const auto& opened : fakes.shell->opened) {
        const std::string link = opened.path.string();
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(link.rfind("mailto:", 0), 0u) << link;
        EXPECT_NE(link.find("@example.org?subject="), std::string::npos) << link;
    }
    EXPECT_NE(fakes.shell->opened[0].path, fakes.shell->opened[1].path);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(MainWindowTest, FixWeekdaysAndConvertFlagsWorkOnceThenGreyAndSave) {
    ConnectionRecord wrongDay = MarchRecord(1, 36000, 90);
    // Day 5 contradicts the date, which gives the command something to correct.
    wrongDay.weekday = 5;
    Add({wrongDay, MarchRecord(2, 40000, 30)});
    Open();
    window->OnCommand(IDM_FIX_WEEKDAYS, 0);
    EXPECT_EQ(program.ledger.table[0].weekday, 1); // 1 March 2004 was a Monday
    EXPECT_EQ(frame.menuEnabled[IDM_FIX_WEEKDAYS], false);
    EXPECT_EQ(StoredRecords(), 2u);
    // The two repairs grey their items separately: running the first leaves the second untouched.
    EXPECT_FALSE(frame.menuEnabled.contains(IDM_CONVERT_RECORD_FLAGS));
    window->OnCommand(IDM_CONVERT_RECORD_FLAGS, 0);
    EXPECT_EQ(frame.menuEnabled[IDM_CONVERT_RECORD_FLAGS], false);
}

// The two lines of the log are not in date order. Their number is what matters, since two records
// are the point at which the import is withdrawn.
TEST_F(MainWindowTest, ImportGreysItselfOnceTheTableHoldsTwoRecords) {
    const std::string log = "\"03.01.2004\",\"10:00:00\",\"DBwB\",60,1,1\r\n"
                            "\"01.01.2004\",\"10:00:00\",\"DBwB\",60,2,2\r\n";
    ASSERT_EQ(WriteFileDirect(folder / "RpModem.log", std::vector<uint8_t>(log.begin(), log.end())),
              0);
    Open();
    // No file has been chosen in the dialog yet, so nothing is imported and the item stays as it
    // was.
    window->OnCommand(IDM_IMPORT_RPMODEM, 0);
    EXPECT_FALSE(frame.menuEnabled.contains(IDM_IMPORT_RPMODEM));
    fakes.fileDialogs.answer = folder / "RpModem.log";
    window->OnCommand(IDM_IMPORT_RPMODEM, 0);
    EXPECT_EQ(frame.menuEnabled[IDM_IMPORT_RPMODEM], false);
    EXPECT_EQ(StoredRecords(), 2u);
}

// Dates typed into the pickers, never listed by the recalculate button, are the period of
// the list the import builds.
TEST_F(MainWindowTest, TheImportListsThePeriodThePickersShowNow) {
    const std::string log = "\"03.01.2004\",\"10:00:00\",\"DBwB\",60,1,1\r\n"
                            "\"04.01.2004\",\"10:00:00\",\"DBwB\",60,2,2\r\n"
                            "\"05.01.2004\",\"10:00:00\",\"DBwB\",60,2,2\r\n";
    ASSERT_EQ(WriteFileDirect(folder / "RpModem.log", std::vector<uint8_t>(log.begin(), log.end())),
              0);
    Open();
    ASSERT_EQ(frame.rows, 0u);
    // The third number is the day of the week, left at 0, and the fourth is the day of the month:
    // 4 January. The other picker gets 5 January.
    fields.setDateTime(IDC_MAIN_FROM_DATE, {2004, 1, 0, 4, 0, 0, 0, 0});
    fields.setDateTime(IDC_MAIN_TO_DATE, {2004, 1, 0, 5, 0, 0, 0, 0});
    fakes.fileDialogs.answer = folder / "RpModem.log";
    window->OnCommand(IDM_IMPORT_RPMODEM, 0);
    // Of the records of 3, 4 and 5 January, two are listed: both ends of the period belong to it.
    EXPECT_EQ(frame.rows, 2u);
    EXPECT_EQ(program.ledger.period.periodFrom, MakePackedDate(2004, 1, 4));
    EXPECT_EQ(program.ledger.period.periodTo, MakePackedDate(2004, 1, 5));
}

TEST_F(MainWindowTest, ConnectionDialogsAreFollowedBySortRebuildAndSave) {
    Open();
    for (int command : {IDM_TB_ADD, IDM_TB_EDIT}) {
        window->hooks.addConnection = [&] { program.ledger.table.Append(MarchRecord(9, 0, 10)); };
        window->hooks.editConnection = [&] { program.ledger.table.Append(MarchRecord(4, 0, 10)); };
        window->OnCommand(command, 0);
    }
    // Both hooks are set in each round, so two records in total mean that each command ran just
    // its own.
    ASSERT_EQ(program.ledger.table.size(), 2u);
    EXPECT_EQ(program.ledger.table[0].date, MakePackedDate(2004, 3, 4));
    EXPECT_EQ(frame.rows, 2u);
    EXPECT_EQ(StoredRecords(), 2u);
}

// The second argument is the notification code. A click carries 0; with another code, here that of
// a text change, the same id must do nothing.
TEST_F(MainWindowTest, OnlyAClickActsOnAControlCommand) {
    Open();
    frame.log.clear();
    window->OnCommand(IDM_TB_RECALCULATE, 0x300); // EN_CHANGE
    EXPECT_TRUE(frame.log.empty());
    window->OnCommand(IDM_TB_RECALCULATE, 0);
    EXPECT_EQ(frame.log, std::vector<std::string>{"rows"});
}

// With no hook set the button stays enabled. It is greyed once there is a dialog to show.
TEST_F(MainWindowTest, DetailsShowsTheStatisticsDialogAndGreysItsButton) {
    window->OnCommand(IDC_MAIN_DETAILS, 0);
    EXPECT_TRUE(fields.enabled(IDC_MAIN_DETAILS)); // nothing to show yet
    bool shown = false;
    window->hooks.showStatisticsDialog = [&] { shown = true; };
    window->OnCommand(IDC_MAIN_DETAILS, 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fields.enabled(IDC_MAIN_DETAILS));
}

TEST_F(MainWindowTest, MonthAndUserSpinnersRebuildByTheSettings) {
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30)});
    // MarchRecord makes dates in March only, so the date is replaced afterwards.
    program.ledger.table.Append([] {
        ConnectionRecord april = MarchRecord(1, 0, 60);
        april.date = MakePackedDate(2004, 4, 1);
        return april;
    }());
    Open();
    // Open lists the clock's month, so the April record is left out.
    EXPECT_EQ(frame.rows, 2u);
    program.ledger.settings.recalcOnMonthChange = 0;
    // With the setting off, turning to April leaves the March list in place. The same position
    // sent again with the setting on lists the one April record.
    window->OnSpinner(IDC_MAIN_MONTH_SPIN, 4);
    EXPECT_EQ(frame.rows, 2u);
    program.ledger.settings.recalcOnMonthChange = 1;
    window->OnSpinner(IDC_MAIN_MONTH_SPIN, 4);
    EXPECT_EQ(frame.rows, 1u);
    program.ledger.settings.recalcOnUserChange = 1;
    // Choosing user 2 empties the April list, so the rows are picked by user as well as by month.
    window->OnSpinner(IDC_MAIN_USER_SPIN, 2);
    EXPECT_EQ(frame.rows, 0u);
}

TEST_F(MainWindowTest, AnUnwritableDataFileIsToldOncePerRunAfterTheFailingSave) {
    // A folder that does not exist makes the writing of the data file fail.
    program.paths.programDirectory = folder / "no such folder";
    Add({MarchRecord(1, 36000, 90)});
    window->OnCommand(IDM_TB_RECALCULATE, 0);
    window->OnCommand(IDM_TB_DELETE, 0);
    window->OnCommand(IDM_TB_DELETE, 0);
    // Both deletes try to save although no row is focused, yet a single notice is posted.
    EXPECT_EQ(std::count(frame.log.begin(), frame.log.end(), "post notice"), 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
    // The posted notice is handled here by hand. Until then no message box has appeared, which
    // keeps it out of the command that failed to save.
    window->ShowDataFileNotice();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - informacja");
    EXPECT_NE(fakes.messages.shown[0].text.find("taryfon.dat"), std::string::npos);
    EXPECT_NE(fakes.messages.shown[0].text.find("w pamięci"), std::string::npos);
}

// No close takes place here: a delete with no focused row is enough to save, and the settings file
// is written along with the data.
TEST_F(MainWindowTest, EverySaveStoresTheMonitorWindowPlace) {
    Add({MarchRecord(1, 36000, 90)});
    window->OnCommand(IDM_TB_DELETE, 0);
    SettingsBlock saved;
    ASSERT_EQ(LoadSettings(program.SettingsFile(), saved, DiskFiles()), 0);
    EXPECT_EQ(saved.monitorWindowLeft, 321);
    EXPECT_EQ(saved.monitorWindowTop, 123);
}

} // namespace
} // namespace taryfon
