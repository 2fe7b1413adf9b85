// Builds the list of 9 999 connections with all 17 columns priced, and writes the report of
// them. Besides rows per second it counts the heap allocations of one build per row: the
// cell texts go into one block, so a row needs no allocation of its own. A plain scan of the
// same table is the floor a build is measured against.

#include "core/connection_table.h"
#include "reports/ledger.h"
#include "support/fakes.h"
#include "tariff/calendar.h"

#include "bench/allocation_counter.h"
#include "bench/sample_connections.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using namespace taryfon;

constexpr size_t kRows = 9999;
const ListPeriod kAll = bench::WholeSample();

// The list of every row, with every column shown.
Ledger AllRows() {
    Ledger ledger;
    ledger.table = bench::SampleTable(kRows);
    ledger.settings = bench::AllColumns();
    ledger.period = kAll;
    return ledger;
}

void BM_BuildList(benchmark::State& state) {
    Ledger ledger = AllRows();
    const ListModel& model = ledger.model;
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = gAllocations;
        ledger.Rebuild();
        allocations = gAllocations - before;
        benchmark::DoNotOptimize(model.cell(kRows - 1, kListColumnCount - 1));
    }
    if (model.rowCount() != kRows || model.columns().size() != kListColumnCount)
        state.SkipWithError("the list does not hold every row and column");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                  benchmark::Counter::kIsRate);
    state.counters["allocations/row"] = static_cast<double>(allocations) / kRows;
}
BENCHMARK(BM_BuildList)->Unit(benchmark::kMillisecond);

// Reads every field of every record once, as the least a list of them can cost.
void BM_RawScan(benchmark::State& state) {
    const ConnectionTable table = bench::SampleTable(kRows);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const ConnectionRecord& record : table.records())
            sum += record.date + record.startTime + record.durationSeconds + record.speedBps +
                   record.bytesSent + record.bytesReceived + record.flags + record.authSeconds;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawScan)->Unit(benchmark::kMicrosecond);

void BM_WriteReport(benchmark::State& state) {
    Ledger ledger = AllRows();
    ledger.Rebuild();
    const ReportRequest request =
        ledger.MakeReportRequest(kAll.periodFrom, kAll.periodTo, ledger.Totals());
    taryfon::testing::TempDir program;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ledger.ReportText(request);
        if (WriteReportFile(program.path(), text, DiskFiles()) != 0)
            state.SkipWithError("the report could not be written");
        bytes = text.size();
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                  benchmark::Counter::kIsRate);
    state.counters["report bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
