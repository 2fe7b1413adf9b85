/*
 * Prices connections by walking them through the day in stretches of one rate. PriceConnection
 * takes the hourly package off, then hands the rest to PriceWithZone or straight to PriceByTariff,
 * which repeats ChooseRate, NextStretch and ChargeUnits until the duration is used up. The
 * caller's TariffState links the rows, so they must be priced in list order after
 * ResetTariffState. GPRS rows are priced apart, by volume, and TotalCost adds VAT and the package
 * fee to the sum.
 */
#include "tariff/tariff.h"

#include "core/dates.h"
#include "core/format.h"
#include "tariff/calendar.h"
#include "tariff/tariff_rates.h"

#include <algorithm>
#include <limits>

namespace taryfon {

namespace {

enum class StretchEnd { Finished, RateChange, Midnight };

struct Stretch {
    int64_t units = 0;
    StretchEnd end = StretchEnd::Finished;
};

// A unit length of 0 would divide by zero and stall the walk, so it counts as 1 second.
int64_t UnitLength(uint32_t seconds) {
    return std::max<int64_t>(seconds, 1);
}

// Needs a positive denominator. Plain division already rounds a negative numerator up, towards
// zero; only a positive one needs the added denominator - 1.
int64_t CeilDiv(int64_t numerator, int64_t denominator) {
    return numerator > 0 ? (numerator + denominator - 1) / denominator : numerator / denominator;
}

// Rounds down for times before midnight too: -1 / 86400 is 0 in C++, which is corrected to day -1.
int64_t FloorDiv(int64_t numerator, int64_t denominator) {
    const int64_t quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

// The first k >= 1 for which start + k * unit reaches target.
int64_t FirstUnitReaching(int64_t start, int64_t unit, int64_t target) {
    return std::max<int64_t>(1, CeilDiv(target - start, unit));
}

} // namespace

Rate ChooseRate(const SettingsBlock& settings, const PricingScratch& scratch, int64_t s) {
    if (ClassifyDay(scratch.date, scratch.weekday) == DayClass::FreeDay)
        return {RateKind::AllDay, settings.weekendUnitPrice,
                UnitLength(settings.weekendUnitSeconds)};
    if (settings.dailyChanges != 1)
        return {RateKind::AllDay, settings.weekdayPeakUnitPrice,
                UnitLength(settings.weekdayPeakUnitSeconds)};
    if (settings.peakStart <= s && s < settings.peakEnd)
        return {RateKind::PeakWindow, settings.weekdayPeakUnitPrice,
                UnitLength(settings.weekdayPeakUnitSeconds)};
    return {RateKind::OffPeak, settings.weekdayOffPeakUnitPrice,
            UnitLength(settings.weekdayOffPeakUnitSeconds)};
}

namespace {

// The units of one rate from s with d seconds left, up to the first unit boundary at which
// the walk stops: the end of the stretch, a change of rate, or midnight.
Stretch NextStretch(const SettingsBlock& settings, const Rate& rate, int64_t s, int64_t d) {
    const int64_t u = rate.unitSeconds;
    Stretch boundary;
    switch (rate.kind) {
    case RateKind::PeakWindow:
        boundary = {FirstUnitReaching(s, u, settings.peakEnd), StretchEnd::RateChange};
        break;
    case RateKind::AllDay:
        boundary = {FirstUnitReaching(s, u, kSecondsPerDay), StretchEnd::Midnight};
        break;
    case RateKind::OffPeak: {
        const int64_t intoWindow = FirstUnitReaching(s, u, settings.peakStart);
        const int64_t toMidnight = FirstUnitReaching(s, u, kSecondsPerDay);
        // An off-peak unit can step over a short window. With a window of 28800..28920, a start of
        // 28700 and a unit of 360, the first boundary is 29060, past peakEnd, so no unit begins
        // inside and the off-peak rate runs on towards midnight.
        const bool windowHit = s + intoWindow * u < settings.peakEnd;
        boundary = windowHit && intoWindow <= toMidnight
                       ? Stretch{intoWindow, StretchEnd::RateChange}
                       : Stretch{toMidnight, StretchEnd::Midnight};
        break;
    }
    }
    // A duration of 0 or less still gives one unit; 400 seconds in units of 180 give 3.
    const int64_t toEnd = FirstUnitReaching(0, u, d);
    // On a tie the end wins, so a connection that ends exactly at midnight takes no midnight step.
    if (toEnd <= boundary.units)
        return {toEnd, StretchEnd::Finished};
    return boundary;
}

} // namespace

void TakeMidnightStep(PricingScratch& scratch, int64_t& s) {
    scratch.date = NextDay(scratch.date);
    scratch.weekday = DayOfWeek(scratch.date);
    // The overshoot stays: a unit that ends at 86500 makes the next one start at second 100 of the
    // new day.
    s -= kSecondsPerDay;
}

void StoreStart(PricingScratch& scratch, int64_t s) {
    scratch.start = static_cast<DaySeconds>(std::clamp<int64_t>(
        s, std::numeric_limits<DaySeconds>::min(), std::numeric_limits<DaySeconds>::max()));
}

bool PriceWithoutRates(const SettingsBlock& settings, int64_t duration, TariffResult& result) {
    if (settings.flatRateOnly == 1) {
        const int64_t units =
            CeilDiv(std::max<int64_t>(duration, 1), UnitLength(settings.flatUnitSeconds));
        ChargeUnits(result, static_cast<uint32_t>(units), settings.flatUnitPrice,
                    settings.vatPercent);
        return true;
    }
    // With weekly changes off as well, the stretch counts as settled and nothing is charged.
    return settings.weeklyChanges != 1;
}

namespace {

// The date of the day a piece begins on, found by stepping forward from the last one asked
// for: the pieces of a connection come in time order.
struct DayCursor {
    int64_t day = 0;
    PackedDate date = 0;

    PackedDate DateOf(int64_t wanted) {
        for (; day < wanted; ++day)
            date = NextDay(date);
        return date;
    }
};

// Prices the piece [from, to) of a connection, in seconds from the midnight that began its
// start date, on the day the piece begins.
void PricePiece(const SettingsBlock& settings, const PricingScratch& origin, DayCursor& days,
                PricingScratch& scratch, int64_t from, int64_t to, TariffResult& result) {
    const int64_t day = FloorDiv(from, kSecondsPerDay);
    // Reset for each piece, because pricing the previous one moved the scratch. The starting day
    // keeps the record's own weekday.
    scratch.date = origin.date;
    scratch.weekday = origin.weekday;
    int64_t start = from;
    if (day > 0) {
        scratch.date = days.DateOf(day);
        scratch.weekday = DayOfWeek(scratch.date);
        start -= day * kSecondsPerDay;
    }
    PriceByTariff(settings, scratch, start, to - from, result);
}

// The zone package: the daily stretch zonePackageStart..zonePackageEnd is never charged;
// the rest of the connection is priced piece by piece, each piece on its own day.
void PriceWithZone(const SettingsBlock& settings, PricingScratch& scratch, int64_t s, int64_t d,
                   TariffResult& result) {
    const int64_t zs = std::clamp<int64_t>(settings.zonePackageStart, 0, kSecondsPerDay);
    const int64_t ze = std::clamp<int64_t>(settings.zonePackageEnd, 0, kSecondsPerDay);
    if (zs >= ze) {
        PriceByTariff(settings, scratch, s, d, result);
        return;
    }
    // The loop below would not run for a zero duration and would leave it looking wholly free, so
    // the start second alone decides.
    if (d <= 0) {
        const int64_t timeOfDay = s - FloorDiv(s, kSecondsPerDay) * kSecondsPerDay;
        if (zs <= timeOfDay && timeOfDay < ze)
            result.whollyInZone = true;
        else
            PriceByTariff(settings, scratch, s, d, result);
        return;
    }
    const PricingScratch origin = scratch;
    DayCursor days{0, origin.date};
    const int64_t e = s + d;
    bool priced = false;
    bool touchedZone = false;
    // For a zone of 0..21600 and 7200 seconds from 18000, the first pass skips to 21600 and the
    // second prices [21600, 25200). Each priced piece rounds up to whole units by itself.
    for (int64_t a = s; a < e;) {
        const int64_t dayStart = FloorDiv(a, kSecondsPerDay) * kSecondsPerDay;
        if (a >= dayStart + zs && a < dayStart + ze) {
            a = std::min(e, dayStart + ze);
            touchedZone = true;
            continue;
        }
        const int64_t nextZone = a < dayStart + zs ? dayStart + zs : dayStart + kSecondsPerDay + zs;
        const int64_t to = std::min(e, nextZone);
        PricePiece(settings, origin, days, scratch, a, to, result);
        priced = true;
        a = to;
    }
    const bool pastMidnight = e > kSecondsPerDay;
    if (!priced)
        result.whollyInZone = true;
    else if (touchedZone || pastMidnight)
        result.chargedBeyondPackage = true;
}

// For rows of 100, 200 and 300 bytes on one date, the first two leave 300 in the carry and the
// last is charged 600.
void CarryOrCharge(uint64_t& carry, uint32_t bytes, bool sameDateAsNext, uint64_t& charged) {
    if (sameDateAsNext) {
        carry += bytes;
        charged = bytes;
    } else {
        charged = bytes + carry;
        carry = 0;
    }
}

} // namespace

PricingScratch MakePricingScratch(const ConnectionRecord& record) {
    return {record.date, record.startTime, record.durationSeconds, record.weekday};
}

void ResetTariffState(TariffState& state) {
    state = TariffState{};
}

// Adds to what the result already holds and does not round: 3 units of 35 grosze at 22 % VAT add
// 1.05 net and 1.281 gross.
void ChargeUnits(TariffResult& result, uint32_t units, uint32_t priceGrosze, uint32_t vatPercent) {
    const double priceZl = priceGrosze / 100.0;
    const double factor = vatPercent / 100.0 + 1.0;
    result.grossCost += priceZl * factor * units;
    result.netCost += priceZl * units;
    result.units += units;
}

void PriceByTariff(const SettingsBlock& settings, PricingScratch& scratch, int64_t start,
                   int64_t duration, TariffResult& result) {
    if (PriceWithoutRates(settings, duration, result))
        return;
    int64_t s = start;
    int64_t d = duration;
    // Take a peak of 28800..64800 with units of 180, off-peak units of 360, start 64700 and
    // duration 400. One peak unit reaches 64880 and leaves 220 seconds, which one off-peak unit
    // covers. Each turn takes at least one second off the duration, so the loop ends.
    for (;;) {
        const Rate rate = ChooseRate(settings, scratch, s);
        const Stretch stretch = NextStretch(settings, rate, s, d);
        s += stretch.units * rate.unitSeconds;
        d -= stretch.units * rate.unitSeconds;
        if (stretch.end == StretchEnd::Midnight)
            TakeMidnightStep(scratch, s);
        ChargeUnits(result, static_cast<uint32_t>(stretch.units), rate.priceGrosze,
                    settings.vatPercent);
        if (stretch.end == StretchEnd::Finished)
            break;
    }
    StoreStart(scratch, s);
}

TariffResult PriceConnection(const SettingsBlock& settings, TariffState& state,
                             PricingScratch& scratch) {
    TariffResult result;
    const int64_t s = scratch.start;
    int64_t d = scratch.duration;
    if (settings.hourlyPackage == 1) {
        const int64_t limit = static_cast<int64_t>(settings.hourlyPackageHours) * 3600;
        // Once the limit is reached, later rows skip this block and are priced on their full
        // duration, negotiation time included.
        if (state.hourlyUsedSeconds < limit) {
            const int64_t negotiation =
                settings.includeNegotiationTime == 1 ? 0 : settings.negotiationSeconds;
            d = std::max<int64_t>(d - negotiation, 1);
            state.hourlyUsedSeconds += d;
            // With a limit of 72000, 71000 used and 1600 to add, the total is 72600 and only 600
            // seconds are priced. A row that lands exactly on the limit is free.
            if (state.hourlyUsedSeconds <= limit) {
                result.whollyInHourlyPackage = true;
                return result;
            }
            // The excess is priced as if it began at the connection's start.
            d = state.hourlyUsedSeconds - limit;
            result.hourlyPackageRanOut = true;
            result.chargedBeyondPackage = true;
        }
    }
    if (settings.zonePackage == 1)
        PriceWithZone(settings, scratch, s, d, result);
    else
        PriceByTariff(settings, scratch, s, d, result);
    return result;
}

// 10241 bytes are 11 started kilobytes, so 2 blocks of 10 kB; 0 bytes give no block.
uint64_t GprsBlocks(uint64_t bytes, uint32_t blockKB) {
    const uint64_t kilobytes = (bytes + 1023) / 1024;
    const uint64_t block = std::max<uint64_t>(blockKB, 1);
    return (kilobytes + block - 1) / block;
}

GprsResult PriceGprsConnection(const SettingsBlock& settings, TariffState& state,
                               const ConnectionRecord& record, bool sameDateAsNext) {
    uint64_t sent = 0;
    uint64_t received = 0;
    CarryOrCharge(state.carriedSentBytes, record.bytesSent, sameDateAsNext, sent);
    CarryOrCharge(state.carriedReceivedBytes, record.bytesReceived, sameDateAsNext, received);
    GprsResult result;
    result.charged = !sameDateAsNext;
    if (!result.charged)
        return result;
    result.sentNetCost =
        static_cast<double>(GprsBlocks(sent, settings.gprsBlockKB)) * settings.gprsPriceSent;
    result.receivedNetCost = static_cast<double>(GprsBlocks(received, settings.gprsBlockKB)) *
                             settings.gprsPriceReceived;
    result.netCost = result.sentNetCost + result.receivedNetCost;
    result.grossCost = result.netCost * (settings.packageVatPercent / 100.0 + 1.0);
    return result;
}

double TotalCost(const SettingsBlock& settings, double sumOfNetCosts) {
    const double vat = settings.vatPercent / 100.0 + 1.0;
    double total = sumOfNetCosts * vat;
    double fee = 0.0;
    bool hasFee = true;
    // The hourly package takes precedence when both are on, so one fee at most is added.
    if (settings.hourlyPackage == 1)
        fee = settings.hourlyPackagePrice;
    else if (settings.zonePackage == 1)
        fee = settings.zonePackagePrice;
    else
        hasFee = false;
    // With equal VAT rates the fee joins the sum and one rounding is done. Otherwise the fee is
    // taxed and rounded alone: a sum of 100 at 22 % and a fee of 50 at 7 % give 122 + 53.50 =
    // 175.50.
    if (hasFee && settings.packageVatPercent == settings.vatPercent)
        total = (sumOfNetCosts + fee) * vat;
    else if (hasFee)
        total += RoundMoney(fee * (settings.packageVatPercent / 100.0 + 1.0));
    return RoundMoney(total);
}

} // namespace taryfon
