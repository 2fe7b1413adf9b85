#pragma once
// The Polish texts of the reports, each written once, in UTF-8, here. The texts of the list,
// the report, the import and the budget are handed out as CP1250 bytes, the way the portable
// code keeps them; the comparison's texts stay UTF-8, as its table and the console tool use
// them.

#include <cstdint>
#include <string>
#include <string_view>

namespace taryfon {

enum class BudgetKind;
enum class ComparisonColumn;

// The list's cost fields: no cost of its own (a package), and nothing to pay.
const std::string& NoCostText();
const std::string& ZeroCostText();
// "Dzień": the title of the list's column of weekdays, and the label of the day elsewhere.
const std::string& DayText();
// The titles of the list's other columns that are not plain ASCII.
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

// The texts of the tariff files, UTF-8: the first line of a saved file, the form each kind
// of field's value takes, and why a file or a name is refused.
const std::string& TariffFileHeading();
const std::string& FlagFieldForm();
const std::string& WholeFieldForm();
const std::string& TimeFieldForm();
const std::string& PriceFieldForm();
const std::string& TariffNameNotOneLine();
std::string TariffLineError(std::string_view fileName, size_t line, std::string_view reason);
const std::string& NotUtf8Reason();
const std::string& NoEqualsReason();
std::string UnknownFieldReason(std::string_view name);
std::string RepeatedFieldReason(std::string_view name, size_t firstLine);
const std::string& EmptyTariffNameReason();
std::string BadValueReason(std::string_view name, std::string_view value, std::string_view form);
std::string MissingFieldReason(std::string_view name);
std::string FieldNotOfFormError(std::string_view name, std::string_view form);
std::string UnreadableFileError(std::string_view fileName);
// "nie można zapisać " and what could not be written, UTF-8.
std::string CannotSaveError(std::string_view what);

// The name and file the current tariff's row of the comparison shows, UTF-8.
constexpr const char* kCurrentTariffName = "Bieżąca taryfa";
// The header of a column of the comparison, UTF-8.
const char* ComparisonHeader(ComparisonColumn column);

} // namespace taryfon
