/*
 * Prices the same connections several times, first under the settings as they stand and then under
 * copies with a tariff's fields laid over them, and turns the resulting rows into cell texts.
 * CompareTariffs cuts the period once with AccountingPieces, lets AddPiece build a row piece by
 * piece, and compares the rows after the last is priced, because the lowest total is not known
 * earlier. Amounts stay in whole grosze from AddPiece on, so sums and differences are exact
 * integers.
 */
#include "reports/comparison.h"

#include "core/cp1250.h"
#include "core/dates.h"
#include "core/format.h"
#include "reports/list_builder.h"
#include "tariff/tariff.h"

#include <algorithm>
#include <cmath>

namespace taryfon {
namespace {

// Rounds to the nearest grosz instead of truncating: 0.29 * 100.0 is slightly below 29 as a
// double, and a plain cast would give 28.
int64_t Grosze(double zloty) {
    return std::llround(zloty * 100.0);
}

// Adds the list of one piece, priced under `settings`, to the row.
void AddPiece(const ConnectionTable& table, const SettingsBlock& settings, const ListPeriod& piece,
              ComparisonRow& row) {
    TariffState state;
    const ListSums sums = SumList(table, settings, piece, state);
    const int64_t total = Grosze(TotalCost(settings, sums.netSum));
    // The same total without the package fee: the cost of the units (or of the GPRS data)
    // with VAT, rounded as the total is; the fee is what the package adds to it.
    SettingsBlock withoutFee = settings;
    // The rows were already summed with the package in force. It is cleared in a copy used for
    // this one total, so calls inside the package do not turn into charged units.
    withoutFee.hourlyPackage = 0;
    withoutFee.zonePackage = 0;
    const int64_t priced = Grosze(TotalCost(withoutFee, sums.netSum));
    row.connections += sums.rowCount;
    row.units += sums.unitsSum;
    if (settings.gprs == 1) {
        row.gprs += priced;
    } else {
        row.unitsNet += Grosze(sums.netSum);
        row.unitsGross += priced;
    }
    // Taking the fee as a difference keeps the gross columns adding up to the total: with a total
    // of 6100 and 2440 priced, the fee is 3660.
    row.packageFees += total - priced;
    row.total += total;
}

// As the list writes money, in UTF-8.
std::string MoneyText(int64_t grosze) {
    return Cp1250ToUtf8(FormatMoney(Zloty(grosze)));
}

std::string SignedMoneyText(int64_t grosze) {
    if (grosze == 0)
        return MoneyText(0);
    // Built piece by piece: GCC 12 warns wrongly of an overlap in "+" + text.
    std::string text = grosze > 0 ? "+" : "-";
    text += MoneyText(grosze > 0 ? grosze : -grosze);
    return text;
}

// The sign follows the difference in grosze, so a change too small for the digits shown still gets
// its "+" or "-".
std::string PercentText(const ComparisonRow& row) {
    if (!row.hasPercent)
        return "----";
    if (row.difference == 0)
        return "0,00 %";
    std::string text = row.difference > 0 ? "+" : "-";
    text += RoundedMoneyText(std::fabs(row.percent));
    text += " %";
    return text;
}

} // namespace

std::string ComparisonCellText(const ComparisonRow& row, ComparisonColumn column) {
    switch (column) {
    case ComparisonColumn::Name:
        return row.name;
    case ComparisonColumn::File:
        return row.file;
    case ComparisonColumn::Connections:
        return std::to_string(row.connections);
    case ComparisonColumn::Units:
        return std::to_string(row.units);
    case ComparisonColumn::UnitsNet:
        return MoneyText(row.unitsNet);
    case ComparisonColumn::UnitsGross:
        return MoneyText(row.unitsGross);
    case ComparisonColumn::PackageFees:
        return MoneyText(row.packageFees);
    case ComparisonColumn::Gprs:
        return MoneyText(row.gprs);
    case ComparisonColumn::Total:
        return MoneyText(row.total);
    case ComparisonColumn::Difference:
        return SignedMoneyText(row.difference);
    case ComparisonColumn::Percent:
        return PercentText(row);
    case ComparisonColumn::Cheapest:
        return row.cheapest ? "*" : "";
    }
    return {};
}

// Each piece starts the day after the previous one ends, so no day is counted twice or lost. With
// months starting on the 15th, 10 January to 20 February gives 10-14 January, 15 January-14
// February and 15-20 February.
std::vector<DateRange> AccountingPieces(const SettingsBlock& settings, PackedDate from,
                                        PackedDate to) {
    std::vector<DateRange> pieces;
    PackedDate date = from;
    while (date <= to) {
        const DateRange range = AccountingMonthRange(settings, date);
        const PackedDate last = std::min(range.to, to);
        pieces.push_back({date, last});
        if (last == to)
            break;
        date = NextDay(last);
    }
    return pieces;
}

std::vector<ComparisonRow> CompareTariffs(const ConnectionTable& table,
                                          const SettingsBlock& settings, const ListPeriod& period,
                                          const std::string& currentName,
                                          const std::vector<ComparedTariff>& tariffs) {
    const std::vector<DateRange> pieces =
        AccountingPieces(settings, period.periodFrom, period.periodTo);
    std::vector<ComparisonRow> rows;
    rows.reserve(tariffs.size() + 1);
    auto priceRow = [&](const SettingsBlock& priced, const std::string& name,
                        const std::string& file) {
        ComparisonRow row;
        row.name = name;
        row.file = file;
        for (const DateRange& piece : pieces)
            AddPiece(table, priced, {piece.from, piece.to, period.listUserFilter}, row);
        rows.push_back(std::move(row));
    };
    priceRow(settings, currentName, kSettingsFileName);
    for (const ComparedTariff& tariff : tariffs) {
        // A new copy per tariff, so that nothing set by the previous tariff can carry over into
        // this one.
        SettingsBlock priced = settings;
        ApplyTariff(tariff.fields, priced);
        priceRow(priced, tariff.name, tariff.file);
    }
    const int64_t current = rows.front().total;
    int64_t lowest = current;
    for (const ComparisonRow& row : rows)
        lowest = std::min(lowest, row.total);
    for (ComparisonRow& row : rows) {
        row.difference = row.total - current;
        // Guards the division below. With a current total of 5000, a row of 4000 gets a difference
        // of -1000 and -20 percent.
        row.hasPercent = current != 0;
        if (row.hasPercent)
            row.percent =
                static_cast<double>(row.difference) * 100.0 / static_cast<double>(current);
        row.cheapest = row.total == lowest;
    }
    return rows;
}

} // namespace taryfon
