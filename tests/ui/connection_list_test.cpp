/*
 * Runs the connection list through a real Program whose windows are in-memory controls, with faked
 * services and a temporary folder. The controls hold the period, RebuildList makes the program
 * read it and build the rows, and the totals come back through the view into the main window and
 * the statistics dialog. The tests then look at the controls, at the report file and at what the
 * fake shell was asked to open. The view must be attached and the period set up before the first
 * rebuild, which the fixture does for each test.
 */
#include "ui/main/connection_list.h"

#include "program/main_window_view.h"
#include "program/program.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/memory_controls.h"
#include "ui/main/period_selection.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::FakeServices;
using testing::MemoryControls;
using testing::TempDir;

SystemTime Day(int year, int month, int day) {
    SystemTime time;
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint16_t>(month);
    time.day = static_cast<uint16_t>(day);
    return time;
}

// The user number goes into flags. The start 36000 is 10 * 3600 seconds, shown as 10:00:00, and
// weekday 1 is right only for Mondays, which the three dates used below all are.
ConnectionRecord Record(PackedDate date, uint32_t user) {
    ConnectionRecord record;
    record.date = date;
    record.startTime = 36000;
    record.durationSeconds = 60;
    record.weekday = 1;
    record.flags = user;
    return record;
}

// The main window as the tests see it: its fields and the statistics dialog's in memory.
class FieldsWindow : public MainWindowView {
public:
    MemoryControls window, statistics;
    int notSaved = 0;
    // The namespace must be spelled out: inside the class the plain name finds this one-argument
    // method and hides the free function. ShowTimeStatistics below needs it for the same reason.
    void ReadPeriod(ListPeriod& period) override { taryfon::ReadPeriod(window, period); }
    void ShowList(const Ledger&, const ListTotals& totals) override {
        ShowMainWindowTotals(totals, window);
        ShowStatisticsTotals(totals, statistics);
    }
    void ShowTimeStatistics(const TimeStatistics& counters, bool connectionStored) override {
        taryfon::ShowTimeStatistics(counters, connectionStored, window);
    }
    void DataFileNotSaved() override { ++notSaved; }
};

TEST(ListTotalFields, AreShownInBothWindows) {
    MemoryControls main, statistics;
    // Byte b3 is the Polish l with stroke in code page 1250, so the cost is expected to reach both
    // windows as unconverted bytes.
    const ListTotals totals{"3", "01:00:00", "1 kB", "2 kB", "8 bps", "4", "1.24 z\xb3"};
    ShowMainWindowTotals(totals, main);
    ShowStatisticsTotals(totals, statistics);
    EXPECT_EQ(main.text(IDC_MAIN_TOTAL_TIME), "01:00:00");
    EXPECT_EQ(main.text(IDC_MAIN_TOTAL_COST), "1.24 z\xb3");
    EXPECT_EQ(statistics.text(IDC_STATS_TIME), "01:00:00");
    EXPECT_EQ(statistics.text(IDC_STATS_COST), "1.24 z\xb3");
    EXPECT_EQ(statistics.text(IDC_STATS_COUNT), "3");
    EXPECT_EQ(statistics.text(IDC_STATS_TRANSFER), "8 bps");
}

// Member order matters: program is built from fakes, and the two references bind to parts of main,
// so each must be declared after what it uses.
class MainWindowList : public ::testing::Test {
protected:
    FakeServices fakes;
    Program program{fakes.services()};
    FieldsWindow main;
    MemoryControls& window = main.window;
    MemoryControls& statistics = main.statistics;
    TempDir folder;

    void SetUp() override {
        program.paths.programDirectory = folder.path();
        ConnectionTable& table = program.ledger.table;
        // One record lies in February and two in March, the later one for user 2, so a change of
        // period or user changes the row count.
        table.Append(Record(MakePackedDate(2004, 2, 16), 1));
        table.Append(Record(MakePackedDate(2004, 3, 1), 1));
        table.Append(Record(MakePackedDate(2004, 3, 8), 2));
        program.AttachMainWindow(&main);
        const SettingsBlock& settings = program.ledger.settings;
        // Selection 0 lists every user: the first test gets both March rows, though they belong to
        // users 1 and 2.
        InitUserSelection(window, settings, 0, program.ledger.period);
        // The day 2 March gives the whole month as period, 01.03 to 31.03, as the report test
        // reads it back.
        const int month = InitPeriod(window, settings, Day(2004, 3, 2), program.ledger.period);
        ShowMonth(window, month);
        program.RebuildList();
    }
};

TEST_F(MainWindowList, ATypedDateCountsOnlyAtTheRebuild) {
    EXPECT_EQ(program.ledger.model.rowCount(), 2u);
    EXPECT_EQ(statistics.text(IDC_STATS_COUNT), "2");
    EXPECT_EQ(window.text(IDC_MAIN_TOTAL_TIME), "00:02:00");

    // Moving the start back to 1 February takes in the record of 16.02, but the model keeps its 2
    // rows until RebuildList reads the pickers, and then has 3.
    window.setDateTime(IDC_MAIN_FROM_DATE, Day(2004, 2, 1));
    EXPECT_EQ(program.ledger.model.rowCount(), 2u);
    program.RebuildList();
    EXPECT_EQ(program.ledger.model.rowCount(), 3u);
    EXPECT_EQ(statistics.text(IDC_STATS_COUNT), "3");
}

TEST_F(MainWindowList, TheReportShowsThePickersAndTheShownTotals) {
    OnUserSpinner(window, program.ledger.settings, 2, program.ledger.period);
    program.RebuildList();
    ASSERT_EQ(WriteListReport(program, window, 77), 0);
    const auto bytes = ReadFileBytes(folder / "Wykaz.txt").value();
    // The report is written in code page 1250, so it is converted before being compared with the
    // UTF-8 Polish literals below.
    const std::string text = Cp1250ToUtf8(std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(text.find("od 01.03.2004 do 31.03.2004\r\n"), std::string::npos);
    EXPECT_NE(text.find("    1 08.03.2004 10:00:00 00:01:00"), std::string::npos);
    // The time is part of the searched text because the date 01.03.2004 alone also stands in the
    // period line.
    EXPECT_EQ(text.find("01.03.2004 10:00:00"), std::string::npos) << "user 1 is not listed";
    EXPECT_NE(text.find("  Użytkownik: [B] \r\n"), std::string::npos);
    EXPECT_NE(text.find("  Liczba połączen:         1\r\n"), std::string::npos);
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].path, folder / "Wykaz.txt");
    EXPECT_EQ(fakes.shell->opened[0].owner, 77u);
}

TEST_F(MainWindowList, AReportThatCannotBeWrittenIsStillOpenedAndReported) {
    // The folder is never created, so the write fails. The result is -1, yet the shell is still
    // asked once to open the report.
    program.paths.programDirectory = folder / "missing";
    EXPECT_EQ(WriteListReport(program, window, 0), -1);
    EXPECT_EQ(fakes.shell->opened.size(), 1u);
}

TEST_F(MainWindowList, TimeStatisticsCountTheClocksDayAndShowBrakForNothing) {
    // Only the record of 08.03 falls on the clock's day, giving 60 seconds for today, while the
    // total takes all three records, February's included.
    fakes.clock.now = Day(2004, 3, 8);
    program.InitTimeStatistics();
    // The month is the time of the list as first built: the two rows of March.
    EXPECT_EQ(window.text(IDC_MAIN_STAT_MONTH), "00:02:00");
    EXPECT_EQ(window.text(IDC_MAIN_STAT_TODAY), "00:01:00");
    EXPECT_EQ(window.text(IDC_MAIN_STAT_WEEK), "00:01:00"); // Monday 8th: the week began on the 7th
    EXPECT_EQ(window.text(IDC_MAIN_STAT_TOTAL), "00:03:00");
    EXPECT_EQ(window.text(IDC_MAIN_STAT_SESSION), "Brak");

    // No record is dated 20.03, so the field shows the word instead of 00:00:00.
    fakes.clock.now = Day(2004, 3, 20);
    program.InitTimeStatistics();
    EXPECT_EQ(window.text(IDC_MAIN_STAT_TODAY), "Brak");
}

TEST_F(MainWindowList, AFailedSaveIsToldToTheMainWindowEveryTime) {
    EXPECT_EQ(program.SaveData(), 0);
    EXPECT_EQ(main.notSaved, 0);
    program.paths.programDirectory = folder / "missing";
    EXPECT_EQ(program.SaveData(), -1);
    // The second failure in a row must raise the count again, so a notice is not held back because
    // one was already given.
    EXPECT_EQ(program.SaveData(), -1);
    EXPECT_EQ(main.notSaved, 2);
}

} // namespace
} // namespace taryfon
