/*
 * Checks the connection list from the choice of columns and rows to the text of each cell and the
 * sums below it. The tests fill a ledger's table, settings and period, call Rebuild, and read the
 * model by column header. The tariff state lives in the ledger from one build to the next, so
 * several tests build twice and expect the same prices. Packages, the free zone and GPRS make a
 * row depend on the rows around it, which is why many cases are short sequences of connections and
 * not single ones.
 */
#include "reports/list_builder.h"

#include "reports/ledger.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/dates.h"

#include <gtest/gtest.h>

#include <map>

namespace taryfon {
namespace {

// 1 March 2004, the first day of the listed period and a working day, so the weekday rates apply.
constexpr PackedDate kMonday = MakePackedDate(2004, 3, 1);

// The flags hold the user number together with the marks: 2 | kManualMark is a connection of user
// 2 carrying that mark.
ConnectionRecord Record(PackedDate date, DaySeconds start, int32_t duration, uint32_t flags = 0) {
    ConnectionRecord record;
    record.date = date;
    record.startTime = start;
    record.durationSeconds = duration;
    record.flags = flags;
    record.weekday = static_cast<uint16_t>(DayOfWeek(date));
    return record;
}

class ListBuild : public ::testing::Test {
protected:
    // Has to stay the first member: the references below are bound to its parts, and members are
    // initialised in the order they are declared.
    Ledger ledger = MarchLedger();
    ConnectionTable& table = ledger.table;
    SettingsBlock& settings = ledger.settings;
    ListPeriod& period = ledger.period;
    TariffState& state = ledger.tariff;
    const ListModel& model = ledger.model;
    const ListSums& sums = ledger.sums;

    static Ledger MarchLedger() {
        Ledger ledger;
        // Room for 10100 records, because the longest list below appends 10001.
        ledger.table = ConnectionTable(kRecordBytes * 10100);
        ledger.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
        return ledger;
    }
    // Append returns 0 when the record was stored. A failed ASSERT leaves only this helper: the
    // test is marked as failed but runs on.
    void Add(const ConnectionRecord& record) { ASSERT_EQ(table.Append(record), 0); }
    void Build() { ledger.Rebuild(); }
    // The cells of a row by column header, in UTF-8.
    std::map<std::string, std::string> Row(size_t row) {
        std::map<std::string, std::string> cells;
        for (size_t c = 0; c < model.columns().size(); ++c)
            cells[Cp1250ToUtf8(model.columns()[c].header)] =
                Cp1250ToUtf8(std::string(model.cell(row, c)));
        return cells;
    }
    // GPRS, listed for user 1: two of their connections on Monday with 60 kB each, another
    // user's connection between them and one of theirs on the next day.
    void AddGprsDaysOfUserOne() {
        settings.gprs = 1;
        for (DaySeconds start : {3600, 7200}) {
            ConnectionRecord record = Record(kMonday, start, 60, 1);
            record.bytesReceived = 60 * 1024;
            Add(record);
        }
        ConnectionRecord other = Record(kMonday, 9000, 60, 2);
        // These 500 kB must not count. With them Monday would come to 620 kB, 7 blocks, in place
        // of the user's own 120 kB, 2 blocks.
        other.bytesReceived = 500 * 1024;
        Add(other);
        // Gives the list a row of another date after Monday, so Monday's last row is not simply
        // the last row of the list.
        Add(Record(MakePackedDate(2004, 3, 2), 3600, 60, 1));
        period.listUserFilter = 1;
    }
    // These five are off by default. With the twelve default columns they make up all seventeen.
    void ShowEveryColumn() {
        settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = 1;
        settings.showCost1Column = settings.showCost2Column = 1;
    }
};

std::vector<std::string> Headers(const std::vector<ColumnSpec>& columns) {
    std::vector<std::string> headers;
    for (const ColumnSpec& column : columns)
        headers.push_back(Cp1250ToUtf8(column.header));
    return headers;
}

TEST_F(ListBuild, ColumnsFollowTheSettings) {
    using Headers_ = std::vector<std::string>;
    EXPECT_EQ(Headers(VisibleListColumns(settings)),
              (Headers_{"", "Lp.", "Data", "Godzina", "Czas", "Prędkość", "Wysłano", "Odebrano",
                        "Transfer", "JT", "Koszt", "ld"}));
    // Five of the twelve default columns go and seven remain, in unchanged order.
    settings.hideSpeedColumn = settings.hideTransferColumn = settings.hideCostColumn = 1;
    settings.hideIdColumn = settings.hideUnitsColumn = 1;
    EXPECT_EQ(Headers(VisibleListColumns(settings)),
              (Headers_{"", "Lp.", "Data", "Godzina", "Czas", "Wysłano", "Odebrano"}));
    // Settings is a reference, so this resets the ledger's own block and shows the five hidden
    // columns again.
    settings = {};
    ShowEveryColumn();
    EXPECT_EQ(VisibleListColumns(settings).size(), kListColumnCount);
    EXPECT_EQ(VisibleListColumns(settings)[0].minWidthUnits, 0);
}

// With the windows' 8-point face at 96 dots per inch 4 dialog units are 6 pixels, halves
// rounded up: the minimums are the pixel widths the columns always had there.
TEST(ListColumns, MinimumsAreTheOldPixelWidthsWithTheDialogFont) {
    const int pixelsAt96[kListColumnCount] = {0,  30, 66, 54, 54, 74, 54, 30, 62,
                                              60, 54, 60, 54, 62, 30, 54, 30};
    const std::vector<ColumnSpec>& columns = AllListColumns();
    ASSERT_EQ(columns.size(), kListColumnCount);
    // Adding 2 before dividing by 4 rounds halves up: 41 units are 61.5 pixels, and (246 + 2) / 4
    // gives 62.
    for (size_t i = 0; i < kListColumnCount; ++i)
        EXPECT_EQ((columns[i].minWidthUnits * 6 + 2) / 4, pixelsAt96[i]) << columns[i].header;
}

TEST_F(ListBuild, SelectsThePeriodWithBothEndsAndTheUser) {
    Add(Record(MakePackedDate(2004, 2, 29), 0, 60, 1));
    Add(Record(MakePackedDate(2004, 3, 1), 0, 60, 1));
    Add(Record(MakePackedDate(2004, 3, 15), 0, 60, 2));
    Add(Record(MakePackedDate(2004, 3, 31), 0, 60, 1));
    Add(Record(MakePackedDate(2004, 4, 1), 0, 60, 1));
    Build();
    // The selection holds indexes into the table, not row numbers. Records 0 and 4 lie one day
    // outside the period on either side.
    EXPECT_EQ(model.selection(), (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(Row(2)["Lp."], "3");
    EXPECT_EQ(sums.rowCount, 3u);

    period.listUserFilter = 1;
    Build();
    EXPECT_EQ(model.selection(), (std::vector<size_t>{1, 3}));

    // With the ends reversed nothing matches. The sums have to fall back to 0 as well and not keep
    // those of the build before.
    period = {MakePackedDate(2004, 3, 31), MakePackedDate(2004, 3, 1), 0};
    Build();
    EXPECT_EQ(model.rowCount(), 0u);
    EXPECT_EQ(sums.rowCount, 0u);
}

TEST_F(ListBuild, TimeDateAndVolumeTexts) {
    ShowEveryColumn();
    // The values sit on the limits of the text form. Less than 1024 bytes shows dashes, kilobytes
    // are cut and not rounded (1048575 bytes are 1023.99 kB and show 1023), and megabytes start at
    // 1048576. A whole number of megabytes takes a comma, any other a dot.
    struct Case {
        uint32_t sent;
        const char* text;
    } cases[] = {{1023, "---- kB"},
                 {1024, "1 kB"},
                 {1048575, "1023 kB"},
                 {1048576, "1,00 MB"},
                 {1572864, "1.50 MB"}};
    for (const Case& c : cases) {
        ConnectionRecord record = Record(kMonday, 23 * 3600 + 1800, 3600);
        record.bytesSent = c.sent;
        record.speedBps = 56000;
        record.authSeconds = 12;
        Add(record);
    }
    Build();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Row(i)["Wysłano"], cases[i].text);
    auto row = Row(0);
    EXPECT_EQ(row["Data"], "01.03.2004");
    EXPECT_EQ(row["Godzina"], "23:30:00");
    // 23:30 plus one hour runs past midnight, and the hour is counted on to 24 instead of starting
    // again at 00.
    EXPECT_EQ(row["Do godz"], "24:30:00");
    EXPECT_EQ(row["Czas"], "01:00:00");
    EXPECT_EQ(row["Dzień"], "Poniedziałek");
    EXPECT_EQ(row["Czas weryfikacji"], "12s");
    EXPECT_EQ(row["Prędkość"], "56000 bps");
    EXPECT_EQ(row["Odebrano"], "---- kB");
    // 1023 bytes in 3600 s is 0 whole bytes per second, so a rate of 0 is shown. Dashes are kept
    // for rows with no bytes or no duration.
    EXPECT_EQ(row["Transfer"], "0 bps");
    // A record without a user number has a space where the letter would be.
    EXPECT_EQ(row["ld"], " ");
}

TEST_F(ListBuild, TransferIsTheWholeBytesPerSecondTimesEight) {
    ConnectionRecord moving = Record(kMonday, 0, 10);
    moving.bytesSent = 1000;
    moving.bytesReceived = 1005;
    Add(moving);
    Add(Record(kMonday, 100, 10)); // no bytes
    // A duration of 0 would make the rate a division by zero, so the row shows dashes although it
    // moved 5000 bytes.
    ConnectionRecord instant = Record(kMonday, 200, 0);
    instant.bytesReceived = 5000;
    Add(instant);
    Build();
    // 2005 bytes in 10 s are 200.5 a second, cut to 200 before the multiplication: 1600.
    // Multiplying first would give 1604.
    EXPECT_EQ(Row(0)["Transfer"], "1600 bps");
    EXPECT_EQ(Row(1)["Transfer"], "---- bps");
    EXPECT_EQ(Row(2)["Transfer"], "---- bps");
    // Only the first row has a rate, and the two with dashes add nothing to the sum.
    EXPECT_EQ(sums.transferSum, 1600u);
    EXPECT_EQ(Row(2)["JT"], "1") << "a zero duration is still priced";
}

TEST_F(ListBuild, IdLetterAndMarkers) {
    settings.zonePackage = 1; // 00:00..06:00
    // 05:00 to 07:00 crosses the zone's end at 06:00, so the zone covers this connection only in
    // part, unlike the last one, which lies wholly inside.
    Add(Record(kMonday, 5 * 3600, 7200, 2 | kAuthTimeMark | kManualMark));
    Add(Record(kMonday, 10 * 3600, 60, 2 | kFailedAttemptMark | kAuthTimeMark));
    Add(Record(kMonday, 11 * 3600, 60, 9));
    Add(Record(kMonday, 12 * 3600, 60, 10 | kManualMark));
    Add(Record(kMonday, 13 * 3600, 60, 11));
    // Appended last although it starts earliest. The list keeps the table's order, so this is row
    // 5.
    Add(Record(kMonday, 2 * 3600, 60, 1));
    Build();
    EXPECT_EQ(Row(0)["ld"], "Bzr+");
    EXPECT_EQ(Row(1)["ld"], "Bbr");
    // User 9 is "I" and user 10 "J". Higher numbers stay at "J", so user 11 shows the same letter,
    // and the plus sign comes from the manual mark.
    EXPECT_EQ(Row(2)["ld"], "I");
    EXPECT_EQ(Row(3)["ld"], "J+");
    EXPECT_EQ(Row(4)["ld"], "J");
    EXPECT_EQ(Row(5)["ld"], "A");
    EXPECT_EQ(Row(5)["JT"], "-pt-") << "wholly in the zone";
    EXPECT_EQ(Row(5)["Koszt"], "-- zł");
}

TEST_F(ListBuild, HourlyPackageRowsShowTheirDurationWithoutSetUpAndVerification) {
    settings.hourlyPackage = 1;
    settings.hourlyPackageHours = 1;
    settings.negotiationSeconds = 20;
    Add(Record(kMonday, 8 * 3600, 40));
    ConnectionRecord verified = Record(kMonday, 9 * 3600, 100, kAuthTimeMark);
    // The row shows 100 - 20 - 30 = 50 s: set-up and verification both come off the duration.
    verified.authSeconds = 30;
    Add(verified);
    Add(Record(kMonday, 10 * 3600, 15)); // shorter than the set-up time
    // 101 s of the hour are used; 3700 s more run it out.
    Add(Record(kMonday, 11 * 3600, 3720));
    Add(Record(kMonday, 12 * 3600, 100)); // after the package
    Build();
    EXPECT_EQ(Row(0)["Czas"], "00:00:20");
    EXPECT_EQ(Row(0)["JT"], "-pt-");
    EXPECT_EQ(Row(0)["Koszt"], "-- zł");
    EXPECT_EQ(Row(1)["Czas"], "00:00:50");
    // 15 s less 20 s of set-up would be negative, so the displayed time stops at one second.
    EXPECT_EQ(Row(2)["Czas"], "00:00:01");
    EXPECT_EQ(Row(3)["Czas"], "01:01:40") << "the row that ran the package out is adjusted";
    // Part of this row lies beyond the hour and is priced, so it shows units and not the package
    // text.
    EXPECT_NE(Row(3)["JT"], "-pt-");
    // The "r" appears although the record has no marks: it comes from the package running out
    // within this row.
    EXPECT_EQ(Row(3)["ld"], " r");
    EXPECT_EQ(Row(4)["Czas"], "00:01:40");
    EXPECT_EQ(Row(4)["ld"], " ");
    // The total adds the times as displayed, 3871 s, and not the stored durations.
    EXPECT_EQ(sums.totalSeconds, 20u + 50 + 1 + 3700 + 100);
}

// One hour of package and 20 s of set-up it does not count: the first row uses exactly the
// 3600 s, so it is wholly in the package and the next one is priced whole, at 29 gr per
// 180 s peak unit with 7 % VAT. "Do godz" is the stored end, not the displayed one.
TEST_F(ListBuild, ARowEndingExactlyAsThePackageRunsOutAndTheRowAfterIt) {
    settings.hourlyPackage = 1;
    settings.hourlyPackageHours = 1;
    settings.negotiationSeconds = 20;
    settings.showEndTimeColumn = 1;
    // 3620 - 20 = 3600 s, exactly the package. One second more would leave something to price in
    // this row.
    Add(Record(kMonday, 10 * 3600, 3620));
    Add(Record(kMonday, 12 * 3600, 100));
    // The tariff state survives the first build. If the used hour were carried over, the second
    // build would price the first row too.
    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE(build == 1 ? "first build" : "second build: the package counts afresh");
        Build();
        auto inPackage = Row(0), after = Row(1);
        EXPECT_EQ(inPackage["JT"], "-pt-");
        EXPECT_EQ(inPackage["Koszt"], "-- zł");
        EXPECT_EQ(inPackage["Czas"], "01:00:00");
        EXPECT_EQ(inPackage["Do godz"], "11:00:20");
        EXPECT_EQ(inPackage["ld"], " ");
        EXPECT_EQ(after["JT"], "1");
        // 100 s start one peak unit: 0.29 x 1.07 = 0.3103, shown as 0.31.
        EXPECT_EQ(after["Koszt"], "0.31 zł");
        EXPECT_EQ(after["Czas"], "00:01:40") << "a row after the package keeps its duration";
        EXPECT_EQ(after["Do godz"], "12:01:40");
        EXPECT_EQ(after["ld"], " ");
        // Only the second row has units. The package row adds to the time but nothing to units or
        // cost.
        EXPECT_EQ(sums.unitsSum, 1u);
        EXPECT_EQ(sums.totalSeconds, 3600u + 100);
        EXPECT_NEAR(sums.netSum, 0.29, 1e-12);
    }
    // A build of another period starts on a whole package too.
    period.periodFrom = period.periodTo = kMonday;
    Build();
    EXPECT_EQ(Row(0)["JT"], "-pt-");
}

// The end time adds the stored duration to the start, whatever the row displays: verified
// and set-up seconds taken off a package row's "Czas" stay in "Do godz".
TEST_F(ListBuild, TheEndTimeComesFromTheStoredDuration) {
    settings.hourlyPackage = 1;
    settings.negotiationSeconds = 20;
    settings.showEndTimeColumn = 1;
    ConnectionRecord verified = Record(kMonday, 23 * 3600 + 59 * 60, 130, kAuthTimeMark);
    verified.authSeconds = 10;
    Add(verified);
    Build();
    // 130 - 20 - 10 = 100 s are displayed, while the end is 23:59:00 plus the full 130 s,
    // 24:01:10.
    EXPECT_EQ(Row(0)["Czas"], "00:01:40");
    EXPECT_EQ(Row(0)["Do godz"], "24:01:10");
}

// User 10 is "J": the filter lists its rows only, and no row of user 1 (or of user 0).
TEST_F(ListBuild, TheFilterForUserTen) {
    // Each start depends on how many records the table already holds, so the connections run from
    // 01:00 to 06:00 in the order they are appended.
    for (uint32_t user : {1u, 10u, 0u, 10u | kManualMark, 11u, 9u})
        Add(Record(kMonday, static_cast<DaySeconds>(3600 * (1 + table.size())), 60, user));
    const struct {
        uint32_t filter;
        std::vector<size_t> rows;
    } cases[] = {{10, {1, 3}}, {1, {0}}, {9, {5}}, {0, {0, 1, 2, 3, 4, 5}}};
    // The filter compares user numbers without the marks: 10 finds the marked record 3 but not
    // record 4 of user 11, although both show "J". A filter of 0 lists everything.
    for (const auto& c : cases) {
        period.listUserFilter = c.filter;
        Build();
        EXPECT_EQ(model.selection(), c.rows) << c.filter;
        EXPECT_EQ(sums.rowCount, c.rows.size()) << c.filter;
    }
    period.listUserFilter = 10;
    // The last case left a list of all users, so the list is built again before its rows are read.
    Build();
    EXPECT_EQ(Row(0)["ld"], "J");
    EXPECT_EQ(Row(1)["ld"], "J+");
}

TEST_F(ListBuild, GprsChargesADateOnItsLastListedRow) {
    settings.showCost1Column = settings.showCost2Column = 1;
    AddGprsDaysOfUserOne();
    Build();
    auto first = Row(0), second = Row(1);
    EXPECT_EQ(first["JT"], "-rs-");
    EXPECT_EQ(first["Koszt"], "----");
    EXPECT_EQ(first["Koszt 1"], "----");
    EXPECT_EQ(first["Koszt 2"], "----");
    EXPECT_EQ(second["JT"], "-rs-");
    // The date's 120 kB make 2 blocks: 0.98 net, and 0.98 x 1.07 = 1.0486. "Koszt" includes VAT
    // and the part costs do not. All the bytes were received, so the first part stays 0.
    EXPECT_EQ(second["Koszt"], "1.05 zł") << "2 blocks of 100 kB at 0.49 zł with 7 % VAT";
    EXPECT_EQ(second["Koszt 1"], "0,00 zł");
    EXPECT_EQ(second["Koszt 2"], "0.98 zł");
    // This row is the last of its own date, so it shows the date's cost, which is zero, and no
    // dashes.
    EXPECT_EQ(Row(2)["Koszt"], "0,00 zł");
    EXPECT_EQ(sums.unitsSum, 0u);
    EXPECT_DOUBLE_EQ(sums.netSum, 0.98);

    // A second build prices the same: nothing is carried in from the first.
    Build();
    EXPECT_EQ(Row(1)["Koszt"], "1.05 zł");
}

// The export's rows come straight from the table: the row looked ahead for the date is the
// next selected one, not the next record.
TEST_F(ListBuild, RowsPricedStraightFromTheTableChargeADateOnItsLastSelectedRow) {
    AddGprsDaysOfUserOne();
    Add(Record(MakePackedDate(2004, 4, 1), 3600, 60, 1)); // after the period
    struct Seen {
        size_t recordIndex;
        uint32_t number;
        double netCost;
    };
    std::vector<Seen> seen;
    // No list is built beforehand. The callback gets the record's index in the table and a row
    // number that counts only the selected rows from 1.
    ForEachSelectedRow(table, settings, state, period,
                       [&](size_t index, const RowValues& row, uint32_t number) {
                           seen.push_back({index, number, row.netCost});
                       });
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].recordIndex, std::vector<size_t>({0, 1, 3})[i]);
        EXPECT_EQ(seen[i].number, i + 1);
    }
    EXPECT_DOUBLE_EQ(seen[0].netCost, 0.0);
    // Record 2, the next one in the table, is also of Monday but belongs to user 2. If it were the
    // one looked at, record 1 would not count as the date's last row and Monday would go
    // uncharged.
    EXPECT_DOUBLE_EQ(seen[1].netCost, 0.98) << "2 blocks of 100 kB at 0.49 zł";
    EXPECT_DOUBLE_EQ(seen[2].netCost, 0.0);
}

TEST_F(ListBuild, TimeRowsShowNoPartCosts) {
    settings.showCost1Column = settings.showCost2Column = 1;
    Add(Record(kMonday, 3600, 60));
    Add(Record(kMonday, 7200, 60));
    Build();
    // The rule by date holds without GPRS too: an earlier row of the day shows dashes, and the
    // day's last row shows the part cost, here zero.
    EXPECT_EQ(Row(0)["Koszt 1"], "----");
    EXPECT_EQ(Row(1)["Koszt 2"], "0,00 zł");
}

TEST_F(ListBuild, UnitsAndCostsAddUp) {
    settings.flatRateOnly = 1;
    settings.flatUnitPrice = 20;
    settings.flatUnitSeconds = 60;
    settings.vatPercent = 19;
    Add(Record(kMonday, 3600, 300));
    Add(Record(kMonday, 7200, 61));
    Build();
    EXPECT_EQ(Row(0)["JT"], "5");
    EXPECT_EQ(Row(0)["Koszt"], "1.19 zł");
    // 61 s start a second unit of 60 s, while 300 s are exactly 5.
    EXPECT_EQ(Row(1)["JT"], "2");
    EXPECT_EQ(sums.unitsSum, 7u);
    EXPECT_NEAR(sums.netSum, 1.40, 1e-12);
    // 1.40 x 1.19 = 1.666. The sum is kept unrounded: the two displayed costs, 1.19 and 0.48,
    // would give 1.67.
    EXPECT_NEAR(sums.grossSum, 1.666, 1e-12);
}

TEST_F(ListBuild, ListsMoreThan9999Records) {
    // Each connection starts a second after the one before, so the table is in order and row and
    // record numbers agree.
    for (int i = 0; i < 10001; ++i)
        Add(Record(kMonday, i, 1));
    Build();
    ASSERT_EQ(model.rowCount(), 10001u);
    EXPECT_EQ(Row(10000)["Lp."], "10001");
    EXPECT_EQ(model.recordIndex(10000), 10000u);
}

} // namespace
} // namespace taryfon
