/*
 * Checks the pricing of connections, from charging single units up to the monthly total with VAT
 * and package fees. Most cases set up a SettingsBlock and a PricingScratch, run PriceByTariff and
 * compare units, net and gross with amounts worked out by hand. Pricing changes the scratch as
 * well as the result: its date, start and weekday move on to where the connection ends, so a fresh
 * scratch is built wherever the end is checked. Charges add up in a TariffResult, so a new pricing
 * also needs a new result. TotalCost is tested apart from this, on plain net sums.
 */
#include "tariff/tariff.h"

#include "core/format.h"
#include "support/tariff_walk.h"
#include "tariff_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using namespace taryfon::testing;

// The second call adds to what the first left in the result: 1 + 3 units, 0.29 + 0.60 = 0.89 net
// and 0.3103 + 0.732 = 1.0423 gross. Each charge carries its own VAT rate, so the gross can't be
// worked out from the net total afterwards.
TEST(ChargeUnits, MultipliesPriceVatAndUnitsInDouble) {
    TariffResult result;
    ChargeUnits(result, 1, 29, 7);
    ExpectMoney(result, Money{1, 0.29, 0.3103});
    // The gross is not rounded to whole grosze here; the four decimals of 0.29 * 1.07 must come
    // through.
    EXPECT_EQ(FormatDecimal(result.grossCost), "0.3103");
    // Three more at 0.20 zł with 22 % VAT: 0.60 net, 0.732 gross.
    ChargeUnits(result, 3, 20, 22);
    ExpectMoney(result, Money{4, 0.89, 1.0423});
}

// The defaults of the settings are the rates of these cases: 29 gr units, VAT 7 %, peak
// window 08:00-18:00, peak units 180 s, off-peak and free-day units 360 s.
struct TimeCase {
    const char* name;
    PackedDate date;
    DaySeconds start;
    int32_t duration;
    Money expected;
    // The date the scratch must hold after pricing, which differs from the first one when the
    // connection runs past midnight.
    PackedDate endDate;
};

// A unit is charged at the rate in force when it begins and runs its full length even past a
// boundary. From 07:57, 600 s make one off-peak unit to 08:03, and the 240 s left make two peak
// units of 180 s, three in all. The same holds at midnight: Sunday 23:58 gives a free-day unit to
// 00:04 and one off-peak unit for the other 240 s.
TEST(PriceByTariff, RatesUnitsAndDayClasses) {
    const std::vector<TimeCase> cases = {
        {"peak, 181 s", kTuesday, T(10, 0), 181, Money{2, 0.58, 0.6206}, kTuesday},
        {"17:55, 1200 s: two peak units, then three off-peak from 18:01", kTuesday, T(17, 55), 1200,
         Money{5, 1.45, 1.5515}, kTuesday},
        {"Saturday 10:00 in free-day units", kSaturday, T(10, 0), 720, Money{2, 0.58, 0.6206},
         kSaturday},
        {"working day 10:00 in peak units", kTuesday, T(10, 0), 720, Money{4, 1.16, 1.2412},
         kTuesday},
        {"Friday 23:50, 1800 s: two off-peak, three Saturday", kFriday, T(23, 50), 1800,
         Money{5, 1.45, 1.5515}, kSaturday},
        {"26.12 on a Friday is a free day", D(26, 12, 2003), T(10, 0), 720, Money{2, 0.58, 0.6206},
         D(26, 12, 2003)},
        {"Easter Monday 2000", D(24, 4, 2000), T(10, 0), 720, Money{2, 0.58, 0.6206},
         D(24, 4, 2000)},
        {"Corpus Christi 2010", D(3, 6, 2010), T(10, 0), 720, Money{2, 0.58, 0.6206},
         D(3, 6, 2010)},
        {"Easter Monday 2011 is a working day", D(25, 4, 2011), T(10, 0), 720,
         Money{4, 1.16, 1.2412}, D(25, 4, 2011)},
        {"duration 0 still costs a unit", kTuesday, T(12, 0), 0, Money{1, 0.29, 0.3103}, kTuesday},
        {"a negative duration costs a unit", kTuesday, T(12, 0), -50, Money{1, 0.29, 0.3103},
         kTuesday},
        {"off-peak morning runs into the window at its first boundary", kTuesday, T(7, 57), 600,
         Money{3, 0.87, 0.9309}, kTuesday},
        {"Sunday to Monday at midnight", D(7, 3, 2004), T(23, 58), 600, Money{2, 0.58, 0.6206},
         D(8, 3, 2004)},
        {"new year's eve to a holiday", D(31, 12, 2003), T(23, 0), 7200, Money{20, 5.80, 6.206},
         D(1, 1, 2004)},
    };
    const SettingsBlock settings;
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PricingScratch scratch = Scratch(c.date, c.start, c.duration);
        TariffResult result;
        // Start and duration are passed next to the scratch that already holds them; both must
        // describe the same connection.
        PriceByTariff(settings, scratch, c.start, c.duration, result);
        ExpectMoney(result, c.expected);
        EXPECT_EQ(scratch.date, c.endDate);
    }
}

// Every rate its own price and unit length, so a day priced by the wrong rate shows in the
// money: peak 0.30 zł per 180 s, off-peak 0.20 zł per 120 s, free days 0.10 zł per 300 s,
// VAT 22 %.
SettingsBlock DistinctRates() {
    // Settings not named here keep their defaults, among them the peak window from 08:00 to 18:00.
    SettingsBlock settings;
    settings.weekdayPeakUnitPrice = 30;
    settings.weekdayPeakUnitSeconds = 180;
    settings.weekdayOffPeakUnitPrice = 20;
    settings.weekdayOffPeakUnitSeconds = 120;
    settings.weekendUnitPrice = 10;
    settings.weekendUnitSeconds = 300;
    settings.vatPercent = 22;
    return settings;
}

// Prices connections over midnight in two ways and holds both to the same hand-made amounts, so an
// error common to the two would show as well. Sunday into Monday costs 0.10 + 5 * 0.20 = 1.10 zł
// net and 1.342 zł with 22 % VAT.
TEST(PriceByTariff, TheDayAfterMidnightHasItsOwnDayClass) {
    struct Case {
        const char* name;
        PackedDate date;
        Money expected;
        PackedDate endDate;
        // The weekday must move on together with the date, as the next day's rate depends on it; 1
        // is Monday and 6 Saturday.
        int endWeekday;
    };
    // Each connection starts at 23:58 and lasts 900 s.
    const Case cases[] = {
        // One off-peak unit to 00:00, then the other 780 s in three free-day units.
        {"Friday into Saturday", kFriday, {4, 0.50, 0.61}, kSaturday, 6},
        {"Wednesday into new year's day", D(31, 12, 2003), {4, 0.50, 0.61}, D(1, 1, 2004), 4},
        {"Friday into the Assumption on a Saturday",
         D(14, 8, 2009),
         {4, 0.50, 0.61},
         D(15, 8, 2009),
         6},
        // One free-day unit to 00:03, then 00:03-00:13 in five off-peak units.
        {"Sunday into Monday", D(7, 3, 2004), {6, 1.10, 1.342}, D(8, 3, 2004), 1},
        {"Labour Day on a Thursday into Friday", D(1, 5, 2003), {6, 1.10, 1.342}, D(2, 5, 2003), 5},
        {"Easter Monday into Tuesday", D(24, 4, 2000), {6, 1.10, 1.342}, D(25, 4, 2000), 2},
    };
    const SettingsBlock settings = DistinctRates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PricingScratch stretched = Scratch(c.date, T(23, 58), 900);
        // Copied before the first pricing, which moves its scratch on to the next day.
        PricingScratch walked = stretched;
        TariffResult byStretch, byUnit;
        PriceByTariff(settings, stretched, T(23, 58), 900, byStretch);
        PriceByTariffWalk(settings, walked, T(23, 58), 900, byUnit);
        ExpectMoney(byStretch, c.expected);
        ExpectMoney(byUnit, c.expected);
        EXPECT_EQ(stretched.date, c.endDate);
        EXPECT_EQ(stretched.weekday, c.endWeekday);
        EXPECT_EQ(walked.weekday, c.endWeekday);
    }
}

// The flat rate ignores the day class: on a Saturday it still counts units of 180 s, where the
// free-day rate would count 360 s. A started unit is charged whole, so 180 s cost one and 181 s
// two, and 86400 s cost 86400 / 180 = 480 units. Zero and negative durations cost one.
TEST(PriceByTariff, FlatRateAndSwitchedOffRates) {
    SettingsBlock flat;
    flat.flatRateOnly = 1;
    const struct {
        int32_t duration;
        Money expected;
    } flatCases[] = {{0, {1, 0.29, 0.3103}},   {1, {1, 0.29, 0.3103}},
                     {180, {1, 0.29, 0.3103}}, {181, {2, 0.58, 0.6206}},
                     {-5, {1, 0.29, 0.3103}},  {86400, {480, 139.20, 148.944}}};
    for (const auto& c : flatCases) {
        PricingScratch scratch = Scratch(kSaturday, T(10, 0), c.duration);
        TariffResult result;
        PriceByTariff(flat, scratch, scratch.start, c.duration, result);
        ExpectMoney(result, c.expected);
    }

    // Duration 0 under the flat rate: one unit, 0.29 zł net, 0.3103 zł gross.
    PricingScratch zero = Scratch(kTuesday, T(10, 0), 0);
    TariffResult one;
    PriceByTariff(flat, zero, zero.start, 0, one);
    EXPECT_EQ(one.units, 1u);
    // Compared exactly, not within a tolerance: one unit must give the very double that the
    // literal 0.29 stands for.
    EXPECT_EQ(one.netCost, 0.29);
    EXPECT_EQ(FormatDecimal(one.grossCost), "0.3103");
    // FormatMoney rounds to two decimals and returns Windows-1250 text, in which the byte B3 is
    // the letter ł.
    EXPECT_EQ(FormatMoney(one.grossCost), "0.31 z\xB3");

    // With the weekly changes off and no flat rate nothing is charged, not even the one unit a
    // connection costs otherwise.
    SettingsBlock none;
    none.weeklyChanges = 0;
    PricingScratch scratch = Scratch(kTuesday, T(10, 0), 3600);
    TariffResult result;
    PriceByTariff(none, scratch, scratch.start, 3600, result);
    ExpectMoney(result, kNothing);
}

// At 20:00 the default window would give two off-peak units of 360 s. With the daily changes off,
// the 720 s make four peak units of 180 s at 0.25 zł.
TEST(PriceByTariff, WithoutDailyChangesTheWorkingDayHasThePeakRateAllDay) {
    SettingsBlock settings;
    settings.dailyChanges = 0;
    settings.weekdayPeakUnitPrice = 25;
    PricingScratch scratch = Scratch(kTuesday, T(20, 0), 720);
    TariffResult result;
    PriceByTariff(settings, scratch, scratch.start, 720, result);
    ExpectMoney(result, Money{4, 1.00, 1.07});
}

// The length is a divisor when units are counted, so zero needs a value that can be divided by;
// with one second, 5 s make five units. Both the peak and the flat length are covered.
TEST(PriceByTariff, AUnitLengthOfZeroCountsAsOneSecond) {
    SettingsBlock settings;
    settings.weekdayPeakUnitSeconds = 0;
    settings.flatUnitSeconds = 0;
    PricingScratch scratch = Scratch(kTuesday, T(10, 0), 5);
    TariffResult walked;
    PriceByTariff(settings, scratch, scratch.start, 5, walked);
    EXPECT_EQ(walked.units, 5u);
    settings.flatRateOnly = 1;
    // A second result, because charging into the first would add these five units to the five
    // already there.
    TariffResult flat;
    PriceByTariff(settings, scratch, scratch.start, 5, flat);
    EXPECT_EQ(flat.units, 5u);
}

// With units of one second in each day class the count equals the duration, whichever rate
// applies. Going unit by unit would take over two thousand million steps, so this case also guards
// the running time.
TEST(PriceByTariff, TheLongestDamagedRecordIsPricedWithoutAWalk) {
    SettingsBlock settings;
    settings.weekdayPeakUnitSeconds = 1;
    settings.weekdayOffPeakUnitSeconds = 1;
    settings.weekendUnitSeconds = 1;
    const int32_t longest = 2147483647;
    PricingScratch scratch = Scratch(kTuesday, 0, longest);
    TariffResult result;
    PriceByTariff(settings, scratch, 0, longest, result);
    EXPECT_EQ(result.units, 2147483647u);
    // 24 855 whole days and 11 647 s of the next.
    PackedDate end = kTuesday;
    // The end date is found by stepping day by day, independently of how the pricing gets there.
    // 24855 * 86400 = 2147472000, which leaves 11647 s.
    for (int day = 0; day < 24855; ++day)
        end = NextDay(end);
    EXPECT_EQ(scratch.date, end);
    EXPECT_EQ(scratch.start, 11647);
}

// The date is a Tuesday, which would give four peak units for 720 s; the stored weekday gives two
// free-day units of 360 s. MakePricingScratch must therefore take the weekday from the record and
// not work it out from the date, as the Scratch helper does.
TEST(PriceConnection, UsesTheRecordsStoredWeekday) {
    ConnectionRecord record;
    record.date = kTuesday;
    record.startTime = T(10, 0);
    record.durationSeconds = 720;
    record.weekday = 6; // stored as a Saturday: the free-day rate applies
    PricingScratch scratch = MakePricingScratch(record);
    EXPECT_EQ(scratch.weekday, 6);
    TariffState state;
    ExpectMoney(PriceConnection(SettingsBlock{}, state, scratch), Money{2, 0.58, 0.6206});
}

// The package fee is added once to the net cost of the whole period, also when that cost is zero.
// The totals are compared exactly, so rounding to a grosz must end on the same double as the
// literal.
TEST(TotalCost, VatAndThePackageFeeOnce) {
    SettingsBlock settings;
    EXPECT_EQ(TotalCost(settings, 1.0), 1.07);
    EXPECT_EQ(TotalCost(settings, 0.0), 0.0);

    settings.hourlyPackage = 1;
    // 13.08 * 1.07 = 13.9956 and 15.08 * 1.07 = 16.1356.
    EXPECT_EQ(TotalCost(settings, 0.0), 14.0);
    EXPECT_EQ(TotalCost(settings, 2.0), 16.14);

    settings.vatPercent = 22;
    settings.packageVatPercent = 22;
    // 13.08 * 1.22 = 15.9576, which rounds to 15.96.
    const double fee = TotalCost(settings, 0.0);
    EXPECT_EQ(fee, 15.96);
    std::string text = FormatDecimal(fee);
    FixTwoDecimals(text);
    EXPECT_EQ(text, "15.96");

    // Different VAT rates: the fee with its own VAT is rounded on its own first.
    settings.vatPercent = 7;
    // 1.00 * 1.07 = 1.07, plus the fee of 15.96 with its own 22 % VAT.
    EXPECT_EQ(TotalCost(settings, 1.0), 17.03);

    settings.hourlyPackage = 0;
    settings.zonePackage = 1;
    settings.packageVatPercent = 7;
    EXPECT_EQ(TotalCost(settings, 0.0), 59.0); // 58.9998
    settings.hourlyPackage = 1;                // both on: the hourly fee is the one added
    EXPECT_EQ(TotalCost(settings, 0.0), 14.0);
}

TEST(TotalCost, AFeeWithItsOwnVatIsRoundedBeforeItIsAdded) {
    SettingsBlock settings;
    settings.packageVatPercent = 22;
    // 0.08 * 1.07 = 0.0856; 13.08 * 1.22 = 15.9576 rounds to 15.96; 16.0456 gives 16.05,
    // where the unrounded 16.0432 would give 16.04.
    settings.hourlyPackage = 1;
    EXPECT_EQ(TotalCost(settings, 0.08), 16.05);
    // 0.19 * 1.07 = 0.2033; 55.14 * 1.23 = 67.8222 rounds to 67.82; 68.0233 gives 68.02,
    // where the unrounded 68.0255 would give 68.03.
    settings.hourlyPackage = 0;
    // The hourly package had to be switched off above, since it wins when both are on.
    settings.zonePackage = 1;
    settings.packageVatPercent = 23;
    EXPECT_EQ(TotalCost(settings, 0.19), 68.02);
}

} // namespace
} // namespace taryfon
