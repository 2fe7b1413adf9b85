/*
 * Turns the sums of the connection list into display texts and adds up time on line by period.
 * ComputeListTotals formats the sums, and ReportTotals shortens the result for the report.
 * CountTimeStatistics counts from the table; AddFinishedConnection then adds one more connection
 * to those figures without a recount.
 */
#include "reports/totals.h"

#include "core/connection_table.h"
#include "core/format.h"
#include "tariff/calendar.h"
#include "tariff/tariff.h"

#include <initializer_list>

namespace taryfon {
namespace {

std::string CountOrDashes(uint32_t value) {
    return value == 0 ? "----" : FormatUnsigned(value);
}

// The megabytes are rounded to hundredths first and then show their own two decimals, so a
// total that rounds to whole megabytes reads ",00" ("1,00 MB" for 1025 kB).
std::string VolumeTotal(uint32_t kilobytes) {
    // Below one megabyte FormatVolume picks the form; from 1024 kB on the text is in MB.
    if (kilobytes < 1024)
        return FormatVolume(kilobytes);
    const double megabytes = static_cast<double>(kilobytes) / 1024.0;
    return RoundedMoneyText(RoundMoney(megabytes)) + " MB";
}

} // namespace

ListTotals ComputeListTotals(const SettingsBlock& settings, const ListSums& sums) {
    ListTotals totals;
    totals.connections = CountOrDashes(sums.rowCount);
    totals.timeOnLine = sums.totalSeconds == 0 ? "----" : FormatDuration(sums.totalSeconds);
    totals.sent = VolumeTotal(sums.sentKB);
    totals.received = VolumeTotal(sums.receivedKB);
    // Guards against division by zero when the list is empty. The division is whole, so 100 over 3
    // rows gives 33.
    const uint32_t average =
        sums.rowCount == 0 ? sums.transferSum : sums.transferSum / sums.rowCount;
    totals.averageTransfer = average == 0 ? "----" : FormatSpeed(average);
    totals.units = CountOrDashes(sums.unitsSum);
    // The total is already rounded to grosze: its text is that amount's own two decimals.
    totals.totalCost = FormatMoney(TotalCost(settings, sums.netSum));
    return totals;
}

// Works on its own copy, so the caller's full texts stay uncut.
ListTotals ReportTotals(ListTotals totals) {
    constexpr size_t kReportTotalChars = 19;
    for (std::string* text :
         {&totals.connections, &totals.timeOnLine, &totals.sent, &totals.received,
          &totals.averageTransfer, &totals.units, &totals.totalCost})
        if (text->size() > kReportTotalChars)
            text->resize(kReportTotalChars);
    return totals;
}

// A filter of 0 counts all users. The month's figure is passed in and not counted here, so the
// filter does not touch it.
TimeStatistics CountTimeStatistics(const ConnectionTable& table, uint32_t listUserFilter,
                                   PackedDate today, uint32_t monthSeconds) {
    const PackedDate weekStart = WeekStart(today);
    TimeStatistics statistics;
    statistics.monthSeconds = monthSeconds;
    for (const ConnectionRecord& record : table.records()) {
        if (listUserFilter != 0 && record.userNumber() != listUserFilter)
            continue;
        const auto seconds = static_cast<uint32_t>(record.durationSeconds);
        statistics.allSeconds += seconds;
        // Both ends count. A record dated after today goes into allSeconds only.
        if (weekStart <= record.date && record.date <= today)
            statistics.weekSeconds += seconds;
        if (record.date == today)
            statistics.todaySeconds += seconds;
    }
    return statistics;
}

// The month grows by the running time, the other three by the stored time, so the arguments must
// not be swapped.
void AddFinishedConnection(TimeStatistics& statistics, uint32_t runningSeconds,
                           uint32_t storedSeconds) {
    statistics.monthSeconds += runningSeconds;
    statistics.todaySeconds += storedSeconds;
    statistics.weekSeconds += storedSeconds;
    statistics.allSeconds += storedSeconds;
}

// A stored connection of 0 seconds shows as a duration; "Brak" means there was none.
std::string TimeStatisticText(uint32_t seconds, bool connectionStored) {
    return seconds == 0 && !connectionStored ? "Brak" : FormatDuration(seconds);
}

} // namespace taryfon
