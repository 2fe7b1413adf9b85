/*
 * Checks the totals of a connection list and the time statistics, both as numbers and as the texts
 * shown. ComputeListTotals turns settings and sums into seven texts, which ReportTotals cuts for
 * the report. CountTimeStatistics goes over a table for a user and a day, and
 * AddFinishedConnection adds one more connection to its result. Totals are CP1250, so those with
 * Polish letters are converted before they are compared with UTF-8 literals.
 */
#include "reports/totals.h"

#include "core/connection_table.h"
#include "core/cp1250.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

// Converts a copy, member by member; a text added to ListTotals must be listed here too, or it
// would be compared unconverted.
ListTotals Utf8(ListTotals totals) {
    for (std::string* text :
         {&totals.connections, &totals.timeOnLine, &totals.sent, &totals.received,
          &totals.averageTransfer, &totals.units, &totals.totalCost})
        *text = Cp1250ToUtf8(*text);
    return totals;
}

TEST(ListTotals, TheReportCutsEachTextToNineteenCharacters) {
    const ListTotals shown{"1234567890123456789",
                           "12345678901234567890",
                           "",
                           "1 kB",
                           "1234567890123456789012345",
                           "4",
                           "1 234 567 890 123,45 z\xb3"};
    // Nineteen characters pass whole and the twentieth goes. The cost loses its last digit
    // together with the currency.
    const ListTotals cut{
        "1234567890123456789", "1234567890123456789", "", "1 kB", "1234567890123456789", "4",
        "1 234 567 890 123,4"};
    EXPECT_EQ(ReportTotals(shown), cut);
}

TEST(ListTotals, AnEmptyListShowsDashesAndTheCostOfItsPackage) {
    SettingsBlock settings;
    EXPECT_EQ(Utf8(ComputeListTotals(settings, {})),
              (ListTotals{"----", "----", "----", "----", "----", "----", "0,00 zł"}));
    settings.hourlyPackage = 1; // 13.08 zł net with 7 % VAT
    EXPECT_EQ(Cp1250ToUtf8(ComputeListTotals(settings, {}).totalCost), "14,00 zł");
    // 13.08 * 1.22 = 15.9576 reads 15.96 with a dot, while 13.08 * 1.07 = 13.9956 rounds to a
    // whole amount and reads 14,00 with a comma.
    settings.packageVatPercent = 22;
    settings.vatPercent = 22;
    EXPECT_EQ(Cp1250ToUtf8(ComputeListTotals(settings, {}).totalCost), "15.96 zł");
}

TEST(ListTotals, Figures) {
    SettingsBlock settings;
    ListSums sums;
    sums.rowCount = 3;
    // 993 hours are 3574800 s and the remaining 3324 s are 55 min 24 s; hours run on past a day.
    sums.totalSeconds = 3578124;
    sums.sentKB = 1023;
    sums.receivedKB = 1536;
    // 601 over 3 rows is 200.33, shown as 200.
    sums.transferSum = 100 + 200 + 301;
    sums.unitsSum = 17;
    EXPECT_EQ(Utf8(ComputeListTotals(settings, sums)),
              (ListTotals{"3", "993:55:24", "1023 kB", "1.50 MB", "200 bps", "17", "0,00 zł"}));
    // Without rows there is nothing to divide by, so the average turns into dashes while the
    // volume is still shown.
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
        // 1025 kB is 1.00098 MB and reads 1,00; 2047 kB is 1.99902 MB and reads 2,00; 1034 kB is
        // 1.00977 MB and reads 1.01.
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
        // VAT is added before rounding: 4.93 * 1.07 = 5.2751 reads 5.28, where cutting would give
        // 5.27.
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

ConnectionRecord Stored(PackedDate date, int32_t seconds, uint32_t user = 0) {
    ConnectionRecord record;
    record.date = date;
    record.durationSeconds = seconds;
    // The user number goes into flags as it is, so a manual mark is there only if the caller adds
    // it.
    record.flags = user;
    return record;
}

class TimeStatisticsCount : public ::testing::Test {
protected:
    ConnectionTable table;
    TimeStatistics statistics;

    // "Dzisiaj", "W tygodniu", the month, "Razem".
    std::vector<std::string> Texts(bool connectionStored) {
        // The flag matters only for a count of zero, which reads Brak when it is false and
        // 00:00:00 when it is true.
        return {TimeStatisticText(statistics.todaySeconds, connectionStored),
                TimeStatisticText(statistics.weekSeconds, connectionStored),
                TimeStatisticText(statistics.monthSeconds, connectionStored),
                TimeStatisticText(statistics.allSeconds, connectionStored)};
    }
};

TEST_F(TimeStatisticsCount, AnEmptyTableShowsBrakThenAFinishedConnectionCounts) {
    statistics = CountTimeStatistics(table, 0, MakePackedDate(2004, 3, 2), 0);
    EXPECT_EQ(Texts(false), (std::vector<std::string>(4, "Brak")));
    // The first number goes to the month and the second to the other three counts, so they must
    // not be swapped.
    AddFinishedConnection(statistics, 120, 125);
    EXPECT_EQ(Texts(true),
              (std::vector<std::string>{"00:02:05", "00:02:05", "00:02:00", "00:02:05"}));
    statistics = {};
    EXPECT_EQ(Texts(true), (std::vector<std::string>(4, "00:00:00")));
}

TEST_F(TimeStatisticsCount, TheWeekBeginsOnSunday) {
    const PackedDate saturday = MakePackedDate(2004, 3, 6);
    // The durations are powers of ten, so a sum shows which records went in: 110 is Sunday and
    // today, without the Saturday before or the day after.
    table.Append(Stored(MakePackedDate(2004, 2, 28), 1000)); // Saturday before
    table.Append(Stored(MakePackedDate(2004, 2, 29), 100));  // Sunday
    table.Append(Stored(saturday, 10));                      // today
    table.Append(Stored(MakePackedDate(2004, 3, 7), 1));     // after today
    // The month's seconds are passed in, not counted from the table: 60 comes back as 00:01:00.
    statistics = CountTimeStatistics(table, 0, saturday, 60);
    EXPECT_EQ(statistics.todaySeconds, 10u);
    EXPECT_EQ(statistics.weekSeconds, 110u);
    EXPECT_EQ(statistics.allSeconds, 1111u);
    EXPECT_EQ(Texts(false),
              (std::vector<std::string>{"00:00:10", "00:01:50", "00:01:00", "00:18:31"}));

    // The Sunday after: a new week.
    statistics = CountTimeStatistics(table, 0, MakePackedDate(2004, 3, 7), 0);
    EXPECT_EQ(statistics.weekSeconds, 1u);
    EXPECT_EQ(TimeStatisticText(statistics.monthSeconds, false), "Brak");
}

TEST_F(TimeStatisticsCount, CountOnlyTheFilteredUser) {
    table.Append(Stored(MakePackedDate(2004, 3, 2), 100, 1));
    table.Append(Stored(MakePackedDate(2004, 3, 2), 50, 2));
    statistics = CountTimeStatistics(table, 2, MakePackedDate(2004, 3, 2), 0);
    EXPECT_EQ(statistics.todaySeconds, 50u);
    EXPECT_EQ(statistics.allSeconds, 50u);

    // User 10 ("J") is a user of its own, not user 1 nor user 0.
    table.Append(Stored(MakePackedDate(2004, 3, 2), 7, 10));
    // The mark shares flags with the user number and must not hide the user. This record falls in
    // the same week but not on the same day, hence 10 against 7.
    table.Append(Stored(MakePackedDate(2004, 3, 1), 3, 10 | kManualMark));
    table.Append(Stored(MakePackedDate(2004, 3, 2), 1000, 0));
    statistics = CountTimeStatistics(table, 10, MakePackedDate(2004, 3, 2), 0);
    EXPECT_EQ(statistics.todaySeconds, 7u);
    EXPECT_EQ(statistics.weekSeconds, 10u);
    EXPECT_EQ(statistics.allSeconds, 10u);
}

} // namespace
} // namespace taryfon
