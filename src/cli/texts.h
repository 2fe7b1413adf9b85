#pragma once
// The Polish texts of the console tool's summaries, each written once, in UTF-8, here. They
// are handed out as CP1250 bytes, as the summaries are built from the program's texts and
// written out as UTF-8 at the end.

#include <array>
#include <string>

namespace taryfon {

// The names of the list's totals, in the order the list shows them.
const std::array<std::string, 7>& ListTotalNames();
// The headings of the time statistics and of the billing month in the summary; the day or
// the month follows.
const std::string& TimeStatisticsHeading();
const std::string& BillingMonthHeading();
// The labels of the budget's lines.
const std::string& BudgetDayLabel();
const std::string& NoBudgetLabel();
const std::string& BudgetLeftLabel();
const std::string& BudgetPerDayLabel();
const std::string& BudgetWarnedLabel();

} // namespace taryfon
