#include "ui/main/connection_list.h"

#include "platform/controls.h"
#include "program/program.h"
#include "res/resource.h"
#include "ui/main/period_selection.h"

#include <new>

namespace taryfon {
namespace {

constexpr size_t kShownTotalChars = 19;

std::string Shown(Controls& controls, int id) {
    std::string text = controls.text(id);
    if (text.size() > kShownTotalChars)
        text.resize(kShownTotalChars);
    return text;
}

} // namespace

void ShowMainWindowTotals(const ListTotals& totals, Controls& mainWindow) {
    mainWindow.setText(IDC_MAIN_TOTAL_TIME, totals.timeOnLine);
    mainWindow.setText(IDC_MAIN_TOTAL_COST, totals.totalCost);
}

void ShowStatisticsTotals(const ListTotals& totals, Controls& statistics) {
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

void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored,
                        Controls& mainWindow) {
    const auto text = [connectionStored](uint32_t seconds) {
        return TimeStatisticText(seconds, connectionStored);
    };
    mainWindow.setText(IDC_MAIN_STAT_TOTAL, text(statistics.allSeconds));
    mainWindow.setText(IDC_MAIN_STAT_MONTH, text(statistics.monthSeconds));
    mainWindow.setText(IDC_MAIN_STAT_WEEK, text(statistics.weekSeconds));
    mainWindow.setText(IDC_MAIN_STAT_TODAY, text(statistics.todaySeconds));
    mainWindow.setText(IDC_MAIN_STAT_SESSION, "Brak");
}

void RebuildList(Program& program, Controls& mainWindow) {
    ReadPeriod(mainWindow, program.ledger.period);
    program.RebuildList();
}

int WriteListReport(Program& program, Controls& mainWindow, Controls& statistics, WindowRef owner) {
    Ledger& ledger = program.ledger;
    const ReportRequest request = ledger.MakeReportRequest(
        PackDate(mainWindow.dateTime(IDC_MAIN_FROM_DATE)),
        PackDate(mainWindow.dateTime(IDC_MAIN_TO_DATE)), ShownListTotals(mainWindow, statistics));
    int written = -1;
    try {
        written = WriteReportFile(program.paths.programDirectory, ledger.ReportText(request));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    program.services.shell->Open(owner, ReportFile(program.paths.programDirectory));
    return written;
}

} // namespace taryfon
