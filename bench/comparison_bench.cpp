// Prices the 9 999 sample connections under five tariffs at once, as the comparison window
// and taryfon-cli compare do: the current tariff, a single rate, an hourly and a zone
// package, and GPRS, each over every accounting month of the sample. The window computes it
// on its one thread, between two messages, so it must stay well under 100 ms. One list
// build's sums of the same rows is the reference.

#include "reports/comparison.h"
#include "reports/list_builder.h"

#include "bench/sample_connections.h"

#include <benchmark/benchmark.h>

namespace {

using namespace taryfon;

constexpr size_t kRows = 9999;

std::vector<ComparedTariff> FourOthers() {
    std::vector<ComparedTariff> tariffs(4);
    tariffs[0].fields.flatRateOnly = 1;
    tariffs[1].fields.hourlyPackage = 1;
    tariffs[1].fields.hourlyPackageHours = 40;
    tariffs[2].fields.zonePackage = 1;
    tariffs[3].fields.gprs = 1;
    for (size_t i = 0; i < tariffs.size(); ++i)
        tariffs[i].name = tariffs[i].file = "t" + std::to_string(i);
    return tariffs;
}

void BM_CompareFiveTariffs(benchmark::State& state) {
    const ConnectionTable table = bench::SampleTable(kRows);
    const SettingsBlock settings;
    const std::vector<ComparedTariff> others = FourOthers();
    uint32_t connections = 0;
    for (auto _ : state) {
        const std::vector<ComparisonRow> rows =
            CompareTariffs(table, settings, bench::WholeSample(), "x", others);
        connections = rows.back().connections;
        benchmark::DoNotOptimize(rows.data());
    }
    if (connections != kRows)
        state.SkipWithError("the comparison did not price every connection");
    state.counters["rows/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kRows * 5), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompareFiveTariffs)->Unit(benchmark::kMillisecond);

void BM_SumListOnce(benchmark::State& state) {
    const ConnectionTable table = bench::SampleTable(kRows);
    const SettingsBlock settings;
    for (auto _ : state) {
        TariffState tariff;
        benchmark::DoNotOptimize(SumList(table, settings, bench::WholeSample(), tariff));
    }
}
BENCHMARK(BM_SumListOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
