// Prices a table of 10 000 connections of mixed tariffs, a tenth of them day-long with
// 180-second units, by the stretch-at-once pricing and by the unit-by-unit walk.

#include "core/dates.h"
#include "support/tariff_walk.h"
#include "tariff/calendar.h"
#include "tariff/tariff.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace {

using namespace taryfon;

constexpr size_t kRows = 10000;

struct Row {
    size_t tariff;
    PricingScratch scratch;
};

std::array<SettingsBlock, 4> Tariffs() {
    std::array<SettingsBlock, 4> tariffs{};
    // 0: the defaults, peak and off-peak on working days, free days apart.
    tariffs[1].dailyChanges = 0; // one working-day rate, 180-second units all day
    tariffs[2].weekdayPeakUnitSeconds = 60;
    tariffs[2].weekdayOffPeakUnitSeconds = 120;
    tariffs[2].weekendUnitSeconds = 240;
    tariffs[3].flatRateOnly = 1;
    return tariffs;
}

std::vector<Row> Table() {
    std::mt19937 random(2004);
    std::uniform_int_distribution<size_t> tariff(0, 3);
    std::uniform_int_distribution<int> day(0, 3 * 365);
    std::uniform_int_distribution<DaySeconds> start(0, 86399);
    std::uniform_int_distribution<int32_t> duration(0, 3 * 3600);
    std::vector<PackedDate> dates{MakePackedDate(2003, 1, 1)};
    for (int i = 0; i < 3 * 365; ++i)
        dates.push_back(NextDay(dates.back()));
    std::vector<Row> rows;
    for (size_t i = 0; i < kRows; ++i) {
        const PackedDate date = dates[static_cast<size_t>(day(random))];
        const bool dayLong = i % 10 == 0;
        // Day-long rows use tariff 1: 180-second units around the clock, 480 of them a day.
        rows.push_back(
            {dayLong ? 1 : tariff(random),
             {date, start(random), dayLong ? 86400 : duration(random), DayOfWeek(date)}});
    }
    return rows;
}

template <void (*Price)(const SettingsBlock&, PricingScratch&, int64_t, int64_t, TariffResult&)>
void PriceTable(benchmark::State& state) {
    const auto tariffs = Tariffs();
    const auto rows = Table();
    for (auto _ : state) {
        uint64_t units = 0;
        for (const Row& row : rows) {
            PricingScratch scratch = row.scratch;
            TariffResult result;
            Price(tariffs[row.tariff], scratch, scratch.start, scratch.duration, result);
            units += result.units;
        }
        benchmark::DoNotOptimize(units);
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows * state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void ClosedForm(benchmark::State& state) {
    PriceTable<PriceByTariff>(state);
}
void UnitWalk(benchmark::State& state) {
    PriceTable<taryfon::testing::PriceByTariffWalk>(state);
}

BENCHMARK(ClosedForm)->Unit(benchmark::kMillisecond);
BENCHMARK(UnitWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
