/*
 * Passes the ledger's own members to the list, totals and report functions, so Rebuild has to run
 * before the others have rows to work on.
 */
#include "reports/ledger.h"

namespace taryfon {

void Ledger::Rebuild() {
    BuildList(table, settings, period, tariff, model, sums);
}

ListTotals Ledger::Totals() const {
    return ComputeListTotals(settings, sums);
}

ReportRequest Ledger::MakeReportRequest(PackedDate from, PackedDate to,
                                        const ListTotals& totals) const {
    ReportRequest request;
    // Borrowed from the model, not copied: the request must not outlive this ledger, and a later
    // Rebuild changes the rows it refers to.
    request.selection = &model.selection();
    request.from = from;
    request.to = to;
    request.listUserFilter = period.listUserFilter;
    request.totals = totals;
    return request;
}

std::string Ledger::ReportText(const ReportRequest& request) {
    return BuildReportText(table, settings, tariff, request);
}

} // namespace taryfon
