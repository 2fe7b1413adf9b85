// A connection of 24 hours under the fake clock: 86 400 polls and accounting ticks, the
// 2000/XP statistics every second, the monitor window's texts into an in-memory view and the
// snapshots into an in-memory file layer. Reports ticks per second and the heap allocations
// of the ticks and of the polls.

#include "monitor/connection_monitor.h"
#include "support/fakes.h"
#include "support/monitor_fakes.h"

#include "bench/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using namespace taryfon;
using namespace taryfon::testing;

// 24 h of 60 × 60 s, one loop pass per simulated second. The unit count checked at the end of the
// run depends on it, so the two change together.
constexpr int kSeconds = 86400;

// The view's texts land in fixed fields, as a window's controls hold them.
class FieldsView : public MonitorView {
public:
    // Slots: 0 time, 1 cost, 2 countdown, 3 and 4 the sent and received rates, 5 and 6 the sent
    // and received totals, 7 the button. The array lies inside the view, so the texts need no
    // growing container.
    std::array<FixedText<64>, 8> fields;
    FixedText<64> caption;
    void ShowTime(std::string_view text) override { fields[0].assign(text); }
    void ShowCost(std::string_view text) override { fields[1].assign(text); }
    void ShowCountdown(std::string_view text) override { fields[2].assign(text); }
    void ShowRate(TransferDirection direction, std::string_view text) override {
        fields[direction == TransferDirection::Sent ? 3 : 4].assign(text);
    }
    void ShowTotal(TransferDirection direction, std::string_view text) override {
        fields[direction == TransferDirection::Sent ? 5 : 6].assign(text);
    }
    void ShowButton(MonitorButton button) override {
        fields[7].assign(button == MonitorButton::Stop ? "Stop" : "Lista");
    }
    void SetCaption(std::string_view text) override { caption.assign(text); }
    void Show() override {}
    void SetTopmost(bool) override {}
};

// Keeps the last snapshot's bytes.
class SnapshotFiles : public Files {
public:
    std::array<uint8_t, kRecordBytes> last{};
    size_t writes = 0;
    // No file ever exists here, so the monitor cannot pick up a snapshot of an earlier iteration.
    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path&) override {
        return std::nullopt;
    }
    int WriteFlushed(const std::filesystem::path&, std::span<const uint8_t> bytes) override {
        // The smaller of the two sizes bounds the copy: a longer write keeps only its first
        // kRecordBytes bytes, a shorter one leaves the tail of the previous snapshot in place.
        std::copy_n(bytes.begin(), std::min(bytes.size(), last.size()), last.begin());
        ++writes;
        return 0;
    }
    bool Rename(const std::filesystem::path&, const std::filesystem::path&) override {
        return true;
    }
    void Remove(const std::filesystem::path&) override {}
};

void DayLongConnection(benchmark::State& state) {
    // Each iteration overwrites these, so the counters describe the last simulated day, not a sum
    // over iterations.
    size_t tickAllocations = 0, pollAllocations = 0, snapshots = 0;
    for (auto _ : state) {
        SettingsBlock settings;
        settings.optimalHangUpSignal = 1;
        ConnectionTable table;
        ConnectionRecord current;
        const DataFilePaths paths{"/bench", {}};
        const int user = 1;
        const int32_t windowsKind = 2;
        const uint32_t filter = 0;
        MonitorData data;
        ScriptedRemoteAccess ras;
        MapPerfStats perf;
        FieldsView view;
        RecordingTray tray;
        FakeCaptions captions;
        SettableClock clock;
        ManualTimers timers;
        RecordingSound sound;
        RecordingMessageBoxes messages;
        SnapshotFiles files;
        RecordingMonitorEvents events;
        // Declared after everything it is given, so it is destroyed first, while those objects
        // still exist.
        ConnectionMonitor monitor(
            {data, settings, table, current, paths, user, windowsKind, filter},
            {ras, perf, view, tray, captions, clock, timers, sound, messages,
             std::make_shared<RecordingShell>(), files, 0},
            events);
        // Off-peak all day: 360 s units.
        clock.now = {2004, 3, 2, 2, 0, 0, 0, 0};
        // The fake reports a connection before the first poll. That poll runs ahead of the
        // allocation baseline, so what it allocates is not counted.
        ras.Set(kRasConnected);
        monitor.PollConnection();
        // Room for 1000 entries up front keeps the recorder's own growth out of the allocation
        // counts.
        sound.played.reserve(1000);
        const size_t beforeRun = gAllocations;
        size_t inTicks = 0;
        for (int second = 1; second <= kSeconds; ++second) {
            // Only the millisecond tick moves, 1000 for each second; the loop leaves the date and
            // time at midnight.
            clock.tick += 1000;
            ras.statistics.bytesReceived += 4000;
            ras.statistics.bytesTransmitted += 300;
            monitor.PollConnection();
            const size_t beforeTick = gAllocations;
            monitor.TickConnection();
            monitor.ReadRasStatistics();
            inTicks += gAllocations - beforeTick;
        }
        tickAllocations = inTicks;
        // Whatever the loop allocated outside the tick and statistics calls is put down to the
        // polls. With 50 allocations in all and 20 in ticks, the polls get 30.
        pollAllocations = gAllocations - beforeRun - inTicks;
        snapshots = files.writes;
        benchmark::DoNotOptimize(view.fields);
        // 86 400 s / 360 s gives 240 units, and one more is expected. Any other count means the
        // day was not accounted as intended, so its timing is rejected.
        if (data.live.unitsCounted != 241)
            state.SkipWithError("the units were not counted");
    }
    const double ticks = static_cast<double>(state.iterations()) * kSeconds;
    state.counters["ticks/s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    // Divided by the seconds of one day, not by all ticks, because the count covers one iteration.
    state.counters["allocations/tick"] = static_cast<double>(tickAllocations) / kSeconds;
    state.counters["allocations/poll"] = static_cast<double>(pollAllocations) / kSeconds;
    state.counters["snapshots"] = static_cast<double>(snapshots);
}
BENCHMARK(DayLongConnection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
