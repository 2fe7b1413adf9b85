#pragma once
// The time tariff's rates and the steps a pricing walks by: the rate in force at a second
// of the scratch's date, the step over midnight, and the flat rate that needs no rates at
// all. The closed form prices with them, and so does the unit-by-unit walk it is checked
// against.

#include "core/settings.h"
#include "tariff/tariff.h"

#include <cstdint>

namespace taryfon {

enum class RateKind {
    PeakWindow, // working day inside peakStart..peakEnd: runs until peakEnd
    OffPeak,    // working day outside the window: runs until the window or midnight
    AllDay,     // free day, or working day without daily changes: runs until midnight
};

struct Rate {
    RateKind kind = RateKind::AllDay;
    uint32_t priceGrosze = 0;
    int64_t unitSeconds = 1;
};

// The rate of second `s` of the scratch's date.
Rate ChooseRate(const SettingsBlock& settings, const PricingScratch& scratch, int64_t s);

// The scratch's date moves on a day and `s` back by one.
void TakeMidnightStep(PricingScratch& scratch, int64_t& s);

// Where the next stretch of the scratch's date begins.
void StoreStart(PricingScratch& scratch, int64_t s);

// The flat rate, or nothing at all when neither the flat rate nor weekly changes are on.
// Returns true when that settled the stretch.
bool PriceWithoutRates(const SettingsBlock& settings, int64_t duration, TariffResult& result);

} // namespace taryfon
