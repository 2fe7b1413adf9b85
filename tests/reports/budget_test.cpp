/*
 * Checks the monthly budget from the stored connections to the texts the user sees. Most figure
 * tests fill a table, measure the billing month around a given day, optionally with a connection
 * in progress, and turn that into one figure per budget with its use, estimate and daily
 * allowance. The other tests cover the settings read from and written to an INI file, the warnings
 * and the display texts. Warnings keep their memory in the same kind of INI file, so the order of
 * calls within that test matters. Amounts are whole numbers throughout: grosze, seconds and bytes.
 */
#include "reports/budget.h"

#include "core/cp1250.h"
#include "core/dates.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

// Takes the day first, the reverse of MakePackedDate; swapped arguments would still compile.
constexpr PackedDate Date(int day, int month, int year) {
    return MakePackedDate(year, month, day);
}

// The weekday is worked out from the date so that the two cannot disagree. The start defaults to
// noon, which keeps these short records within one day.
ConnectionRecord Record(PackedDate date, int32_t seconds, uint32_t sent = 0, uint32_t received = 0,
                        DaySeconds start = 12 * 3600) {
    ConnectionRecord record;
    record.date = date;
    record.startTime = start;
    record.durationSeconds = seconds;
    record.bytesSent = sent;
    record.bytesReceived = received;
    record.weekday = static_cast<uint16_t>(DayOfWeek(date));
    return record;
}

// One złoty a started minute, no VAT: a record of N minutes costs N zł.
class Budget : public ::testing::Test {
protected:
    SettingsBlock settings = ZlotyAMinute();
    // Room for far more records than a test adds, so Append is expected to succeed.
    ConnectionTable table{kRecordBytes * 100};
    BudgetSettings budget;

    static SettingsBlock ZlotyAMinute() {
        SettingsBlock settings;
        settings.flatRateOnly = 1;
        settings.flatUnitPrice = 100;
        settings.flatUnitSeconds = 60;
        settings.vatPercent = 0;
        settings.packageVatPercent = 0;
        return settings;
    }
    // Append returns 0 on success. A failed ASSERT leaves this helper but not the test that called
    // it, which goes on with the records added so far.
    void Add(std::initializer_list<ConnectionRecord> records) {
        for (const ConnectionRecord& record : records)
            ASSERT_EQ(table.Append(record), 0);
    }
    // The day takes effect together with the switch, so both are set here.
    void StartMonthOn(uint32_t day) {
        settings.customMonthStart = 1;
        settings.monthStartDay = day;
    }
    // Measures and computes in one step, for tests that do not look at the month itself. A null
    // live means stored records alone.
    std::vector<BudgetFigure> Figures(PackedDate today, const ConnectionRecord* live = nullptr) {
        return ComputeBudgetFigures(budget, MeasureBillingMonth(table, settings, today, live));
    }
};

// percentHundredths is in hundredths of a percent, so 7000 is 70 %. left is the one signed amount,
// because a passed budget makes it negative.
void ExpectFigure(const BudgetFigure& figure, uint64_t limit, uint64_t used, int64_t left,
                  uint64_t estimate, uint64_t perDay, uint64_t percentHundredths) {
    EXPECT_EQ(figure.limit, limit);
    EXPECT_EQ(figure.used, used);
    EXPECT_EQ(figure.left, left);
    EXPECT_EQ(figure.estimate, estimate);
    EXPECT_EQ(figure.leftPerDay, perDay);
    EXPECT_EQ(figure.percentHundredths, percentHundredths);
}

TEST_F(Budget, MonthFromTheFirstWithAConnectionInProgress) {
    // The records of 29 February and 16 March must stay out: one is before the month, the other
    // after today. That leaves 600 + 1200 seconds stored and 300 in progress.
    Add({Record(Date(29, 2, 2004), 600), Record(Date(1, 3, 2004), 600, 524288),
         Record(Date(15, 3, 2004), 1200, 0, 262144), Record(Date(16, 3, 2004), 600)});
    const ConnectionRecord live = Record(Date(15, 3, 2004), 300, 131072, 0, 20 * 3600);
    budget.moneyGrosze = 5000;
    budget.timeSeconds = 3600;
    budget.dataMegabytes = 1;

    const BillingMonthUse use = MeasureBillingMonth(table, settings, Date(15, 3, 2004), &live);
    EXPECT_EQ(use.month.from, Date(1, 3, 2004));
    EXPECT_EQ(use.month.to, Date(31, 3, 2004));
    EXPECT_EQ(use.daysInMonth, 31u);
    EXPECT_EQ(use.daysElapsed, 15u);
    // Today counts both as elapsed and as left, so 15 + 17 is one more than the 31 days.
    EXPECT_EQ(use.daysLeft, 17u);

    const std::vector<BudgetFigure> figures = ComputeBudgetFigures(budget, use);
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].kind, BudgetKind::Money);
    // 10 + 20 + 5 zł; 35 × 31 / 15 = 72.333; 15 zł over 17 days = 0.882.
    ExpectFigure(figures[0], 5000, 3500, 1500, 7233, 88, 7000);
    EXPECT_EQ(figures[1].kind, BudgetKind::Time);
    // 2100 × 31 / 15 = 4340; 1500 seconds over 17 days are 88.2, given as 88; 2100 of 3600 is
    // 58.33 %.
    ExpectFigure(figures[1], 3600, 2100, 1500, 4340, 88, 5833);
    EXPECT_EQ(figures[2].kind, BudgetKind::Data);
    // 0.875 MB of 1 MB; 917504 × 31 / 15 = 1896174.9.
    ExpectFigure(figures[2], 1048576, 917504, 131072, 1896175, 7710, 8750);

    // Without the connection in progress, only the stored records count.
    EXPECT_EQ(Figures(Date(15, 3, 2004))[0].used, 3000u);
}

TEST_F(Budget, MonthFromTheTenthAcrossTheYearsEnd) {
    StartMonthOn(10);
    Add({Record(Date(9, 12, 2004), 600), Record(Date(10, 12, 2004), 600),
         Record(Date(5, 1, 2005), 600), Record(Date(10, 1, 2005), 600)});
    budget.moneyGrosze = 3000;
    const BillingMonthUse use = MeasureBillingMonth(table, settings, Date(5, 1, 2005));
    EXPECT_EQ(use.month.from, Date(10, 12, 2004));
    EXPECT_EQ(use.month.to, Date(9, 1, 2005));
    EXPECT_EQ(use.daysInMonth, 31u);
    // 22 days from 10 to 31 December and 5 in January; the 5 days left run from today to the 9th.
    // The record of 9 December is in the month before, and that of 10 January in the one after.
    EXPECT_EQ(use.daysElapsed, 27u);
    EXPECT_EQ(use.daysLeft, 5u);
    // 20 zł × 31 / 27 = 22.963; 10 zł over 5 days.
    ExpectFigure(ComputeBudgetFigures(budget, use)[0], 3000, 2000, 1000, 2296, 200, 6666);
    // On the 10th of January a new month begins.
    EXPECT_EQ(Figures(Date(10, 1, 2005))[0].used, 1000u);
}

TEST_F(Budget, MonthFromThe28thInALeapFebruary) {
    StartMonthOn(28);
    Add({Record(Date(27, 2, 2004), 600), Record(Date(28, 2, 2004), 600)});
    // Starts at 23:50 and lasts two minutes, so it stays within the leap day and adds 2 zł to the
    // 10 zł of the 28th.
    const ConnectionRecord live = Record(Date(29, 2, 2004), 120, 0, 0, 23 * 3600 + 50 * 60);
    budget.moneyGrosze = 10000;
    const BillingMonthUse use = MeasureBillingMonth(table, settings, Date(29, 2, 2004), &live);
    EXPECT_EQ(use.month.from, Date(28, 2, 2004));
    EXPECT_EQ(use.month.to, Date(27, 3, 2004));
    // 2 days of February and 27 of March. The length comes from the dates, not from the calendar
    // month in which the billing month begins.
    EXPECT_EQ(use.daysInMonth, 29u);
    EXPECT_EQ(use.daysElapsed, 2u);
    EXPECT_EQ(use.daysLeft, 28u);
    // 12 zł × 29 / 2 = 174 zł; 88 zł over 28 days = 3.143.
    ExpectFigure(ComputeBudgetFigures(budget, use)[0], 10000, 1200, 8800, 17400, 314, 1200);

    // The 27th is the last day of the month that began on 28 January: 31 days.
    const BillingMonthUse last = MeasureBillingMonth(table, settings, Date(27, 2, 2004));
    EXPECT_EQ(last.month.from, Date(28, 1, 2004));
    EXPECT_EQ(last.daysInMonth, 31u);
    EXPECT_EQ(last.daysLeft, 1u);
}

TEST_F(Budget, EstimateOnTheFirstAndTheLastDayScalesAllButThePackageFee) {
    settings.zonePackage = 1; // 55.14 zł a month; its hours (0:00-6:00) are not used here
    Add({Record(Date(1, 3, 2004), 600)});
    budget.moneyGrosze = 10000;
    // The fee is kept apart from the cost of the calls so that the estimate can scale the calls
    // alone. Scaling the whole 65.14 zł by 31 would count the monthly fee 31 times.
    const BillingMonthUse first = MeasureBillingMonth(table, settings, Date(1, 3, 2004));
    EXPECT_EQ(first.feeGrosze, 5514u);
    // 55.14 + 10 × 31.
    ExpectFigure(ComputeBudgetFigures(budget, first)[0], 10000, 6514, 3486, 36514, 112, 6514);
    // The last day: the estimate is what was used, and all that is left is for today.
    ExpectFigure(Figures(Date(31, 3, 2004))[0], 10000, 6514, 3486, 6514, 3486, 6514);
    // An empty month costs its fee, which the estimate does not scale.
    table = ConnectionTable(kRecordBytes * 10);
    EXPECT_EQ(Figures(Date(1, 3, 2004))[0].estimate, 5514u);
}

TEST_F(Budget, PassedBudgetLeavesNothingPerDay) {
    Add({Record(Date(10, 3, 2004), 3600)});
    budget.moneyGrosze = 5000;
    // 60 zł spent of 50 leave -10 zł, and the daily allowance stops at 0 instead of going
    // negative. The estimate is 6000 × 31 / 10 = 18600.
    ExpectFigure(Figures(Date(10, 3, 2004))[0], 5000, 6000, -1000, 18600, 0, 12000);
    BudgetFigure figure;
    figure.limit = 5000;
    figure.used = 3999;
    // Reaching the threshold is enough to pass it: 3999 of 5000 is 79.98 % and falls short, 4000
    // is exactly 80 %. The answer follows limit and used, as percentHundredths is not set here.
    EXPECT_FALSE(figure.Passed(80));
    figure.used = 4000;
    EXPECT_TRUE(figure.Passed(80));
    EXPECT_FALSE(figure.Passed(81));
}

TEST(BudgetSettingsFile, ValuesReadWithDefaultsForWhatIsMissingOrDamaged) {
    EXPECT_EQ(ReadBudgetSettings(IniFile{}), BudgetSettings{});
    // The thresholds may come in any order and with spaces; they are read as 50, 100.
    const BudgetSettings read =
        ReadBudgetSettings(IniFile::FromText("budzet_zl=50.00\nbudzet_czas=30:05\nbudzet_mb="
                                             "500\nprogi=100, 50\nrozlacz_po_budzecie=1\n"));
    EXPECT_EQ(read.moneyGrosze, 5000u);
    EXPECT_EQ(read.timeSeconds, 30u * 3600 + 5 * 60);
    EXPECT_EQ(read.dataMegabytes, 500u);
    EXPECT_EQ(read.thresholds, (std::vector<int>{50, 100}));
    EXPECT_TRUE(read.hangUp);

    // Each value here is damaged in its own way: not a number, 75 minutes, a negative, four
    // thresholds, a word instead of 1. All fall back to their defaults, so the result equals an
    // untouched BudgetSettings.
    const BudgetSettings damaged =
        ReadBudgetSettings(IniFile::FromText("budzet_zl=abc\nbudzet_czas=1:75\nbudzet_mb=-3\nprogi="
                                             "80,90,95,100\nrozlacz_po_budzecie=tak\n"));
    EXPECT_EQ(damaged, BudgetSettings{});

    IniFile ini = IniFile::FromText("; moje\nbudzet_zl=1\n");
    // Writing changes the budget's own keys and keeps the rest: the comment line survives, the
    // existing amount is replaced in its place, and the missing keys follow it.
    WriteBudgetSettings(read, ini);
    EXPECT_EQ(ReadBudgetSettings(ini), read);
    EXPECT_EQ(ini.Text(), "; moje\r\nbudzet_zl=50.00\r\nbudzet_czas=30:05\r\nbudzet_mb=500\r\n"
                          "progi=50,100\r\nrozlacz_po_budzecie=1\r\n");
    // Writing the defaults must clear the earlier values, or the next read would bring the old
    // budget back.
    WriteBudgetSettings(BudgetSettings{}, ini);
    EXPECT_EQ(ini.Value("budzet_zl"), "");
    EXPECT_EQ(ReadBudgetSettings(ini), BudgetSettings{});
}

TEST(BudgetSettingsFile, Texts) {
    // The empty braces mean no value. Either a point or a comma is accepted, one or two decimals,
    // and spaces around the amount; "0.5" is 50 grosze. Zero is refused like malformed text, and
    // so are a third decimal, a bare point at the end and an amount as large as 12345678.
    const std::pair<const char*, std::optional<uint64_t>> money[] = {
        {"50.00", 5000}, {"50", 5000}, {"0.5", 50},      {"12,34", 1234},
        {" 7.05 ", 705}, {"0", {}},    {"0.00", {}},     {"", {}},
        {"1.234", {}},   {"-1", {}},   {"12345678", {}}, {"5.", {}}};
    for (const auto& [text, grosze] : money)
        EXPECT_EQ(ParseBudgetMoney(text), grosze) << text;
    EXPECT_EQ(BudgetMoneyText(5000), "50.00");
    EXPECT_EQ(BudgetMoneyText(705), "7.05");

    // Hours may go past 24: 100:59 is 360000 + 3540 seconds. Minutes need two digits and must be
    // below 60, the hours may not be left out, and 0:00 gives no value.
    const std::pair<const char*, std::optional<uint32_t>> times[] = {
        {"0:45", 2700}, {"30:00", 108000}, {"100:59", 363540}, {"0:00", {}},
        {"1:5", {}},    {"1:60", {}},      {"5", {}},          {":30", {}}};
    for (const auto& [text, seconds] : times)
        EXPECT_EQ(ParseBudgetTime(text), seconds) << text;
    EXPECT_EQ(BudgetTimeText(363540), "100:59");
    EXPECT_EQ(BudgetTimeText(2700), "0:45");

    EXPECT_EQ(ParseBudgetThresholds("80,90,100"), (std::vector<int>{80, 90, 100}));
    // A repeated threshold is kept once. The refused texts below show the limits: values from 1 to
    // 100, separated by single commas, and not as many as four.
    EXPECT_EQ(ParseBudgetThresholds("90,90"), (std::vector<int>{90}));
    for (const char* bad : {"", "0", "101", "80,,90", "80;90", "1,2,3,4"})
        EXPECT_EQ(ParseBudgetThresholds(bad), std::nullopt) << bad;
}

TEST(BudgetWarnings, EachThresholdOnceAMonthAcrossARestart) {
    BudgetSettings budget;
    budget.moneyGrosze = 5000;
    const PackedDate march = Date(1, 3, 2004);
    BudgetFigure figure;
    figure.kind = BudgetKind::Money;
    figure.limit = 5000;
    figure.used = 4250; // 85 %
    IniFile ini;

    // The thresholds are left at their defaults, 80, 90 and 100. At 85 % the first is passed; the
    // call returns its warning and also notes it in ini, which is why the same call finds nothing
    // the second time.
    std::vector<BudgetWarning> warnings = TakeBudgetWarnings(budget, {figure}, march, ini);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].threshold, 80);
    EXPECT_TRUE(TakeBudgetWarnings(budget, {figure}, march, ini).empty());

    // A restart reads back what the file keeps.
    IniFile restarted = IniFile::FromText(ini.Text());
    EXPECT_EQ(WarnedThresholds(restarted, BudgetKind::Money, march, 5000), (std::vector<int>{80}));
    EXPECT_TRUE(TakeBudgetWarnings(budget, {figure}, march, restarted).empty());

    // Past two thresholds at once: one warning, for the higher; both remembered.
    figure.used = 5000;
    // 80 was noted before, so 90 and 100 are the new ones here.
    warnings = TakeBudgetWarnings(budget, {figure}, march, restarted);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].threshold, 100);
    EXPECT_EQ(WarnedThresholds(restarted, BudgetKind::Money, march, 5000),
              (std::vector<int>{80, 90, 100}));
    EXPECT_TRUE(TakeBudgetWarnings(budget, {figure}, march, restarted).empty());

    // The next month, and a changed amount, start afresh; the other budgets are apart.
    EXPECT_EQ(TakeBudgetWarnings(budget, {figure}, Date(1, 4, 2004), restarted).size(), 1u);
    // The notes belong to a kind, a month and a limit together. With the limit at 4000 the April
    // warning given for 5000 no longer counts, and the time budget has no notes at all.
    figure.limit = 4000;
    EXPECT_EQ(TakeBudgetWarnings(budget, {figure}, Date(1, 4, 2004), restarted).size(), 1u);
    EXPECT_TRUE(WarnedThresholds(restarted, BudgetKind::Time, Date(1, 4, 2004), 4000).empty());
}

// The texts are CP1250 and are converted to UTF-8 to match the literals of this source.
TEST(BudgetTexts, EveryKindHasItsName) {
    EXPECT_EQ(Cp1250ToUtf8(BudgetName(BudgetKind::Money)), "Budżet kosztów");
    EXPECT_EQ(Cp1250ToUtf8(BudgetName(BudgetKind::Time)), "Budżet czasu");
    EXPECT_EQ(Cp1250ToUtf8(BudgetName(BudgetKind::Data)), "Budżet danych");
    EXPECT_EQ(Cp1250ToUtf8(BudgetWarningTitle()), "Taryfon - budżet");
}

TEST(BudgetTexts, WarningAndTooltip) {
    BudgetWarning warning;
    // In order: kind, limit, used, left, estimate, left per day, hundredths of a percent. The 8300
    // appears as 83 %, and whole amounts are printed with a comma while others have a point.
    warning.figure = {BudgetKind::Money, 5000, 4150, 850, 5820, 50, 8300};
    warning.threshold = 80;
    EXPECT_EQ(Cp1250ToUtf8(BudgetWarningText(warning)),
              "Budżet kosztów: wykorzystano 83 % (41.50 zł z 50,00 zł).\n"
              "Prognoza na koniec miesiąca: 58.20 zł.");
    warning.figure = {BudgetKind::Data, 524288000, 471859200, 0, 0, 0, 9000};
    // A megabyte is 1048576 bytes here: 471859200 / 1048576 = 450.
    EXPECT_EQ(Cp1250ToUtf8(BudgetAmountText(BudgetKind::Data, 471859200)), "450,00 MB");
    EXPECT_EQ(Cp1250ToUtf8(BudgetAmountText(BudgetKind::Time, 45000)), "12:30:00");

    std::vector<BudgetFigure> figures(2);
    figures[0].percentHundredths = 6399;
    figures[1].percentHundredths = 1200;
    // The tooltip shows the highest percentage among the figures, cut to a whole number: 63.99
    // gives 63. With no figures the title stays as it is.
    EXPECT_EQ(Cp1250ToUtf8(BudgetTooltip("Taryfon ver 0.8b6", figures)),
              "Taryfon ver 0.8b6 – budżet 63 %");
    EXPECT_EQ(BudgetTooltip("Taryfon ver 0.8b6", {}), "Taryfon ver 0.8b6");
    const std::string longTitle(80, 'x');
    // The result is cut to 63 characters, what a 64-character buffer holds beside its terminator.
    EXPECT_EQ(BudgetTooltip(longTitle, figures).size(), 63u);
}

} // namespace
} // namespace taryfon
