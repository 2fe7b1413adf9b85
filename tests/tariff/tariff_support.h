#pragma once
// Shared pieces of the tariff tests: dates of known weekdays and the expected money of a
// sequence of charges, built with the engine's own ChargeUnits so doubles compare exactly.

#include "core/dates.h"
#include "tariff/calendar.h"
#include "tariff/tariff.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace taryfon::testing {

constexpr PackedDate D(int day, int month, int year) {
    return MakePackedDate(year, month, day);
}

constexpr DaySeconds T(int hours, int minutes, int seconds = 0) {
    return hours * 3600 + minutes * 60 + seconds;
}

constexpr PackedDate kTuesday = D(2, 3, 2004);
constexpr PackedDate kFriday = D(5, 3, 2004);
constexpr PackedDate kSaturday = D(6, 3, 2004);

inline PricingScratch Scratch(PackedDate date, DaySeconds start, int32_t duration) {
    return {date, start, duration, DayOfWeek(date)};
}

// Units at a price in grosze, charged in this order with the given VAT.
inline TariffResult Charged(std::initializer_list<std::pair<uint32_t, uint32_t>> charges,
                            uint32_t vatPercent = 7) {
    TariffResult result;
    for (const auto& [units, price] : charges)
        ChargeUnits(result, units, price, vatPercent);
    return result;
}

inline void ExpectMoney(const TariffResult& actual, const TariffResult& expected) {
    EXPECT_EQ(actual.units, expected.units);
    EXPECT_EQ(actual.netCost, expected.netCost);
    EXPECT_EQ(actual.grossCost, expected.grossCost);
}

} // namespace taryfon::testing
