/*
 * Turns the month's budget figures into two texts and a bar value, then writes these to three
 * controls. The making and the showing are separate, so the line can be made without any window.
 */
#include "ui/main/budget_line.h"

#include "core/cp1250.h"
#include "res/resource.h"

#include <algorithm>

namespace taryfon {

BudgetLine MakeBudgetLine(const BillingMonthUse& use, const std::vector<BudgetFigure>& figures) {
    BudgetLine line;
    if (figures.empty()) {
        line.text = "nie ustawiono";
        line.estimate = "Prognoza: " +
                        BudgetAmountText(BudgetKind::Money, BudgetEstimate(BudgetKind::Money, use));
        return line;
    }
    // The comparison is strict, so of two equal figures the earlier one in the vector is named.
    // The empty vector has already returned above.
    const BudgetFigure& most = *std::max_element(
        figures.begin(), figures.end(), [](const BudgetFigure& a, const BudgetFigure& b) {
            return a.percentHundredths < b.percentHundredths;
        });
    line.text = std::string(NamesOf(most.kind).shortName) + ": " +
                BudgetAmountText(most.kind, most.used) + " z " +
                BudgetAmountText(most.kind, most.limit) + " (" +
                std::to_string(most.WholePercent()) + " %)";
    // The text may read 130 %, while the bar stops at 100. The limit is applied before the cast to
    // int.
    line.percent = static_cast<int>(std::min<uint64_t>(most.WholePercent(), 100));
    line.estimate = "Prognoza: " + BudgetAmountText(most.kind, most.estimate);
    return line;
}

void ShowBudgetLine(const BudgetLine& line, Controls& controls) {
    controls.setText(IDC_MAIN_BUDGET_TEXT, line.text);
    controls.setProgress(IDC_MAIN_BUDGET_BAR, line.percent);
    controls.setText(IDC_MAIN_BUDGET_ESTIMATE, line.estimate);
}

} // namespace taryfon
