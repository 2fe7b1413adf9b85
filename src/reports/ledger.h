#pragma once
// The stored connections, the settings that price them, and the list of one period and user
// built from them: what the main window, its report and taryfon-cli all show. One ledger
// lives for the whole run of the program or of a command.

#include "core/connection_table.h"
#include "core/settings.h"
#include "reports/list_builder.h"
#include "reports/list_period.h"
#include "reports/report.h"
#include "reports/totals.h"
#include "tariff/tariff.h"

#include <string>

namespace taryfon {

struct Ledger {
    SettingsBlock settings;
    ConnectionTable table;
    ListPeriod period;
    TariffState tariff;
    ListModel model;
    ListSums sums;

    // Builds the list of the period and user it holds.
    void Rebuild();
    // The totals of the last build.
    ListTotals Totals() const;
    // The report of the last build's rows, headed by `from` and `to`, summed up by `totals`.
    ReportRequest MakeReportRequest(PackedDate from, PackedDate to, const ListTotals& totals) const;
    // Its text, the rows priced again as the list prices them.
    std::string ReportText(const ReportRequest& request);
};

} // namespace taryfon
