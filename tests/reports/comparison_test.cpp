/*
 * Checks how several tariffs are priced over the same connections and how the resulting rows are
 * shown. AccountingPieces cuts a period into accounting months, CompareTariffs gives one row for
 * the current settings followed by one for each tariff passed in, and ComparisonCellText turns a
 * row into cell texts. Amounts are whole grosze, rounded month by month before they are added, so
 * the expected figures are worked out per month. The last test ties the comparison to the list: it
 * adds up the ledger's monthly totals over a year of generated connections and expects the same
 * sum to the grosz.
 */
#include "reports/comparison.h"

#include "core/dates.h"
#include "core/format.h"
#include "reports/ledger.h"

#include <gtest/gtest.h>

#include <random>

namespace taryfon {
namespace {

// The weekday is derived from the date, so the two cannot disagree. The prices depend on it: the
// Saturday connection below is charged at the weekend rate only because its weekday says so.
ConnectionRecord Record(PackedDate date, DaySeconds start, int32_t duration, uint32_t sent = 0,
                        uint32_t received = 0) {
    ConnectionRecord record;
    record.date = date;
    record.startTime = start;
    record.durationSeconds = duration;
    record.bytesSent = sent;
    record.bytesReceived = received;
    record.weekday = static_cast<uint16_t>(DayOfWeek(date));
    return record;
}

constexpr int32_t kHour = 3600;

TEST(AccountingPieces, ThePeriodIsCutAtEveryAccountingMonth) {
    SettingsBlock settings;
    using P = std::vector<DateRange>;
    auto d = [](int y, int m, int day) { return MakePackedDate(y, m, day); };
    // Captures the settings by reference, so the changes made to them further down apply to the
    // later calls. The ranges are turned into plain date pairs, which compare with == and can be
    // written as literals.
    auto pieces = [&](PackedDate from, PackedDate to) {
        P cut = AccountingPieces(settings, from, to);
        std::vector<std::pair<PackedDate, PackedDate>> pairs;
        for (const DateRange& r : cut)
            pairs.emplace_back(r.from, r.to);
        return pairs;
    };
    using Pairs = std::vector<std::pair<PackedDate, PackedDate>>;
    // Both ends of a piece belong to it: 31 January closes the first and 1 February opens the
    // second, with no day shared or lost.
    EXPECT_EQ(pieces(d(2004, 1, 15), d(2004, 2, 5)),
              (Pairs{{d(2004, 1, 15), d(2004, 1, 31)}, {d(2004, 2, 1), d(2004, 2, 5)}}));
    // The change of year cuts like any other change of month, and a piece may be a single day.
    EXPECT_EQ(pieces(d(2003, 12, 31), d(2004, 1, 1)),
              (Pairs{{d(2003, 12, 31), d(2003, 12, 31)}, {d(2004, 1, 1), d(2004, 1, 1)}}));
    EXPECT_EQ(pieces(d(2004, 3, 1), d(2004, 3, 31)), (Pairs{{d(2004, 3, 1), d(2004, 3, 31)}}));
    // A period that ends before it starts has no pieces at all.
    EXPECT_TRUE(pieces(d(2004, 3, 2), d(2004, 3, 1)).empty());
    settings.customMonthStart = 1;
    settings.monthStartDay = 10;
    // With months starting on the 10th, 1 to 9 January is the tail of the month begun on 10
    // December, so it forms a short piece of its own. The last piece stops at the period's end,
    // not at 9 March.
    EXPECT_EQ(pieces(d(2004, 1, 1), d(2004, 2, 28)), (Pairs{{d(2004, 1, 1), d(2004, 1, 9)},
                                                            {d(2004, 1, 10), d(2004, 2, 9)},
                                                            {d(2004, 2, 10), d(2004, 2, 28)}}));
    // 20 December to 9 January lies inside one accounting month, 10 December to 9 January, so
    // neither the calendar month nor the year cuts it.
    EXPECT_EQ(pieces(d(2003, 12, 20), d(2004, 1, 9)), (Pairs{{d(2003, 12, 20), d(2004, 1, 9)}}));
    // The start day counts only with the custom start on.
    settings.customMonthStart = 0;
    EXPECT_EQ(pieces(d(2004, 1, 5), d(2004, 1, 20)), (Pairs{{d(2004, 1, 5), d(2004, 1, 20)}}));
}

// Four connections over two accounting months: Monday 12.01.2004 10:00 for 3000 s and 20:00
// for 1000 s, Saturday 17.01.2004 10:00 for 400 s, Monday 02.02.2004 10:00 for 200 s.
class Comparison : public ::testing::Test {
protected:
    // The size is given in bytes, here ten records' worth: the four of SetUp and the one a test
    // adds fit easily.
    ConnectionTable table{kRecordBytes * 10};
    SettingsBlock settings; // the defaults: 29 gr, 180 s peak 08-18, 360 s otherwise, 7 % VAT
    // The third member is the user filter, and 0 lists everybody. 2004 is a leap year, so the
    // period ends on 29 February.
    ListPeriod period{MakePackedDate(2004, 1, 1), MakePackedDate(2004, 2, 29), 0};

    void SetUp() override {
        // The records go in by date and time. A monthly package is used up in table order, so a
        // test that appends an earlier date has to sort the table afterwards.
        table.Append(Record(MakePackedDate(2004, 1, 12), 10 * kHour, 3000, 102400, 204800));
        table.Append(Record(MakePackedDate(2004, 1, 12), 20 * kHour, 1000, 1, 0));
        // 102401 bytes is one byte more than 100 kB. It rounds up to 101 kB and so starts a second
        // 100 kB block.
        table.Append(Record(MakePackedDate(2004, 1, 17), 10 * kHour, 400, 0, 102401));
        table.Append(Record(MakePackedDate(2004, 2, 2), 10 * kHour, 200));
    }

    // Peak 30 gr, off-peak 20 gr, free days 10 gr, the default unit lengths and VAT.
    static SettingsBlock DailyChanges() {
        SettingsBlock t;
        t.weekdayPeakUnitPrice = 30;
        t.weekdayOffPeakUnitPrice = 20;
        t.weekendUnitPrice = 10;
        return t;
    }
};

// Amounts are in grosze, so 745 is 7.45 zł. In each line unitsGross, packageFees and gprs add up
// to total: for "godzinowy" 64 + 2140 + 0 = 2204.
struct Expected {
    const char* name;
    uint32_t units;
    int64_t unitsNet, unitsGross, packageFees, gprs, total;
};

TEST_F(Comparison, EveryTariffModeWorkedOutByHand) {
    std::vector<ComparedTariff> tariffs;
    // Takes the settings by value, so a tariff can be built from a local block that ends right
    // after the call.
    auto add = [&](const char* name, SettingsBlock t) {
        tariffs.push_back({name, std::string(name) + ".taryfa", t});
    };
    {
        // 60-second units of 20 gr, 22 % VAT: 50 + 17 + 7 units in January (14.80 zł net,
        // 18.056 -> 18.06 with VAT), 4 in February (0.80, 0.976 -> 0.98).
        SettingsBlock t;
        t.flatRateOnly = 1;
        t.flatUnitPrice = 20;
        t.flatUnitSeconds = 60;
        t.vatPercent = 22;
        add("jedna", t);
    }
    // Peak 17 units x 30 gr, off-peak 3 x 20, Saturday 2 x 10: 5.90 -> 6.313 -> 6.31;
    // February 2 peak units 0.60 -> 0.642 -> 0.64.
    add("dobowe", DailyChanges());
    {
        // Without daily changes working days run the peak rate all day: the evening's
        // 1000 s are 6 units of 180 s at 30 gr. January 7.10 -> 7.597 -> 7.60, February 0.64.
        SettingsBlock t = DailyChanges();
        t.dailyChanges = 0;
        add("tygodniowe", t);
    }
    {
        // One hour a month for 10 zł, negotiation counted: 3000 s fit, the evening's 1000 s
        // leave 400 s priced from 20:00 (2 off-peak units, 0.40), Saturday 2 units (0.20).
        // January (0.60 + 10) x 1.07 = 11.342 -> 11.34, of it 0.64 units; February 10.70.
        SettingsBlock t = DailyChanges();
        t.hourlyPackage = 1;
        // The hour is granted anew in each accounting month: February's 200 s fit into it and add
        // no units, but the month still pays its 10.70. That is why packageFees is 2140 for two
        // months. The fee part is what remains of the rounded month after its rounded units, 11.34
        // - 0.64 = 10.70, so the parts add up exactly.
        t.hourlyPackageHours = 1;
        t.hourlyPackagePrice = 10.0;
        t.includeNegotiationTime = 1;
        add("godzinowy", t);
    }
    {
        // Zone 09:00-10:30 for 5 zł at 22 % VAT: the 3000 s from 10:00 pay from 10:30 for
        // 1200 s (7 peak units, 2.10), the evening 3 units (0.60), Saturday and February lie
        // in the zone. January 2.70 x 1.07 = 2.889 -> 2.89, plus the fee 6.10: 8.989 -> 8.99.
        SettingsBlock t = DailyChanges();
        t.zonePackage = 1;
        t.zonePackageStart = 9 * kHour;
        // 10:30 as seconds of the day. The connection from 10:00 to 10:50 crosses this end, so
        // 1800 s are covered by the zone and 1200 s are priced.
        t.zonePackageEnd = 10 * kHour + 30 * 60;
        t.zonePackagePrice = 5.0;
        t.packageVatPercent = 22;
        add("strefowy", t);
    }
    {
        // Blocks of 100 kB at 0.10 sent and 0.20 received. 12.01: 102 401 bytes sent (101 kB,
        // 2 blocks) and 200 kB received (2 blocks): 0.60; 17.01: 101 kB received, 0.40.
        // The total puts 7 % on the net 1.00: 1.07. February moved no data.
        SettingsBlock t;
        t.gprs = 1;
        t.gprsBlockKB = 100;
        t.gprsPriceSent = 0.10;
        t.gprsPriceReceived = 0.20;
        // Differs from the ordinary VAT on purpose: at 22 % the total would be 122 grosze, while
        // the expected 107 shows that data is taxed with vatPercent.
        t.packageVatPercent = 22;
        add("gprs", t);
    }
    const std::vector<ComparisonRow> rows =
        CompareTariffs(table, settings, period, kCurrentTariffName, tariffs);
    // The current tariff: 17 + 3 + 2 units at 29 gr in January (6.38 -> 6.8266 -> 6.83),
    // 2 in February (0.58 -> 0.6206 -> 0.62).
    const Expected expected[] = {
        {kCurrentTariffName, 24, 696, 745, 0, 0, 745},
        {"jedna", 78, 1560, 1904, 0, 0, 1904},
        {"dobowe", 24, 650, 695, 0, 0, 695},
        {"tygodniowe", 27, 770, 824, 0, 0, 824},
        {"godzinowy", 4, 60, 64, 2140, 0, 2204},
        {"strefowy", 10, 270, 289, 1220, 0, 1509},
        {"gprs", 0, 0, 0, 0, 107, 107},
    };
    // An ASSERT, because the loop indexes both lists by the same i and must not run when their
    // lengths differ. The order counts too: the current tariff first, then the tariffs as they
    // were added.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        const ComparisonRow& row = rows[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(row.name, e.name);
        // Connections are counted even when a tariff charges no units for them, as "gprs" does for
        // all four.
        EXPECT_EQ(row.connections, 4u);
        EXPECT_EQ(row.units, e.units);
        EXPECT_EQ(row.unitsNet, e.unitsNet);
        EXPECT_EQ(row.unitsGross, e.unitsGross);
        EXPECT_EQ(row.packageFees, e.packageFees);
        EXPECT_EQ(row.gprs, e.gprs);
        EXPECT_EQ(row.total, e.total);
        // 745 is the current tariff's total, which every difference and percentage is measured
        // from. A dearer tariff is positive: "jedna" gives 1904 - 745 = 1159, about 155.57 %. For
        // the current tariff itself both are 0.
        EXPECT_EQ(row.difference, e.total - 745);
        EXPECT_TRUE(row.hasPercent);
        EXPECT_NEAR(row.percent, (e.total - 745) * 100.0 / 745, 1e-9);
        // The name is made a std::string because == on two char pointers would compare addresses,
        // not text.
        EXPECT_EQ(row.cheapest, std::string(e.name) == "gprs");
    }
    // The current tariff's row carries the name of the configuration file, while the others repeat
    // the file name passed in with them.
    EXPECT_EQ(rows[0].file, "taryfon.cfg");
    EXPECT_EQ(rows[6].file, "gprs.taryfa");
}

TEST_F(Comparison, OnlyTheTariffFieldsComeFromTheFile) {
    // The settings' negotiation seconds count against the package, the file's never do.
    settings.negotiationSeconds = 40;
    SettingsBlock t = DailyChanges();
    // If this 0 were used, 3000 + 1000 - 3600 = 400 s of the evening would be priced as 2 units,
    // and the row would show 4 units and 60 grosze. With the settings' 40 s taken off each
    // connection it is 1 evening unit at 20 gr plus Saturday's 2 at 10 gr: 3 units and 40 grosze.
    t.negotiationSeconds = 0;
    t.hourlyPackage = 1;
    t.hourlyPackageHours = 1;
    t.hourlyPackagePrice = 10.0;
    // January: 2960 + 960 = 3920 s counted, so 320 s of the evening are priced: 1 unit.
    const std::vector<ComparisonRow> rows =
        CompareTariffs(table, settings, period, "x", {{"h", "h.taryfa", t}});
    EXPECT_EQ(rows[1].units, 3u);
    EXPECT_EQ(rows[1].unitsNet, 40);
}

TEST_F(Comparison, ATieMarksEveryCheapestRowAndAnEmptyPeriodHasNoPercent) {
    const std::vector<ComparisonRow> same =
        CompareTariffs(table, settings, period, "x", {{"a", "a.taryfa", settings}});
    EXPECT_TRUE(same[0].cheapest);
    EXPECT_TRUE(same[1].cheapest);
    EXPECT_EQ(same[1].difference, 0);

    // March holds nothing: the current total is 0, a package tariff costs its fee.
    period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
    SettingsBlock t;
    t.hourlyPackage = 1; // 13.08 zł with 7 %: 14.00
    const std::vector<ComparisonRow> rows =
        CompareTariffs(table, settings, period, "x", {{"h", "h.taryfa", t}});
    EXPECT_EQ(rows[0].total, 0);
    // The percentage is a share of the current total, so with a total of 0 there is nothing to
    // divide by. The second row has no percentage either, although its own total is 1400.
    EXPECT_FALSE(rows[0].hasPercent);
    EXPECT_FALSE(rows[1].hasPercent);
    EXPECT_EQ(rows[1].total, 1400);
    EXPECT_EQ(rows[1].difference, 1400);
    // A total of 0 still takes part in the search for the cheapest row and wins here against the
    // 14.00 zł fee.
    EXPECT_TRUE(rows[0].cheapest);
    EXPECT_FALSE(rows[1].cheapest);
}

TEST_F(Comparison, TheUserFilterSelectsAsTheListDoes) {
    ConnectionRecord other = Record(MakePackedDate(2004, 1, 13), 10 * kHour, 180);
    // The flags carry the user number. SetUp's four records leave it unset, so a filter for user 2
    // selects this record alone.
    other.flags = 2;
    table.Append(other);
    // 13 January was appended after 2 February, so the table is out of date order until it is
    // sorted.
    table.Sort();
    period.listUserFilter = 2;
    // With no tariffs to compare there is still the row of the current settings.
    const std::vector<ComparisonRow> rows = CompareTariffs(table, settings, period, "x", {});
    EXPECT_EQ(rows[0].connections, 1u);
    EXPECT_EQ(rows[0].units, 1u);
    EXPECT_EQ(rows[0].total, 31); // 0.29 x 1.07 = 0.3103
}

TEST(ComparisonCells, AmountsAsTheListWritesThemWithTheDifferencesSign) {
    ComparisonRow row;
    row.name = "Nocny";
    row.file = "n.taryfa";
    row.connections = 12;
    row.units = 345;
    row.unitsNet = 1000;
    row.unitsGross = 1070;
    row.packageFees = 1403;
    row.gprs = 0;
    row.total = 2473;
    row.difference = -127;
    row.hasPercent = true;
    row.percent = -4.8866;
    row.cheapest = true;
    using C = ComparisonColumn;
    // An amount with no grosze is written with a comma, "10,00 zł", and any other with a dot,
    // "10.70 zł". Both forms are expected here, so a change to one separator would alter the
    // texts.
    const std::pair<C, const char*> cells[] = {
        {C::Name, "Nocny"},           {C::File, "n.taryfa"},
        {C::Connections, "12"},       {C::Units, "345"},
        {C::UnitsNet, "10,00 zł"},    {C::UnitsGross, "10.70 zł"},
        {C::PackageFees, "14.03 zł"}, {C::Gprs, "0,00 zł"},
        {C::Total, "24.73 zł"},       {C::Difference, "-1.27 zł"},
        {C::Percent, "-4.89 %"},      {C::Cheapest, "*"},
    };
    for (const auto& [column, text] : cells)
        EXPECT_EQ(ComparisonCellText(row, column), text) << static_cast<int>(column);
    // A positive difference or percentage gets an explicit plus sign, so it cannot be mistaken for
    // a plain amount.
    row.difference = 5;
    row.percent = 0.2;
    row.cheapest = false;
    EXPECT_EQ(ComparisonCellText(row, C::Difference), "+0.05 zł");
    EXPECT_EQ(ComparisonCellText(row, C::Percent), "+0.20 %");
    EXPECT_EQ(ComparisonCellText(row, C::Cheapest), "");
    // The percentage is still 0.2 here: hasPercent alone decides that dashes are shown.
    row.hasPercent = false;
    EXPECT_EQ(ComparisonCellText(row, C::Percent), "----");
    // Zero has no sign, and being a whole amount it takes the comma.
    row.difference = 0;
    EXPECT_EQ(ComparisonCellText(row, C::Difference), "0,00 zł");
}

// A year of connections, several a day at every hour, some long, with bytes.
ConnectionTable SampleYear() {
    // The loop covers 386 days with at most 6 connections each, 2316 records, so the room for 4000
    // is never used up and the result of Append needs no check.
    ConnectionTable table(kRecordBytes * 4000);
    // The fixed seed makes each run with the same standard library price the same connections, so
    // a failure can be repeated.
    std::mt19937 random(24);
    std::uniform_int_distribution<DaySeconds> start(0, 86399);
    std::uniform_int_distribution<int32_t> duration(1, 2 * kHour);
    std::uniform_int_distribution<uint32_t> bytes(0, 3 << 20);
    std::uniform_int_distribution<int> perDay(0, 6);
    // Goes on into January 2005 because an accounting month may cross the year's end, as
    // 10.12.2004 to 09.01.2005 does, and needs records on both sides.
    for (PackedDate date = MakePackedDate(2004, 1, 1); date <= MakePackedDate(2005, 1, 20);
         date = NextDay(date)) {
        for (int n = perDay(random); n > 0; --n)
            table.Append(
                Record(date, start(random), duration(random), bytes(random) / 4, bytes(random)));
    }
    // Start times within a day are drawn at random, while a package is used up in table order, so
    // the records have to be put in order of time first.
    table.Sort();
    return table;
}

// Reads a displayed amount back as grosze: "14,00 zł" is cut at the space, becomes "14.00" and
// gives 1400. Rounding is needed because 0.29 * 100 is slightly below 29 in binary and would be
// cut to 28.
int64_t Grosze(const std::string& costText) {
    // "1234.56 zł" or "14,00 zł"
    std::string number = costText.substr(0, costText.find(' '));
    for (char& c : number)
        if (c == ',')
            c = '.';
    return std::llround(std::stod(number) * 100.0);
}

TEST(ComparisonYear, TheRowOfTheCurrentTariffIsTheSumOfTheListsMonthlyTotals) {
    Ledger ledger;
    ledger.table = SampleYear();
    struct Setup {
        const char* what;
        uint32_t customMonthStart, monthStartDay, hourlyPackage, gprs;
    } setups[] = {
        {"calendar months, hourly package", 0, 1, 1, 0},
        {"months from the 10th, hourly package", 1, 10, 1, 0},
        {"calendar months, GPRS", 0, 1, 0, 1},
        {"months from the 25th, plain tariff", 1, 25, 0, 0},
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.what);
        // The same settings serve all the setups, so each field that differs between them is
        // written every time. Otherwise the GPRS of the third setup would stay on in the fourth.
        SettingsBlock& settings = ledger.settings;
        settings.customMonthStart = setup.customMonthStart;
        settings.monthStartDay = setup.monthStartDay;
        settings.hourlyPackage = setup.hourlyPackage;
        // The generated connections last about an hour on average, some three a day, so 20 hours
        // run out within a month and both package and priced rows occur.
        settings.hourlyPackageHours = 20;
        settings.gprs = setup.gprs;
        int64_t monthly = 0;
        uint32_t connections = 0;
        for (int month = 1; month <= 12; ++month) {
            const DateRange range = MonthRange(month, 2004, setup.customMonthStart == 1,
                                               static_cast<int>(setup.monthStartDay));
            ledger.period = {range.from, range.to, 0};
            // The period has to be set before the rebuild, and the rebuild has to come before the
            // totals and the row count are read.
            ledger.Rebuild();
            monthly += Grosze(ledger.Totals().totalCost);
            connections += ledger.sums.rowCount;
        }
        // The comparison gets one span from the first day of the first month to the last day of
        // the twelfth. It has to cut and round it at the same dates as the twelve separate lists,
        // or the sums drift apart by grosze.
        const DateRange first =
            MonthRange(1, 2004, setup.customMonthStart == 1, static_cast<int>(setup.monthStartDay));
        const DateRange last = MonthRange(12, 2004, setup.customMonthStart == 1,
                                          static_cast<int>(setup.monthStartDay));
        std::string error;
        // The current settings are written out as a tariff text and parsed back, so the second row
        // also shows that no field the price depends on is lost on the way.
        const std::optional<TariffFile> same =
            ParseTariffText(*TariffText("ta sama", settings, error), "t.taryfa", error);
        ASSERT_TRUE(same) << error;
        const std::vector<ComparisonRow> rows =
            CompareTariffs(ledger.table, settings, {first.from, last.to, 0}, "x",
                           {{same->name, "t.taryfa", same->fields}});
        // Makes sure that real data was compared: two empty lists would agree as well.
        EXPECT_GT(connections, 1000u);
        for (const ComparisonRow& row : rows) {
            EXPECT_EQ(row.total, monthly);
            EXPECT_EQ(row.connections, connections);
            EXPECT_EQ(row.unitsGross + row.packageFees + row.gprs, row.total);
        }
    }
}

} // namespace
} // namespace taryfon
