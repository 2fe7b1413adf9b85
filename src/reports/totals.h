#pragma once
// The figures that sum up stored connections: the list totals below the list and in the
// statistics dialog, and the time statistics of the main window ("Sesja", "Dzisiaj",
// "W tygodniu", the month, "Razem").

#include "core/settings.h"
#include "reports/list_builder.h"

#include <cstdint>
#include <string>

namespace taryfon {

class ConnectionTable;

// The texts of the list totals, CP1250, as the fields show them.
struct ListTotals {
    std::string connections;     // 1010
    std::string timeOnLine;      // 1011 and 3017
    std::string sent;            // 1012
    std::string received;        // 1013
    std::string averageTransfer; // 1014
    std::string units;           // 1015
    std::string totalCost;       // 1016 and 3016

    bool operator==(const ListTotals&) const = default;
};

// "----" for a zero figure; the cost total is TotalCost of the net sum (the package fee
// included once, also for an empty list), never "----".
ListTotals ComputeListTotals(const SettingsBlock& settings, const ListSums& sums);

// The totals as the report of the main window sums up with them: each text as the field
// shows it, cut to its first 19 characters.
ListTotals ReportTotals(ListTotals totals);

struct TimeStatistics {
    uint32_t connectionSeconds = 0; // 202, kept by the live accounting
    uint32_t todaySeconds = 0;      // 203
    uint32_t weekSeconds = 0;       // 204, from Sunday
    uint32_t monthSeconds = 0;      // 205, the list as first built
    uint32_t allSeconds = 0;        // 201
};

// Once at start-up, after the first list build: the stored durations of the table (of one
// user when the filter is set) summed for all time, the week of `today` and `today`; the
// month is the time of the list as first built.
TimeStatistics CountTimeStatistics(const ConnectionTable& table, uint32_t listUserFilter,
                                   PackedDate today, uint32_t monthSeconds);

// A connection was stored: the month counts the seconds "Sesja" was counting, the other
// counters the stored duration.
void AddFinishedConnection(TimeStatistics& statistics, uint32_t runningSeconds,
                           uint32_t storedSeconds);

// The text of one counter: "Brak" for zero until a connection is stored in this run, after
// which a zero counter reads "00:00:00".
std::string TimeStatisticText(uint32_t seconds, bool connectionStored);

} // namespace taryfon
