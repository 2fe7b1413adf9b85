#pragma once
// The budget of the billing month: up to three limits (money, time on line, data), how much
// of each the accounting month that holds today has used on the list's own figures, where
// the month will end at this pace, what is left per day, and which warning thresholds have
// been passed. The settings and what was already warned live in "taryfon.ini".

#include "core/connection_table.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "reports/texts.h"
#include "tariff/calendar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

// Money in grosze, time in seconds, data in bytes.
enum class BudgetKind { Money, Time, Data };
constexpr std::array<BudgetKind, 3> kBudgetKinds = {BudgetKind::Money, BudgetKind::Time,
                                                    BudgetKind::Data};
constexpr uint64_t kBytesPerMegabyte = 1048576;

// Every name of a budget's kind, in one place (UTF-8).
struct BudgetKindNames {
    const char* warnedKey;     // in "taryfon.ini": the thresholds warned
    const char* jsonKey;       // in taryfon-cli budget --json
    const char* shortName;     // the main window's line: "Koszt"
    const char* estimateLabel; // the summary's line: "Prognoza kosztu"
};
const BudgetKindNames& NamesOf(BudgetKind kind);
constexpr size_t kMaxBudgetThresholds = 3;

struct BudgetSettings {
    std::optional<uint64_t> moneyGrosze;      // "budzet_zl", złoty with a point
    std::optional<uint32_t> timeSeconds;      // "budzet_czas", H:MM
    std::optional<uint32_t> dataMegabytes;    // "budzet_mb", whole MB
    std::vector<int> thresholds{80, 90, 100}; // "progi", percent, ascending
    bool hangUp = false;                      // "rozlacz_po_budzecie"

    // The limit in its kind's unit, or nothing when that budget is not set.
    std::optional<uint64_t> Limit(BudgetKind kind) const;
    bool AnySet() const;
    bool operator==(const BudgetSettings&) const = default;
};

// A missing, empty or damaged value leaves that setting at its default (not set).
BudgetSettings ReadBudgetSettings(const IniFile& ini);
// Writes the five keys; a budget not set gets an empty value.
void WriteBudgetSettings(const BudgetSettings& budget, IniFile& ini);

// The texts the file and the options page hold. Each parser takes what the other writes
// and gives nothing for anything else, zero included.
std::string BudgetMoneyText(uint64_t grosze);                    // "50.00"
std::optional<uint64_t> ParseBudgetMoney(std::string_view text); // "50", "50.5", "50,50"
std::string BudgetTimeText(uint32_t seconds);                    // "H:MM"
std::optional<uint32_t> ParseBudgetTime(std::string_view text);  // "30:00", "0:45"
std::optional<uint32_t> ParseBudgetMegabytes(std::string_view text);
// 1..100, at most three, separated by commas; sorted, repeats dropped.
std::optional<std::vector<int>> ParseBudgetThresholds(std::string_view text);
std::string BudgetThresholdsText(const std::vector<int>& thresholds); // "80,90,100"

// What the billing month has used so far.
struct BillingMonthUse {
    DateRange month;
    PackedDate today = 0;
    uint32_t daysInMonth = 1;
    uint32_t daysElapsed = 1; // from the first day to today, both included
    uint32_t daysLeft = 1;    // from today to the last day, both included
    uint64_t moneyGrosze = 0; // the list's "Koszt łączny", the package fee included
    uint64_t feeGrosze = 0;   // the package fee alone: the cost total of an empty month
    uint64_t seconds = 0;     // the list's time on line
    uint64_t bytes = 0;       // sent and received
};

// The list of all users from the first day of the accounting month that holds `today` to
// today, with `live` (the connection in progress, as if it ended now) listed after the
// stored records when its date falls in that period.
BillingMonthUse MeasureBillingMonth(const ConnectionTable& table, const SettingsBlock& settings,
                                    PackedDate today, const ConnectionRecord* live = nullptr);

// What the month has used of a budget's kind, and where it will end at this month's pace:
// the package fee is paid once whatever the pace, so of money only the rest is scaled.
uint64_t BudgetUsed(BudgetKind kind, const BillingMonthUse& use);
uint64_t BudgetEstimate(BudgetKind kind, const BillingMonthUse& use);

struct BudgetFigure {
    BudgetKind kind = BudgetKind::Money;
    uint64_t limit = 0;
    uint64_t used = 0;
    int64_t left = 0;               // below zero once the budget is passed
    uint64_t estimate = 0;          // at the month's end, at this month's pace
    uint64_t leftPerDay = 0;        // never below zero
    uint64_t percentHundredths = 0; // rounded down: 6375 is 63.75 %

    uint64_t WholePercent() const { return percentHundredths / 100; }
    bool Passed(int threshold) const;
};

// The figures of each budget set, in the order money, time, data.
std::vector<BudgetFigure> ComputeBudgetFigures(const BudgetSettings& budget,
                                               const BillingMonthUse& use);

// What was warned is kept per budget with the month's first day and the limit it was
// warned against; another month or another limit reads as nothing warned.
std::vector<int> WarnedThresholds(const IniFile& ini, BudgetKind kind, PackedDate monthFrom,
                                  uint64_t limit);
void RememberWarnedThresholds(IniFile& ini, BudgetKind kind, PackedDate monthFrom, uint64_t limit,
                              const std::vector<int>& thresholds);

struct BudgetWarning {
    BudgetFigure figure;
    int threshold = 0; // the highest threshold newly passed
};

// The thresholds passed and not yet warned: one warning per budget, for the highest of
// them, and every one of them remembered in `ini` (which the caller then saves).
std::vector<BudgetWarning> TakeBudgetWarnings(const BudgetSettings& budget,
                                              const std::vector<BudgetFigure>& figures,
                                              PackedDate monthFrom, IniFile& ini);

// The texts the program shows, CP1250: an amount of the figure's kind ("58.20 zł",
// "12:30:00", "450.25 MB"), the warning and the status line; the budget's name and the
// warning's title are in reports/texts.h.
std::string BudgetAmountText(BudgetKind kind, uint64_t amount);
std::string BudgetWarningText(const BudgetWarning& warning);
// The highest percentage of the budgets set, for the tray: "Taryfon ver 0.8b6 – budżet 63 %".
std::string BudgetTooltip(std::string_view programTitle, const std::vector<BudgetFigure>& figures);

} // namespace taryfon
