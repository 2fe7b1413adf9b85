#include "ui/connection_list.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "res/resource.h"
#include "support/fakes.h"
#include "support/memory_controls.h"
#include "ui/period_selection.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MemoryControls;
using testing::RecordingShell;
using testing::TempDir;

SystemTime Day(int year, int month, int day) {
    SystemTime time;
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint16_t>(month);
    time.day = static_cast<uint16_t>(day);
    return time;
}

ConnectionRecord Record(PackedDate date, uint32_t user) {
    ConnectionRecord record;
    record.date = date;
    record.startTime = 36000;
    record.durationSeconds = 60;
    record.weekday = 1;
    record.flags = user;
    return record;
}

class MainWindowList : public ::testing::Test {
protected:
    MemoryControls window, statistics;
    ConnectionTable table;
    SettingsBlock settings;
    ConnectionList list;

    void SetUp() override {
        table.Append(Record(MakePackedDate(2004, 2, 16), 1));
        table.Append(Record(MakePackedDate(2004, 3, 1), 1));
        table.Append(Record(MakePackedDate(2004, 3, 8), 2));
        InitUserSelection(window, settings, 0, list.period);
        const int month = InitPeriod(window, settings, Day(2004, 3, 2), list.period);
        ShowMonth(window, month);
        BuildAndPublishList(list, table, settings, window, statistics);
    }
};

TEST_F(MainWindowList, ATypedDateCountsOnlyAtTheRebuild) {
    EXPECT_EQ(list.model.rowCount(), 2u);
    EXPECT_EQ(statistics.text(IDC_STATS_COUNT), "2");
    EXPECT_EQ(window.text(IDC_MAIN_TOTAL_TIME), "00:02:00");

    window.setDateTime(IDC_MAIN_FROM_DATE, Day(2004, 2, 1));
    EXPECT_EQ(list.model.rowCount(), 2u);
    RebuildList(list, table, settings, window, statistics);
    EXPECT_EQ(list.model.rowCount(), 3u);
    EXPECT_EQ(statistics.text(IDC_STATS_COUNT), "3");
}

TEST_F(MainWindowList, TheReportShowsThePickersAndTheShownTotals) {
    TempDir program;
    RecordingShell shell;
    OnUserSpinner(window, settings, 2, list.period);
    RebuildList(list, table, settings, window, statistics);
    ASSERT_EQ(WriteListReport(list, table, settings, window, statistics, program.path(), shell), 0);
    const auto bytes = ReadFileBytes(program / "Wykaz.txt").value();
    const std::string text = Cp1250ToUtf8(std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(text.find("od 01.03.2004 do 31.03.2004\r\n"), std::string::npos);
    EXPECT_NE(text.find("    1 08.03.2004 10:00:00 00:01:00"), std::string::npos);
    EXPECT_EQ(text.find("01.03.2004 10:00:00"), std::string::npos) << "user 1 is not listed";
    EXPECT_NE(text.find("  Użytkownik: [B] \r\n"), std::string::npos);
    EXPECT_NE(text.find("  Liczba połączen:         1\r\n"), std::string::npos);
    EXPECT_EQ(shell.opened.size(), 1u);
}

} // namespace
} // namespace taryfon
