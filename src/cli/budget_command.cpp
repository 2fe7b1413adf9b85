/*
 * Gathers the budget figures of the current billing month into one report and renders it as label
 * and value lines or as JSON. MakeBudgetReport measures the month first, derives the figures from
 * that use, and then looks up the thresholds already warned; the rendering functions work from its
 * result. Entry i of the figures and entry i of the warned thresholds belong together, and
 * BudgetLines and BudgetJson walk both with one index. Signs are put in front here, because the
 * shared formatters are handed magnitudes.
 */
#include "cli/budget_command.h"

#include "cli/export.h"
#include "cli/texts.h"
#include "core/cp1250.h"
#include "core/format.h"
#include "reports/texts.h"

namespace taryfon {
namespace {

// Grosze as złoty with two decimals; seconds and bytes as whole numbers.
std::string JsonAmount(BudgetKind kind, int64_t amount) {
    if (kind != BudgetKind::Money)
        return std::to_string(amount);
    // The sign is split off first: -1250 grosze go to the formatter as 1250 and get the minus back
    // in front.
    const uint64_t magnitude = amount < 0 ? static_cast<uint64_t>(-amount) : amount;
    return (amount < 0 ? "-" : "") + BudgetMoneyText(magnitude);
}

std::string Amount(BudgetKind kind, int64_t amount) {
    if (amount < 0)
        return "-" + BudgetAmountText(kind, static_cast<uint64_t>(-amount));
    return BudgetAmountText(kind, static_cast<uint64_t>(amount));
}

std::string Percent(const BudgetFigure& figure) {
    // A percentage in hundredths has the same shape as grosze, so the money formatter serves for
    // it: 8350 means 83 and a half percent.
    return BudgetMoneyText(figure.percentHundredths);
}

std::string ThresholdsText(const std::vector<int>& thresholds) {
    if (thresholds.empty())
        return "brak";
    std::string text;
    // The separator goes in front of each threshold but the first, so 80 and 100 become "80 %, 100
    // %".
    for (int threshold : thresholds)
        text += (text.empty() ? "" : ", ") + std::to_string(threshold) + " %";
    return text;
}

} // namespace

BudgetReport MakeBudgetReport(const ConnectionTable& table, const SettingsBlock& settings,
                              const IniFile& ini, PackedDate today) {
    BudgetReport report;
    const BudgetSettings budget = ReadBudgetSettings(ini);
    report.use = MeasureBillingMonth(table, settings, today);
    report.figures = ComputeBudgetFigures(budget, report.use);
    // One entry is pushed per figure, even an empty one, so the indexes of figures and warned stay
    // in step.
    for (const BudgetFigure& figure : report.figures)
        report.warned.push_back(
            WarnedThresholds(ini, figure.kind, report.use.month.from, figure.limit));
    return report;
}

LabelledLines BudgetLines(const BudgetReport& report) {
    const BillingMonthUse& use = report.use;
    LabelledLines lines = {
        {"Okres rozliczeniowy", FormatDate(use.month.from) + " - " + FormatDate(use.month.to)},
        {DayText(), FormatDate(use.today) + " (" + std::to_string(use.daysElapsed) + " z " +
                        std::to_string(use.daysInMonth) + ")"},
    };
    if (report.figures.empty())
        lines.push_back({NoBudgetLabel(), "nie ustawiono"});
    for (size_t i = 0; i < report.figures.size(); ++i) {
        const BudgetFigure& f = report.figures[i];
        // The empty pair becomes the blank line that sets this budget apart from the lines above
        // it.
        lines.push_back({});
        lines.push_back({BudgetName(f.kind), Amount(f.kind, f.limit)});
        lines.push_back({"Wykorzystano", Amount(f.kind, f.used) + " (" + Percent(f) + " %)"});
        lines.push_back({BudgetLeftLabel(), Amount(f.kind, f.left)});
        lines.push_back({"Prognoza", Amount(f.kind, f.estimate)});
        lines.push_back({BudgetPerDayLabel(), Amount(f.kind, f.leftPerDay)});
        lines.push_back({BudgetWarnedLabel(), ThresholdsText(report.warned[i])});
    }
    return lines;
}

LabelledLines BudgetEstimateLines(const BudgetReport& report) {
    LabelledLines lines;
    for (const BudgetFigure& figure : report.figures)
        lines.push_back({NamesOf(figure.kind).estimateLabel, Amount(figure.kind, figure.estimate)});
    // With no budget set there are no figures to read, so the cost estimate is computed here
    // straight from the month's use.
    if (lines.empty())
        lines.push_back({NamesOf(BudgetKind::Money).estimateLabel,
                         Amount(BudgetKind::Money, BudgetEstimate(BudgetKind::Money, report.use))});
    return lines;
}

std::string BudgetJson(const BudgetReport& report) {
    std::string json = "{\n";
    json += "  \"okres\": {\"od\": \"" + IsoDate(report.use.month.from) + "\", \"do\": \"" +
            IsoDate(report.use.month.to) + "\"},\n";
    // No comma or line end yet: each budget writes its own in front, so the object stays valid
    // JSON when none is set.
    json += "  \"dzis\": \"" + IsoDate(report.use.today) + "\"";
    for (size_t i = 0; i < report.figures.size(); ++i) {
        const BudgetFigure& f = report.figures[i];
        const auto amount = [&f](int64_t value) { return JsonAmount(f.kind, value); };
        json += ",\n  \"" + std::string(NamesOf(f.kind).jsonKey) + "\": {";
        json += "\"limit\": " + amount(static_cast<int64_t>(f.limit));
        json += ", \"wykorzystano\": " + amount(static_cast<int64_t>(f.used));
        json += ", \"procent\": " + Percent(f);
        json += ", \"pozostalo\": " + amount(f.left);
        json += ", \"prognoza\": " + amount(static_cast<int64_t>(f.estimate));
        json += ", \"na_dzien\": " + amount(static_cast<int64_t>(f.leftPerDay));
        json += ", \"ostrzezono\": [";
        for (size_t t = 0; t < report.warned[i].size(); ++t)
            json += (t == 0 ? "" : ", ") + std::to_string(report.warned[i][t]);
        json += "]}";
    }
    json += "\n}\n";
    return json;
}

} // namespace taryfon
