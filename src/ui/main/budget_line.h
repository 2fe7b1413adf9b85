#pragma once
// The main window's "Budżet" line, always for the billing month that holds today: the
// budget the month has used most of, as used / budget with its percentage, its bar, and
// where the month will end.

#include "platform/controls.h"
#include "program/budget_watch.h"

#include <string>

namespace taryfon {

struct BudgetLine {
    std::string text;     // CP1250: "Koszt: 5.28 zł z 7,00 zł (75 %)", or "nie ustawiono"
    int percent = 0;      // the bar, 0..100
    std::string estimate; // CP1250: "Prognoza: 27.28 zł"; of the cost when no budget is set
};

BudgetLine MakeBudgetLine(const BillingMonthUse& use, const std::vector<BudgetFigure>& figures);
void ShowBudgetLine(const BudgetLine& line, Controls& controls);

} // namespace taryfon
