/*
 * Copies finished totals and time statistics into the controls of the main window and the
 * statistics dialog, and runs the report command. The Show functions calculate nothing: the caller
 * passes the figures in. The report takes its rows and totals from the program's ledger and its
 * dates from the main window's pickers, writes the file and then opens it with the shell.
 */
#include "ui/main/connection_list.h"

#include "platform/controls.h"
#include "program/program.h"
#include "res/resource.h"

#include <new>

namespace taryfon {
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

void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored,
                        Controls& mainWindow) {
    // The same flag goes with each of the four counters, so TimeStatisticText treats them alike.
    const auto text = [connectionStored](uint32_t seconds) {
        return TimeStatisticText(seconds, connectionStored);
    };
    mainWindow.setText(IDC_MAIN_STAT_TOTAL, text(statistics.allSeconds));
    mainWindow.setText(IDC_MAIN_STAT_MONTH, text(statistics.monthSeconds));
    mainWindow.setText(IDC_MAIN_STAT_WEEK, text(statistics.weekSeconds));
    mainWindow.setText(IDC_MAIN_STAT_TODAY, text(statistics.todaySeconds));
    // Replaces any session time already in this field, so a running session has to write its time
    // again after this call.
    mainWindow.setText(IDC_MAIN_STAT_SESSION, "Brak");
}

int WriteListReport(Program& program, Controls& mainWindow, WindowRef owner) {
    Ledger& ledger = program.ledger;
    const ReportRequest request = ledger.MakeReportRequest(
        PackDate(mainWindow.dateTime(IDC_MAIN_FROM_DATE)),
        PackDate(mainWindow.dateTime(IDC_MAIN_TO_DATE)), ReportTotals(ledger.Totals()));
    int written = -1;
    try {
        written = WriteReportFile(program.paths.programDirectory, ledger.ReportText(request),
                                  program.services.files);
    } catch (const std::bad_alloc&) {
        // Running out of memory ends the command before the shell is called. A failed write does
        // not throw here: its result is kept in `written` and returned after the file has been
        // opened.
        return -1;
    }
    program.services.shell->Open(owner, ReportFile(program.paths.programDirectory));
    return written;
}

} // namespace taryfon
