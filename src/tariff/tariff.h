#pragma once
// The tariff engine: turns one stored connection into tariff units and money, net and gross
// of VAT, by the rates, holidays and packages of the settings, and prices GPRS connections
// by started blocks of kilobytes. The run state that links the rows of one list build or
// report lives in a TariffState that the caller owns.

#include "core/record.h"
#include "core/settings.h"

#include <cstdint>

namespace taryfon {

constexpr int32_t kSecondsPerDay = 86400;

struct TariffResult {
    uint32_t units = 0;
    double grossCost = 0.0; // zł with VAT
    double netCost = 0.0;   // zł without VAT
    bool whollyInHourlyPackage = false;
    bool whollyInZone = false;
    // Set on the connection during which the hourly package ran out.
    bool hourlyPackageRanOut = false;
    // A package was on and some part of the connection was nevertheless priced.
    bool chargedBeyondPackage = false;
};

// A working copy of a record's date, start, duration and weekday. Pricing moves the start,
// date and weekday forward across midnights; the stored record never changes.
struct PricingScratch {
    PackedDate date = 0;
    DaySeconds start = 0;
    int32_t duration = 0;
    int weekday = 0;
};

PricingScratch MakePricingScratch(const ConnectionRecord& record);

struct GprsResult {
    double sentNetCost = 0.0;
    double receivedNetCost = 0.0;
    double netCost = 0.0;
    double grossCost = 0.0;
    // False for a row whose date continues on the next listed row: its bytes are carried
    // to that row and all its costs are 0.
    bool charged = false;
};

// What pricing keeps between the rows of one list build or report.
struct TariffState {
    // Hourly-package seconds used by the rows priced so far (wide, so a damaged duration
    // cannot wrap it round).
    int64_t hourlyUsedSeconds = 0;
    // GPRS bytes of earlier rows of the same date, not charged yet.
    uint64_t carriedSentBytes = 0;
    uint64_t carriedReceivedBytes = 0;
};

// Called by the list build and the report at their start: the hourly package is counted
// again from the first row and no GPRS bytes are carried in.
void ResetTariffState(TariffState& state);

// Adds `units` units at `priceGrosze` each, net and with `vatPercent` % VAT.
void ChargeUnits(TariffResult& result, uint32_t units, uint32_t priceGrosze, uint32_t vatPercent);

// Adds the units and money of the stretch [start, start + duration) of the scratch's date
// by the time tariff; every started unit is charged whole at the rate of its first second.
// Each stretch of one rate is computed in one step, so the time does not grow with the
// number of units.
void PriceByTariff(const SettingsBlock& settings, PricingScratch& scratch, int64_t start,
                   int64_t duration, TariffResult& result);

// Time pricing of one connection with the hourly and zone packages; the hourly package
// consumes state.hourlyUsedSeconds in the order the rows are priced.
TariffResult PriceConnection(const SettingsBlock& settings, TariffState& state,
                             PricingScratch& scratch);

// Started blocks of `blockKB` kilobytes in `bytes` (every started kilobyte counts; a block
// size of 0 counts as 1 kB). Used here and by the live accounting.
uint64_t GprsBlocks(uint64_t bytes, uint32_t blockKB);

// GPRS pricing of one row. `sameDateAsNext`: the next listed row has the same date, so this
// row's bytes are carried to it; the last row of a date is charged for the date's volume.
GprsResult PriceGprsConnection(const SettingsBlock& settings, TariffState& state,
                               const ConnectionRecord& record, bool sameDateAsNext);

// The cost total of a list from the sum of its rows' net costs, with VAT and the package
// fee added once, rounded to grosze.
double TotalCost(const SettingsBlock& settings, double sumOfNetCosts);

} // namespace taryfon
