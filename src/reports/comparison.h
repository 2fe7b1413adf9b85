#pragma once
// What the stored connections of a period would have cost under other tariffs. The period
// is cut into the accounting months it touches; each piece is priced as the list prices that
// period, with the tariff's fields put into the settings, and a tariff's row is the sum of
// its pieces, so a package fee counts once per accounting month. Amounts are kept in whole
// grosze, each piece rounded as the list's cost total is.

#include "core/connection_table.h"
#include "core/settings.h"
#include "reports/list_period.h"
#include "reports/tariff_file.h"
#include "reports/texts.h"
#include "tariff/calendar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace taryfon {

// The accounting months (by the settings' month start) that [from, to] touches, the first
// and the last cut to the period. None when `from` is after `to`.
std::vector<DateRange> AccountingPieces(const SettingsBlock& settings, PackedDate from,
                                        PackedDate to);

// One tariff to compare: its name and file as the table shows them (UTF-8), its fields.
struct ComparedTariff {
    std::string name;
    std::string file;
    SettingsBlock fields;
};

struct ComparisonRow {
    std::string name; // UTF-8
    std::string file;
    uint32_t connections = 0;
    uint32_t units = 0;
    // In grosze: the units' cost net and with VAT, the package fees with their VAT, the
    // GPRS cost with VAT, and the total, which is the sum of the list totals of the pieces.
    int64_t unitsNet = 0;
    int64_t unitsGross = 0;
    int64_t packageFees = 0;
    int64_t gprs = 0;
    int64_t total = 0;
    // Against the first row (the current tariff).
    int64_t difference = 0;
    bool hasPercent = false; // none when the current total is 0
    double percent = 0.0;
    bool cheapest = false; // every row of the lowest total
};

// The current tariff (the settings as they are) first, then one row per tariff in order.
std::vector<ComparisonRow> CompareTariffs(const ConnectionTable& table,
                                          const SettingsBlock& settings, const ListPeriod& period,
                                          const std::string& currentName,
                                          const std::vector<ComparedTariff>& tariffs);

// The table's columns, left to right; the window leaves out the file.
enum class ComparisonColumn {
    Name,
    File,
    Connections,
    Units,
    UnitsNet,
    UnitsGross,
    PackageFees,
    Gprs,
    Total,
    Difference,
    Percent,
    Cheapest,
};
constexpr size_t kComparisonColumnCount = 12;

// The text of one cell, UTF-8: amounts as the list writes money, differences with their
// sign, "----" for a percent against a total of 0, "*" on the cheapest rows.
std::string ComparisonCellText(const ComparisonRow& row, ComparisonColumn column);

// Grosze as a złoty amount.
inline double Zloty(int64_t grosze) {
    return static_cast<double>(grosze) / 100.0;
}

} // namespace taryfon
