#pragma once
// The Polish texts of the reports, each written once, in UTF-8, here. The texts of the list,
// the report, the import and the budget are handed out as CP1250 bytes, the way the portable
// code keeps them; the comparison's texts stay UTF-8, as its table and the console tool use
// them.

#include <cstdint>
#include <string>

namespace taryfon {

enum class BudgetKind;
enum class ComparisonColumn;

// The list's cost fields: no cost of its own (a package), and nothing to pay.
const std::string& NoCostText();
const std::string& ZeroCostText();
// The titles of the list's columns that are not plain ASCII.
const std::string& DayColumnTitle();
const std::string& SpeedColumnTitle();
const std::string& SentColumnTitle();

// The report's heading, its two header lines, and the labels of its totals.
const std::string& ReportTitle();
const std::string& ReportColumnsLine();
const std::string& ReportUnitsLine();
const std::string& ReportUserLabel();
const std::string& ReportConnectionsLabel();
const std::string& ReportTimeOnLineLabel();
const std::string& ReportSentLabel();
const std::string& ReportReceivedLabel();
const std::string& ReportTransferLabel();
const std::string& ReportUnitsLabel();
const std::string& ReportCostLabel();

// The notice of an import that dropped the oldest entries, before the count of lines found.
const std::string& ImportNoticeLead();

// The name of a budget ("Budżet kosztów"), the title of its warning, and the pieces of the
// warning and of the tray's tooltip.
const std::string& BudgetName(BudgetKind kind);
const std::string& BudgetWarningTitle();
const std::string& BudgetUsedLabel();
const std::string& BudgetForecastLabel();
const std::string& BudgetTooltipLabel();

// The name and file the current tariff's row of the comparison shows, UTF-8.
constexpr const char* kCurrentTariffName = "Bieżąca taryfa";
// The header of a column of the comparison, UTF-8.
const char* ComparisonHeader(ComparisonColumn column);

} // namespace taryfon
