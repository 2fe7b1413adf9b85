// The stretch-at-once pricing against the unit-by-unit walk, on random connections and
// random (also damaged) settings: the same units, the same doubles, the same end date.

#include "tariff/tariff.h"

#include "support/tariff_walk.h"
#include "tariff_support.h"

#include <gtest/gtest.h>

#include <random>

namespace taryfon {
namespace {

using namespace taryfon::testing;

// Each of the seven listed lengths comes up once in ten draws, and the other three draws take any
// length from 1 to 1800. A length of 0 is among them, as a damaged file may hold it; RandomStart
// and RandomDuration count it as 1.
uint32_t RandomUnitSeconds(std::mt19937& random) {
    static const uint32_t common[] = {0, 1, 7, 60, 180, 360, 1800};
    std::uniform_int_distribution<int> pick(0, 9);
    const int choice = pick(random);
    if (choice < 7)
        return common[choice];
    return std::uniform_int_distribution<uint32_t>(1, 1800)(random);
}

// The draws come from one seeded generator, so adding, removing or reordering one changes all the
// cases after it. Fields not drawn here keep their defaults.
SettingsBlock RandomSettings(std::mt19937& random) {
    std::uniform_int_distribution<uint32_t> price(1, 100);
    std::uniform_int_distribution<int> minute(0, 1440);
    std::uniform_int_distribution<int> coin(0, 9);
    SettingsBlock settings;
    settings.flatRateOnly = coin(random) == 0 ? 1 : 0;
    settings.weeklyChanges = coin(random) == 0 ? 0 : 1;
    settings.dailyChanges = coin(random) < 2 ? 0 : 1;
    settings.vatPercent = std::uniform_int_distribution<uint32_t>(1, 30)(random);
    settings.flatUnitPrice = price(random);
    settings.weekdayPeakUnitPrice = price(random);
    settings.weekdayOffPeakUnitPrice = price(random);
    settings.weekendUnitPrice = price(random);
    settings.flatUnitSeconds = RandomUnitSeconds(random);
    settings.weekdayPeakUnitSeconds = RandomUnitSeconds(random);
    settings.weekdayOffPeakUnitSeconds = RandomUnitSeconds(random);
    settings.weekendUnitSeconds = RandomUnitSeconds(random);
    // Whole minutes from 0 to 1440, so the window may end exactly at midnight, 86400.
    int from = minute(random) * 60;
    int to = minute(random) * 60;
    if (from > to)
        std::swap(from, to);
    // With a start of 28800 and a length of 180 the window ends at 28980; a length of 0 makes it
    // empty.
    if (coin(random) < 2) // a window shorter than some units
        to = from + static_cast<int>(RandomUnitSeconds(random));
    // This and the next two changes are drawn independently, so one window may get several of
    // them.
    if (coin(random) == 0) // damaged files: an inverted window, or one past midnight
        std::swap(from, to);
    if (coin(random) == 0)
        to += 7200;
    if (coin(random) == 0)
        from = 86400;
    settings.peakStart = from;
    settings.peakEnd = to;
    return settings;
}

// Starts that land units exactly on the window's edges and on midnight come often.
int64_t RandomStart(std::mt19937& random, const SettingsBlock& settings) {
    std::uniform_int_distribution<int64_t> units(0, 3);
    const int64_t offPeak = std::max(1u, settings.weekdayOffPeakUnitSeconds);
    const int64_t peak = std::max(1u, settings.weekdayPeakUnitSeconds);
    const int64_t allDay = std::max(1u, settings.weekendUnitSeconds);
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0:
        return std::uniform_int_distribution<int64_t>(0, 1439)(random) * 60;
    case 1:
        // With a window from 28800, off-peak units of 360 s and a draw of 3, the start is 27720
        // and the third unit ends exactly on the edge.
        return settings.peakStart - units(random) * offPeak;
    case 2:
        return settings.peakEnd - units(random) * peak;
    case 3:
        return 86400 - units(random) * (units(random) < 2 ? offPeak : allDay);
    default:
        // Two draws in six come here. The range reaches ten minutes before the day and past its
        // end, so starts outside 0 to 86399 are priced too.
        return std::uniform_int_distribution<int64_t>(-600, 86999)(random);
    }
}

// At most 4758 steps from 1 January 1999, which reaches 11 January 2012: all the years with known
// moving holidays and some time on either side.
PackedDate RandomDate(std::mt19937& random) {
    PackedDate date = D(1, 1, 1999);
    const int days = std::uniform_int_distribution<int>(0, 13 * 366)(random);
    for (int i = 0; i < days; ++i)
        date = NextDay(date);
    return date;
}

// Keeps the walk to a few hundred thousand units per case.
int64_t RandomDuration(std::mt19937& random, const SettingsBlock& settings) {
    const uint32_t shortest =
        std::max(1u, std::min({settings.weekdayPeakUnitSeconds, settings.weekdayOffPeakUnitSeconds,
                               settings.weekendUnitSeconds}));
    // Units of 1 s allow 200000 s; units of 60 s would allow 12 million, so the limit of four
    // days, 345600 s, applies.
    const int64_t longest = std::min<int64_t>(4 * 86400, int64_t{shortest} * 200000);
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(random)) {
    case 0:
        // One case in ten has a zero or negative duration, and both pricings must agree on that as
        // well.
        return std::uniform_int_distribution<int64_t>(-100, 0)(random);
    case 1:
        return longest;
    default:
        return std::uniform_int_distribution<int64_t>(1, longest)(random);
    }
}

TEST(ClosedForm, PricesEveryStretchAsTheUnitWalkDoes) {
    // The fixed seed repeats the same cases on every run with the same library, so the case number
    // in the trace is enough to find a failure again.
    std::mt19937 random(29072004);
    for (int i = 0; i < 6000; ++i) {
        const SettingsBlock settings = RandomSettings(random);
        const PackedDate date = RandomDate(random);
        const int64_t start = RandomStart(random, settings);
        const int64_t duration = RandomDuration(random, settings);
        SCOPED_TRACE(::testing::Message()
                     << "case " << i << " date " << std::hex << date << std::dec << " start "
                     << start << " duration " << duration << " peak " << settings.peakStart << "-"
                     << settings.peakEnd);
        // Start and duration stay zero because both pricings take them as arguments. The copy
        // gives each its own scratch, since pricing moves the date, weekday and start on.
        PricingScratch closed = Scratch(date, 0, 0);
        PricingScratch walked = closed;
        TariffResult byStretch;
        TariffResult byUnit;
        PriceByTariff(settings, closed, start, duration, byStretch);
        PriceByTariffWalk(settings, walked, start, duration, byUnit);
        ExpectSameMoney(byStretch, byUnit);
        // ASSERT ends the test at the first case whose end differs, so one fault does not fill the
        // log thousands of times.
        ASSERT_EQ(closed.date, walked.date);
        ASSERT_EQ(closed.weekday, walked.weekday);
        ASSERT_EQ(closed.start, walked.start);
    }
}

} // namespace
} // namespace taryfon
