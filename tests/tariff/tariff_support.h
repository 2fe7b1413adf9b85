#pragma once
// Shared pieces of the tariff tests: dates of known weekdays and the money a connection is
// expected to cost, worked out by hand in złoty.

#include "core/dates.h"
#include "tariff/calendar.h"
#include "tariff/tariff.h"

#include <gtest/gtest.h>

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

// Units charged and their money in złoty, net and with VAT.
struct Money {
    uint32_t units = 0;
    double net = 0.0;
    double gross = 0.0;
};

constexpr Money kNothing{};

// Amounts worked out by hand are compared to well within a grosz.
inline void ExpectMoney(const TariffResult& actual, const Money& expected) {
    EXPECT_EQ(actual.units, expected.units);
    EXPECT_NEAR(actual.netCost, expected.net, 1e-9);
    EXPECT_NEAR(actual.grossCost, expected.gross, 1e-9);
}

// Two ways of pricing the same connection must give the very same doubles.
inline void ExpectSameMoney(const TariffResult& actual, const TariffResult& expected) {
    EXPECT_EQ(actual.units, expected.units);
    EXPECT_EQ(actual.netCost, expected.netCost);
    EXPECT_EQ(actual.grossCost, expected.grossCost);
}

} // namespace taryfon::testing
