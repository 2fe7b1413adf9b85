/*
 * Builds the main list from the connection table, prices it, and passes its sums to the totals and
 * its rows to the report. A build leaves its period, tariff state, rows and sums in the
 * ConnectionList. The report reuses them instead of building again, so a build has to come before
 * it.
 */
#include "ui/connection_list.h"

#include "platform/controls.h"
#include "reports/report.h"
#include "res/resource.h"
#include "ui/period_selection.h"

namespace taryfon {

void BuildAndPublishList(ConnectionList& list, const ConnectionTable& table,
                         const SettingsBlock& settings, Controls& mainWindow,
                         Controls& statistics) {
    BuildList(table, settings, list.period, list.tariff, list.model, list.sums);
    PublishListTotals(ComputeListTotals(settings, list.sums), mainWindow, statistics);
}

void RebuildList(ConnectionList& list, const ConnectionTable& table, const SettingsBlock& settings,
                 Controls& mainWindow, Controls& statistics) {
    // Has to precede the build, which takes its dates from `list.period` and not from the pickers.
    ReadPeriod(mainWindow, list.period);
    BuildAndPublishList(list, table, settings, mainWindow, statistics);
}

int WriteListReport(ConnectionList& list, const ConnectionTable& table,
                    const SettingsBlock& settings, Controls& mainWindow, Controls& statistics,
                    const std::filesystem::path& programDirectory, Shell& shell) {
    ReportRequest request;
    // Points into the list's own model, so the model must stay as it is until WriteReport returns.
    request.selection = &list.model.selection();
    request.from = PackDate(mainWindow.dateTime(IDC_MAIN_FROM_DATE));
    request.to = PackDate(mainWindow.dateTime(IDC_MAIN_TO_DATE));
    request.listUserFilter = list.period.listUserFilter;
    request.totals = ShownListTotals(mainWindow, statistics);
    return WriteReport(table, settings, list.tariff, request, programDirectory, shell);
}

} // namespace taryfon
