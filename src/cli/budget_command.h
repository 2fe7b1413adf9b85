#pragma once
// taryfon-cli budget: the billing month that holds today and, for each budget set, what it
// has used, what is left, where the month will end and what is left per day, as aligned
// lines or as JSON; and the estimate lines the summary adds to its own.

#include "core/connection_table.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "reports/budget.h"

#include <string>
#include <utility>
#include <vector>

namespace taryfon {

struct BudgetReport {
    BillingMonthUse use;
    std::vector<BudgetFigure> figures;
    std::vector<std::vector<int>> warned; // per figure, the thresholds already warned
};

BudgetReport MakeBudgetReport(const ConnectionTable& table, const SettingsBlock& settings,
                              const IniFile& ini, PackedDate today);

// Labels and values in CP1250, for lines aligned as the summary aligns its own; an empty
// pair stands for a blank line.
using LabelledLines = std::vector<std::pair<std::string, std::string>>;
LabelledLines BudgetLines(const BudgetReport& report);
// The estimate of each budget set, or of the cost alone when none is.
LabelledLines BudgetEstimateLines(const BudgetReport& report);

// {"okres": {"od", "do"}, "dzis", and "koszt", "czas", "dane" for the budgets set}: money
// in złoty with two decimals, time in seconds, data in bytes, percent with two decimals
// rounded down, and "ostrzezono", the thresholds already warned.
std::string BudgetJson(const BudgetReport& report);

} // namespace taryfon
