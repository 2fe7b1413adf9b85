#pragma once
// The time tariff priced unit by unit: every unit is walked to its end and charged at the
// rate of its first second. The closed form must give the same units and money.

#include "tariff/tariff.h"
#include "tariff/tariff_rates.h"

#include <cstdint>

namespace taryfon::testing {

inline void PriceByTariffWalk(const SettingsBlock& settings, PricingScratch& scratch, int64_t start,
                              int64_t duration, TariffResult& result) {
    if (PriceWithoutRates(settings, duration, result))
        return;
    int64_t s = start;
    int64_t d = duration;
    for (bool finished = false; !finished;) {
        const Rate rate = ChooseRate(settings, scratch, s);
        uint32_t units = 0;
        for (;;) {
            s += rate.unitSeconds;
            d -= rate.unitSeconds;
            ++units;
            if (d <= 0) {
                finished = true;
                break;
            }
            if (rate.kind == RateKind::PeakWindow) {
                if (s >= settings.peakEnd)
                    break;
                continue;
            }
            if (rate.kind == RateKind::OffPeak && settings.peakStart <= s && s < settings.peakEnd)
                break;
            if (s >= kSecondsPerDay) {
                TakeMidnightStep(scratch, s);
                break;
            }
        }
        ChargeUnits(result, units, rate.priceGrosze, settings.vatPercent);
    }
    StoreStart(scratch, s);
}

} // namespace taryfon::testing
