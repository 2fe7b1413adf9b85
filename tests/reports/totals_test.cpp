#include "reports/totals.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "res/resource.h"
#include "support/fakes.h"
#include "support/memory_controls.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MemoryControls;
using testing::SettableClock;

ListTotals Utf8(ListTotals totals) {
    for (std::string* text :
         {&totals.connections, &totals.timeOnLine, &totals.sent, &totals.received,
          &totals.averageTransfer, &totals.units, &totals.totalCost})
        *text = Cp1250ToUtf8(*text);
    return totals;
}

TEST(ListTotals, AnEmptyListShowsDashesAndTheCostOfItsPackage) {
    SettingsBlock settings;
    EXPECT_EQ(Utf8(ComputeListTotals(settings, {})),
              (ListTotals{"----", "----", "----", "----", "----", "----", "0,00 zł"}));
    settings.hourlyPackage = 1; // 13.08 zł net with 7 % VAT
    EXPECT_EQ(Cp1250ToUtf8(ComputeListTotals(settings, {}).totalCost), "14,00 zł");
    settings.packageVatPercent = 22;
    settings.vatPercent = 22;
    EXPECT_EQ(Cp1250ToUtf8(ComputeListTotals(settings, {}).totalCost), "15.96 zł");
}

TEST(ListTotals, Figures) {
    SettingsBlock settings;
    ListSums sums;
    sums.rowCount = 3;
    sums.totalSeconds = 3578124;
    sums.sentKB = 1023;
    sums.receivedKB = 1536;
    sums.transferSum = 100 + 200 + 301;
    sums.unitsSum = 17;
    EXPECT_EQ(Utf8(ComputeListTotals(settings, sums)),
              (ListTotals{"3", "993:55:24", "1023 kB", "1.50 MB", "200 bps", "17", "0,00 zł"}));
    sums.rowCount = 0;
    sums.transferSum = 0;
    sums.receivedKB = 2048;
    const ListTotals totals = Utf8(ComputeListTotals(settings, sums));
    EXPECT_EQ(totals.averageTransfer, "----");
    EXPECT_EQ(totals.received, "2,00 MB");
}

TEST(ListTotals, MegabyteTotalsReadTheirOwnRoundedHundredths) {
    // The total is rounded first, so a volume that rounds to whole megabytes reads ",00",
    // while a list cell of the same volume reads "1.00 MB".
    SettingsBlock settings;
    struct Case {
        uint32_t kilobytes;
        const char* text;
    } cases[] = {{0, "----"},       {1023, "1023 kB"}, {1024, "1,00 MB"}, {1025, "1,00 MB"},
                 {1034, "1.01 MB"}, {1536, "1.50 MB"}, {2047, "2,00 MB"}, {2058, "2.01 MB"}};
    for (const Case& c : cases) {
        ListSums sums;
        sums.sentKB = c.kilobytes;
        sums.receivedKB = c.kilobytes;
        const ListTotals totals = ComputeListTotals(settings, sums);
        EXPECT_EQ(totals.sent, c.text) << c.kilobytes;
        EXPECT_EQ(totals.received, c.text) << c.kilobytes;
    }
}

TEST(ListTotals, TheCostTotalReadsItsOwnRoundedGrosze) {
    SettingsBlock settings;
    struct Case {
        double netSum;
        uint32_t vat;
        const char* text;
    } cases[] = {
        {1.0, 19, "1.19 zł"}, {1.13, 0, "1.13 zł"}, {4.93, 7, "5.28 zł"}, {0.29, 7, "0.31 zł"}};
    for (const Case& c : cases) {
        settings.vatPercent = c.vat;
        ListSums sums;
        sums.netSum = c.netSum;
        EXPECT_EQ(Cp1250ToUtf8(ComputeListTotals(settings, sums).totalCost), c.text) << c.netSum;
    }
}

TEST(ListTotals, ArePublishedInBothWindowsAndReadBackForTheReport) {
    MemoryControls main, statistics;
    const ListTotals totals{"3", "01:00:00", "1 kB", "2 kB", "8 bps", "4", "1.24 z\xb3"};
    PublishListTotals(totals, main, statistics);
    EXPECT_EQ(main.text(IDC_MAIN_TOTAL_TIME), "01:00:00");
    EXPECT_EQ(main.text(IDC_MAIN_TOTAL_COST), "1.24 z\xb3");
    EXPECT_EQ(statistics.text(IDC_STATS_TIME), "01:00:00");
    EXPECT_EQ(statistics.text(IDC_STATS_COST), "1.24 z\xb3");
    EXPECT_EQ(statistics.text(IDC_STATS_COUNT), "3");
    EXPECT_EQ(statistics.text(IDC_STATS_TRANSFER), "8 bps");
    EXPECT_EQ(ShownListTotals(main, statistics), totals);

    statistics.setText(IDC_STATS_SENT, "12345678901234567890123");
    EXPECT_EQ(ShownListTotals(main, statistics).sent, "1234567890123456789");
}

ConnectionRecord Stored(PackedDate date, int32_t seconds, uint32_t user = 0) {
    ConnectionRecord record;
    record.date = date;
    record.durationSeconds = seconds;
    record.flags = user;
    return record;
}

class TimeStatisticsFields : public ::testing::Test {
protected:
    ConnectionTable table;
    SettableClock clock;
    MemoryControls window;
    TimeStatistics statistics;

    void Today(int year, int month, int day) {
        clock.now.year = static_cast<uint16_t>(year);
        clock.now.month = static_cast<uint16_t>(month);
        clock.now.day = static_cast<uint16_t>(day);
    }
    std::vector<std::string> Fields() {
        return {window.text(IDC_MAIN_STAT_SESSION), window.text(IDC_MAIN_STAT_TODAY),
                window.text(IDC_MAIN_STAT_WEEK), window.text(IDC_MAIN_STAT_MONTH),
                window.text(IDC_MAIN_STAT_TOTAL)};
    }
};

TEST_F(TimeStatisticsFields, AnEmptyTableShowsBrakThenAFinishedConnectionCounts) {
    InitTimeStatistics(statistics, table, 0, clock, 0, window);
    EXPECT_EQ(Fields(), (std::vector<std::string>(5, "Brak")));
    AddFinishedConnection(statistics, 120, 125, window);
    EXPECT_EQ(Fields(),
              (std::vector<std::string>{"Brak", "00:02:05", "00:02:05", "00:02:00", "00:02:05"}));
}

TEST_F(TimeStatisticsFields, TheWeekBeginsOnSunday) {
    Today(2004, 3, 6);                                       // a Saturday
    table.Append(Stored(MakePackedDate(2004, 2, 28), 1000)); // Saturday before
    table.Append(Stored(MakePackedDate(2004, 2, 29), 100));  // Sunday
    table.Append(Stored(MakePackedDate(2004, 3, 6), 10));    // today
    table.Append(Stored(MakePackedDate(2004, 3, 7), 1));     // after today
    InitTimeStatistics(statistics, table, 0, clock, 60, window);
    EXPECT_EQ(statistics.todaySeconds, 10u);
    EXPECT_EQ(statistics.weekSeconds, 110u);
    EXPECT_EQ(statistics.allSeconds, 1111u);
    EXPECT_EQ(Fields(),
              (std::vector<std::string>{"Brak", "00:00:10", "00:01:50", "00:01:00", "00:18:31"}));

    Today(2004, 3, 7); // the Sunday after: a new week
    InitTimeStatistics(statistics, table, 0, clock, 0, window);
    EXPECT_EQ(statistics.weekSeconds, 1u);
    EXPECT_EQ(window.text(IDC_MAIN_STAT_MONTH), "Brak");
}

TEST_F(TimeStatisticsFields, CountOnlyTheFilteredUser) {
    Today(2004, 3, 2);
    table.Append(Stored(MakePackedDate(2004, 3, 2), 100, 1));
    table.Append(Stored(MakePackedDate(2004, 3, 2), 50, 2));
    InitTimeStatistics(statistics, table, 2, clock, 0, window);
    EXPECT_EQ(statistics.todaySeconds, 50u);
    EXPECT_EQ(statistics.allSeconds, 50u);
}

} // namespace
} // namespace taryfon
