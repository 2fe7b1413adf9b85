/*
 * Prices single connections under the hourly package, the free zone and GPRS charging by volume,
 * and compares units and money with sums worked out by hand. Each connection brings its own
 * PricingScratch or ConnectionRecord, while TariffState carries the used seconds and the waiting
 * bytes from one call to the next. The order of calls within a test therefore matters until
 * ResetTariffState clears the state. Unless a test sets another price, a unit costs 0.29 net and
 * 0.3103 with 7% VAT.
 */
#include "tariff/tariff.h"

#include "tariff_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace taryfon {
namespace {

using namespace taryfon::testing;

SettingsBlock HourlyPackage() {
    SettingsBlock settings;
    settings.hourlyPackage = 1; // 5 h, negotiation 20 s not counted, by default
    return settings;
}

// One connection on a Tuesday at 10:00, in the peak hours. The expected money is units, net and
// gross. ranOut marks the connection that crosses the limit, so it is false both inside the
// package and once the package is used up.
struct HourlyCase {
    const char* name;
    int64_t usedBefore;
    int32_t duration;
    uint32_t includeNegotiation;
    int64_t usedAfter;
    Money expected;
    bool wholly;
    bool ranOut;
};

TEST(HourlyPackage, ConsumesThePackageAndPricesTheExcessFromTheStart) {
    // The 20 s of negotiation come off before counting: 17990 + 60 - 20 = 18030, 30 s over, one
    // unit. In the row of 420 s, 400 are counted and 390 lie past 18000, which starts three units
    // of 180 s. In the last row nothing is taken off, 1200 s start seven units, and the used
    // seconds stay at 18000.
    const std::vector<HourlyCase> cases = {
        {"18 030 > 18 000: 30 s priced from the start", 17990, 60, 0, 18030, Money{1, 0.29, 0.3103},
         false, true},
        {"inside the package, negotiation not counted", 0, 40, 0, 20, kNothing, true, false},
        {"exactly filling the package", 17960, 60, 0, 18000, kNothing, true, false},
        {"negotiation counted", 17990, 60, 1, 18050, Money{1, 0.29, 0.3103}, false, true},
        {"shorter than the negotiation counts 1 s", 100, 10, 0, 101, kNothing, true, false},
        {"excess of 400 s is three peak units", 17990, 420, 0, 18390, Money{3, 0.87, 0.9309}, false,
         true},
        {"package already used up: the whole duration", 18000, 1200, 0, 18000,
         Money{7, 2.03, 2.1721}, false, false},
    };
    for (const HourlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsBlock settings = HourlyPackage();
        settings.includeNegotiationTime = c.includeNegotiation;
        TariffState state;
        state.hourlyUsedSeconds = c.usedBefore;
        PricingScratch scratch = Scratch(kTuesday, T(10, 0), c.duration);
        const TariffResult result = PriceConnection(settings, state, scratch);
        ExpectMoney(result, c.expected);
        EXPECT_EQ(state.hourlyUsedSeconds, c.usedAfter);
        EXPECT_EQ(result.whollyInHourlyPackage, c.wholly);
        EXPECT_EQ(result.hourlyPackageRanOut, c.ranOut);
        // A connection that finds the package already used up is charged in the ordinary way, so
        // the flag goes with ranOut and not with having a price.
        EXPECT_EQ(result.chargedBeyondPackage, c.ranOut);
    }
}

TEST(HourlyPackage, CoversTheEarliestRowsOfARunAndStartsAgainAfterAReset) {
    SettingsBlock settings = HourlyPackage();
    settings.hourlyPackageHours = 1;
    TariffState state;
    // Less 20 s each, the first two rows use 1800 + 1200 = 3000 s of the 3600. The third brings
    // the total to 4800, 1200 s too many. The fourth is priced in full, 1820 s or eleven units,
    // and adds nothing to the total.
    const int32_t durations[] = {1820, 1220, 1820, 1820};
    std::vector<TariffResult> results;
    for (int32_t duration : durations) {
        PricingScratch scratch = Scratch(kTuesday, T(10, 0), duration);
        results.push_back(PriceConnection(settings, state, scratch));
    }
    EXPECT_TRUE(results[0].whollyInHourlyPackage);
    EXPECT_TRUE(results[1].whollyInHourlyPackage);
    EXPECT_TRUE(results[2].hourlyPackageRanOut);
    ExpectMoney(results[2], Money{7, 2.03, 2.1721}); // 1200 s beyond the hour
    // The package is used up: the whole duration, negotiation included, is priced.
    EXPECT_FALSE(results[3].hourlyPackageRanOut);
    ExpectMoney(results[3], Money{11, 3.19, 3.4133});
    EXPECT_EQ(state.hourlyUsedSeconds, 4800);

    ResetTariffState(state);
    EXPECT_EQ(state.hourlyUsedSeconds, 0);
    // The same row that was priced in full a moment ago fits into the emptied package.
    PricingScratch scratch = Scratch(kTuesday, T(10, 0), 1820);
    EXPECT_TRUE(PriceConnection(settings, state, scratch).whollyInHourlyPackage);
}

TEST(HourlyPackage, ADamagedDurationDoesNotWrapTheUsedSeconds) {
    SettingsBlock settings = HourlyPackage();
    settings.hourlyPackageHours = 200;
    TariffState state;
    // One second short of 200 hours, 720000 s, so the next connection is the one that crosses the
    // limit.
    state.hourlyUsedSeconds = 719999;
    PricingScratch scratch = Scratch(kTuesday, T(10, 0), 2147483647);
    const TariffResult result = PriceConnection(settings, state, scratch);
    EXPECT_TRUE(result.hourlyPackageRanOut);
    // The sum is 2148203626, more than a signed 32-bit number holds. Wrapped, it would be negative
    // and the package would look unused.
    EXPECT_EQ(state.hourlyUsedSeconds, int64_t{719999} + 2147483647 - 20);
    // Later rows find the package used up rather than free again.
    PricingScratch next = Scratch(kTuesday, T(12, 0), 60);
    const TariffResult after = PriceConnection(settings, state, next);
    EXPECT_FALSE(after.whollyInHourlyPackage);
    EXPECT_EQ(after.units, 1u);
}

// Both ends are seconds of the day, and an end of T(24, 0) puts the end of the zone at midnight
// itself.
SettingsBlock ZonePackage(DaySeconds start, DaySeconds end) {
    SettingsBlock settings;
    settings.zonePackage = 1;
    settings.zonePackageStart = start;
    settings.zonePackageEnd = end;
    return settings;
}

// beyond is true when a connection touches the zone and also has charged time outside it. One that
// misses the zone altogether has both flags false, though it is charged.
struct ZoneCase {
    const char* name;
    DaySeconds zoneStart, zoneEnd;
    PackedDate date;
    DaySeconds start;
    int32_t duration;
    Money expected;
    bool whollyInZone;
    bool beyond;
};

TEST(ZonePackage, TheZoneHoursAreNeverCharged) {
    // Off-peak and free-day units are 360 s: ten to the hour; peak units 180 s.
    const std::vector<ZoneCase> cases = {
        {"23:00 for 8 h: 23-24 and 06-07 of the next day", 0, T(6, 0), kTuesday, T(23, 0), 8 * 3600,
         Money{20, 5.80, 6.206}, false, true},
        {"02:00-03:00 lies wholly in the zone", 0, T(6, 0), kTuesday, T(2, 0), 3600, kNothing, true,
         false},
        {"from inside the zone to 07:00", 0, T(6, 0), kTuesday, T(5, 0), 7200,
         Money{10, 2.90, 3.103}, false, true},
        {"after the zone, ending before midnight", 0, T(6, 0), kTuesday, T(7, 0), 3600,
         Money{10, 2.90, 3.103}, false, false},
        {"after the zone, ending at midnight", 0, T(6, 0), kTuesday, T(23, 0), 3600,
         Money{10, 2.90, 3.103}, false, false},
        {"zero duration inside the zone", 0, T(6, 0), kTuesday, T(3, 0), 0, kNothing, true, false},
        {"zero duration outside the zone", 0, T(6, 0), kTuesday, T(12, 0), 0,
         Money{1, 0.29, 0.3103}, false, false},
        {"before the zone, ending before it", T(22, 0), T(24, 0), kTuesday, T(20, 0), 3600,
         Money{10, 2.90, 3.103}, false, false},
        {"before the zone and through it: only the hour before", T(22, 0), T(24, 0), kTuesday,
         T(21, 0), 7200, Money{10, 2.90, 3.103}, false, true},
        {"before the zone, through it and past midnight", T(22, 0), T(24, 0), kTuesday, T(21, 0),
         4 * 3600, Money{20, 5.80, 6.206}, false, true},
        {"before a midday zone and after it", T(12, 0), T(14, 0), kTuesday, T(11, 0), 4 * 3600,
         Money{40, 11.60, 12.412}, false, true},
        // 23-24 Tuesday; Wednesday 06-08 off-peak, 08-18 peak, 18-24 off-peak; Thursday's
        // zone is free.
        {"a day and a night: the next night's zone stays free", 0, T(6, 0), kTuesday, T(23, 0),
         31 * 3600, Money{290, 84.10, 89.987}, false, true},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsBlock settings = ZonePackage(c.zoneStart, c.zoneEnd);
        TariffState state;
        PricingScratch scratch = Scratch(c.date, c.start, c.duration);
        const TariffResult result = PriceConnection(settings, state, scratch);
        ExpectMoney(result, c.expected);
        EXPECT_EQ(result.whollyInZone, c.whollyInZone);
        EXPECT_EQ(result.chargedBeyondPackage, c.beyond);
    }
}

TEST(ZonePackage, TheMorningAfterIsPricedOnItsOwnDay) {
    SettingsBlock settings = ZonePackage(0, T(6, 0));
    // A weekend price unlike the weekday one shows which day the hour after the zone is priced on:
    // 2.90 + 1.00 = 3.90 net.
    settings.weekendUnitPrice = 10;
    TariffState state;
    PricingScratch scratch = Scratch(kFriday, T(23, 0), 8 * 3600);
    // Ten Friday units at 0.29 zł, ten Saturday units at 0.10 zł.
    ExpectMoney(PriceConnection(settings, state, scratch), Money{20, 3.90, 4.173});
}

TEST(ZonePackage, AfterTheHourlyPackageTheZoneRulesApplyToTheRest) {
    SettingsBlock settings = ZonePackage(0, T(6, 0));
    settings.hourlyPackage = 1;
    TariffState state;
    state.hourlyUsedSeconds = 17990;
    // The hourly package is applied first, and what exceeds it is priced from the connection's own
    // start. The zone then takes the hour up to 06:00, and the 3590 s left start ten units of 360
    // s.
    PricingScratch scratch = Scratch(kTuesday, T(5, 0), 7220);
    const TariffResult result = PriceConnection(settings, state, scratch);
    // 7200 s counted, 7190 beyond the package, priced from 05:00: 06:00-06:59:50.
    EXPECT_TRUE(result.hourlyPackageRanOut);
    ExpectMoney(result, Money{10, 2.90, 3.103});
}

TEST(Gprs, BlocksOfStartedKilobytes) {
    // A kilobyte is 1024 bytes, so 102400 bytes fill one block of 100 and one byte more starts a
    // second. A block size of 0 counts as 1 kB: 2049 bytes make three blocks either way. The last
    // row needs a 64-bit byte count.
    const struct {
        uint64_t bytes;
        uint32_t blockKB;
        uint64_t blocks;
    } cases[] = {
        {102400, 100, 1}, {102401, 100, 2}, {0, 100, 0},        {1, 100, 1},
        {2049, 0, 3},     {2049, 1, 3},     {1024000, 1000, 1}, {8000000000ull, 100, 78125},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GprsBlocks(c.bytes, c.blockKB), c.blocks) << c.bytes << " / " << c.blockKB;
}

// The date is the same for all records, so two of them in a row are rows of one day.
ConnectionRecord GprsRecord(uint32_t sent, uint32_t received) {
    ConnectionRecord record;
    record.date = kTuesday;
    record.bytesSent = sent;
    record.bytesReceived = received;
    return record;
}

TEST(Gprs, ARowIsChargedForItsBlocksWithPackageVat) {
    SettingsBlock settings;
    settings.gprs = 1;
    settings.packageVatPercent = 22;
    TariffState state;
    // Each direction is rounded up to blocks by itself: 102401 bytes sent are two blocks at 0.49,
    // 102400 received are one. The sum of 1.47 takes the package VAT of 22%, not the 7% of the
    // timed units.
    const GprsResult result =
        PriceGprsConnection(settings, state, GprsRecord(102401, 102400), false);
    EXPECT_TRUE(result.charged);
    EXPECT_NEAR(result.sentNetCost, 0.98, 1e-9);
    EXPECT_NEAR(result.receivedNetCost, 0.49, 1e-9);
    EXPECT_NEAR(result.netCost, 1.47, 1e-9);
    EXPECT_NEAR(result.grossCost, 1.7934, 1e-9);

    // An empty row is still marked as charged, with a cost of zero; the flag says the row was
    // settled, not that it cost anything.
    const GprsResult empty = PriceGprsConnection(settings, state, GprsRecord(0, 0), false);
    EXPECT_TRUE(empty.charged);
    EXPECT_EQ(empty.netCost, 0.0);
}

TEST(Gprs, TheLastRowOfADateIsChargedForTheDaysVolume) {
    SettingsBlock settings;
    settings.gprs = 1;
    TariffState state;
    // The last argument, true, tells that another row of the same date follows. The bytes then
    // wait in the state, and the row itself costs nothing.
    const GprsResult first = PriceGprsConnection(settings, state, GprsRecord(0, 60 * 1024), true);
    EXPECT_FALSE(first.charged);
    EXPECT_EQ(first.grossCost, 0.0);
    EXPECT_EQ(first.netCost, 0.0);
    const GprsResult second = PriceGprsConnection(settings, state, GprsRecord(0, 60 * 1024), false);
    EXPECT_TRUE(second.charged);
    EXPECT_NEAR(second.receivedNetCost, 0.98, 1e-9); // 120 kB, two blocks
    // Charging the day empties the carry, so the next date does not pay for these bytes again.
    EXPECT_EQ(state.carriedReceivedBytes, 0u);
}

TEST(Gprs, CarriesStartAfreshWithEveryRun) {
    SettingsBlock settings;
    settings.gprs = 1;
    TariffState state;
    // The run ends here with a row still waiting for a later one of its date, so its bytes stay in
    // the state until the reset.
    PriceGprsConnection(settings, state, GprsRecord(50 * 1024, 60 * 1024), true);
    EXPECT_EQ(state.carriedSentBytes, 50u * 1024);
    ResetTariffState(state);
    EXPECT_EQ(state.carriedSentBytes, 0u);
    EXPECT_EQ(state.carriedReceivedBytes, 0u);
    // A second press of the recalculation gives the same charge as the first.
    for (int run = 0; run < 2; ++run) {
        ResetTariffState(state);
        PriceGprsConnection(settings, state, GprsRecord(0, 60 * 1024), true);
        const GprsResult last =
            PriceGprsConnection(settings, state, GprsRecord(0, 60 * 1024), false);
        EXPECT_NEAR(last.receivedNetCost, 0.98, 1e-9);
    }
}

TEST(Gprs, ADaysVolumeBeyondFourGigabytesIsNotWrapped) {
    SettingsBlock settings;
    TariffState state;
    // Two rows of 4000000000 bytes fit 32 bits singly, but their sum of 8000000000 does not.
    // Divided by 102400 it gives exactly 78125 blocks at 0.49.
    PriceGprsConnection(settings, state, GprsRecord(4000000000u, 0), true);
    const GprsResult last = PriceGprsConnection(settings, state, GprsRecord(4000000000u, 0), false);
    EXPECT_NEAR(last.sentNetCost, 38281.25, 1e-9); // 78 125 blocks
}

} // namespace
} // namespace taryfon
