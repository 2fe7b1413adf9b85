#include "reports/totals.h"

#include "core/connection_table.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "core/format.h"
#include "res/resource.h"
#include "tariff/calendar.h"
#include "tariff/tariff.h"

namespace taryfon {
namespace {

constexpr size_t kShownTotalChars = 19;

std::string CountOrDashes(uint32_t value) {
    return value == 0 ? "----" : FormatUnsigned(value);
}

std::string DurationOrBrak(uint32_t seconds) {
    return seconds == 0 ? "Brak" : FormatDuration(seconds);
}

// The megabytes are rounded to hundredths first and then show their own two decimals, so a
// total that rounds to whole megabytes reads ",00" ("1,00 MB" for 1025 kB).
std::string VolumeTotal(uint32_t kilobytes) {
    if (kilobytes < 1024)
        return FormatVolume(kilobytes);
    const double megabytes = static_cast<double>(kilobytes) / 1024.0;
    return RoundedMoneyText(RoundMoney(megabytes)) + " MB";
}

std::string Shown(Controls& controls, int id) {
    std::string text = controls.text(id);
    if (text.size() > kShownTotalChars)
        text.resize(kShownTotalChars);
    return text;
}

void ShowCounters(const TimeStatistics& statistics, Controls& window,
                  std::string (*text)(uint32_t)) {
    window.setText(IDC_MAIN_STAT_TOTAL, text(statistics.allSeconds));
    window.setText(IDC_MAIN_STAT_MONTH, text(statistics.monthSeconds));
    window.setText(IDC_MAIN_STAT_WEEK, text(statistics.weekSeconds));
    window.setText(IDC_MAIN_STAT_TODAY, text(statistics.todaySeconds));
    window.setText(IDC_MAIN_STAT_SESSION, "Brak");
}

} // namespace

ListTotals ComputeListTotals(const SettingsBlock& settings, const ListSums& sums) {
    ListTotals totals;
    totals.connections = CountOrDashes(sums.rowCount);
    totals.timeOnLine = sums.totalSeconds == 0 ? "----" : FormatDuration(sums.totalSeconds);
    totals.sent = VolumeTotal(sums.sentKB);
    totals.received = VolumeTotal(sums.receivedKB);
    const uint32_t average =
        sums.rowCount == 0 ? sums.transferSum : sums.transferSum / sums.rowCount;
    totals.averageTransfer = average == 0 ? "----" : FormatSpeed(average);
    totals.units = CountOrDashes(sums.unitsSum);
    // The total is already rounded to grosze: its text is that amount's own two decimals.
    totals.totalCost = FormatMoney(TotalCost(settings, sums.netSum));
    return totals;
}

void PublishListTotals(const ListTotals& totals, Controls& mainWindow, Controls& statistics) {
    mainWindow.setText(IDC_MAIN_TOTAL_TIME, totals.timeOnLine);
    mainWindow.setText(IDC_MAIN_TOTAL_COST, totals.totalCost);
    statistics.setText(IDC_STATS_COUNT, totals.connections);
    statistics.setText(IDC_STATS_TIME, totals.timeOnLine);
    statistics.setText(IDC_STATS_SENT, totals.sent);
    statistics.setText(IDC_STATS_RECEIVED, totals.received);
    statistics.setText(IDC_STATS_TRANSFER, totals.averageTransfer);
    statistics.setText(IDC_STATS_UNITS, totals.units);
    statistics.setText(IDC_STATS_COST, totals.totalCost);
}

ListTotals ShownListTotals(Controls& mainWindow, Controls& statistics) {
    ListTotals totals;
    totals.connections = Shown(statistics, IDC_STATS_COUNT);
    totals.timeOnLine = Shown(mainWindow, IDC_MAIN_TOTAL_TIME);
    totals.sent = Shown(statistics, IDC_STATS_SENT);
    totals.received = Shown(statistics, IDC_STATS_RECEIVED);
    totals.averageTransfer = Shown(statistics, IDC_STATS_TRANSFER);
    totals.units = Shown(statistics, IDC_STATS_UNITS);
    totals.totalCost = Shown(mainWindow, IDC_MAIN_TOTAL_COST);
    return totals;
}

void InitTimeStatistics(TimeStatistics& statistics, const ConnectionTable& table,
                        uint32_t listUserFilter, Clock& clock, uint32_t monthSeconds,
                        Controls& mainWindow) {
    const PackedDate today = PackDate(clock.LocalTime());
    const PackedDate weekStart = WeekStart(today);
    statistics = {};
    statistics.monthSeconds = monthSeconds;
    for (const ConnectionRecord& record : table.records()) {
        if (listUserFilter != 0 && record.userNumber() != listUserFilter)
            continue;
        const auto seconds = static_cast<uint32_t>(record.durationSeconds);
        statistics.allSeconds += seconds;
        if (weekStart <= record.date && record.date <= today)
            statistics.weekSeconds += seconds;
        if (record.date == today)
            statistics.todaySeconds += seconds;
    }
    ShowCounters(statistics, mainWindow, DurationOrBrak);
}

void AddFinishedConnection(TimeStatistics& statistics, uint32_t runningSeconds,
                           uint32_t storedSeconds, Controls& mainWindow) {
    statistics.monthSeconds += runningSeconds;
    statistics.todaySeconds += storedSeconds;
    statistics.weekSeconds += storedSeconds;
    statistics.allSeconds += storedSeconds;
    ShowCounters(statistics, mainWindow, FormatDuration);
}

} // namespace taryfon
