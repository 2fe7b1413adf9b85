// Builds the list of 9 999 connections with all 17 columns priced, and writes the report of
// them. Besides rows per second it counts the heap allocations of one build per row: the
// cell texts go into one block, so a row needs no allocation of its own.

#include "core/connection_table.h"
#include "core/dates.h"
#include "reports/ledger.h"
#include "support/fakes.h"
#include "tariff/calendar.h"

#include "bench/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

namespace {

using namespace taryfon;

constexpr size_t kRows = 9999;

// Connections over a year and a few days: all times of day, a few long ones, bytes and speeds,
// users and marks, several a day.
ConnectionTable Table() {
    ConnectionTable table(kRecordBytes * (kRows + 2));
    std::mt19937 random(2004);
    std::uniform_int_distribution<DaySeconds> start(0, 86399);
    std::uniform_int_distribution<int32_t> shortDuration(1, 3600);
    std::uniform_int_distribution<int32_t> longDuration(3600, 6 * 3600);
    std::uniform_int_distribution<uint32_t> bytes(0, 4 << 20);
    std::uniform_int_distribution<uint32_t> user(0, 10);
    PackedDate date = MakePackedDate(2004, 1, 1);
    for (size_t i = 0; i < kRows; ++i) {
        if (i % 27 == 26)
            date = NextDay(date);
        ConnectionRecord record;
        record.date = date;
        record.weekday = static_cast<uint16_t>(DayOfWeek(date));
        record.startTime = start(random);
        record.durationSeconds = i % 10 == 0 ? longDuration(random) : shortDuration(random);
        record.speedBps = 56000;
        record.bytesSent = bytes(random) / 8;
        record.bytesReceived = bytes(random);
        record.flags = user(random) | (i % 7 == 0 ? kAuthTimeMark : 0);
        record.authSeconds = 12;
        table.Append(record);
    }
    table.Sort();
    return table;
}

SettingsBlock AllColumns() {
    SettingsBlock settings;
    settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = 1;
    settings.showCost1Column = settings.showCost2Column = 1;
    settings.hourlyPackage = 1;
    settings.hourlyPackageHours = 40;
    return settings;
}

const ListPeriod kAll{MakePackedDate(2004, 1, 1), MakePackedDate(2005, 12, 31), 0};

// The list of every row, with every column shown.
Ledger AllRows() {
    Ledger ledger;
    ledger.table = Table();
    ledger.settings = AllColumns();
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

void BM_WriteReport(benchmark::State& state) {
    Ledger ledger = AllRows();
    ledger.Rebuild();
    const ReportRequest request =
        ledger.MakeReportRequest(kAll.periodFrom, kAll.periodTo, ledger.Totals());
    taryfon::testing::TempDir program;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ledger.ReportText(request);
        if (WriteReportFile(program.path(), text) != 0)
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
