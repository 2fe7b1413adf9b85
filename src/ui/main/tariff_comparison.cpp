/*
 * Keeps the added tariff files in two parallel vectors, `paths_` and `tariffs_`, and derives
 * `rows_` from them with the current tariff in front. Row n therefore belongs to index n - 1 of
 * both vectors, and each change must touch both and end in Recompute.
 */
#include "ui/main/tariff_comparison.h"

#include "core/cp1250.h"
#include "core/format.h"
#include "reports/list_period.h"
#include "ui/main/texts.h"

#include <algorithm>

namespace taryfon {
namespace {

// u8string yields char8_t text, which does not convert to std::string, so its bytes are copied one
// by one.
std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

TariffComparison::TariffComparison(const Ledger& ledger, Files& files)
    : ledger_(ledger), files_(files) {
    Recompute();
}

const std::vector<ComparisonColumn>& TariffComparison::Columns() {
    using C = ComparisonColumn;
    static const std::vector<ComparisonColumn> kColumns = {
        C::Name, C::Connections, C::Units,      C::UnitsNet, C::UnitsGross, C::PackageFees,
        C::Gprs, C::Total,       C::Difference, C::Percent,  C::Cheapest,
    };
    return kColumns;
}

std::string TariffComparison::PeriodText() const {
    const ListPeriod& period = ledger_.period;
    return "Okres: " + FormatDate(period.periodFrom) + " - " + FormatDate(period.periodTo) +
           ComparisonUserLabel() + UserFilterText(ledger_.settings, period.listUserFilter);
}

// A refused file does not stop the others, and if it is already shown its earlier values stay,
// because nothing is replaced until the reading has succeeded. The rows are priced once, after the
// last file.
std::string TariffComparison::AddFiles(const std::vector<std::filesystem::path>& files) {
    std::string refused;
    for (const std::filesystem::path& file : files) {
        std::string error;
        const std::optional<TariffFile> tariff = ReadTariffFile(file, error, files_);
        if (!tariff) {
            refused += (refused.empty() ? "" : "\r\n") + Utf8ToCp1250(error);
            continue;
        }
        ComparedTariff compared{tariff->name, Utf8Of(file), tariff->fields};
        // Looked up among the files added by this same call too, so a path given twice yields one
        // row.
        const auto shown = std::find(paths_.begin(), paths_.end(), file);
        if (shown != paths_.end()) {
            tariffs_[static_cast<size_t>(shown - paths_.begin())] = std::move(compared);
        } else {
            paths_.push_back(file);
            tariffs_.push_back(std::move(compared));
        }
    }
    Recompute();
    if (refused.empty())
        return {};
    return TariffFilesNotAddedMessage() + refused;
}

// Row 0 is the current tariff and -1 is no selection, so both are refused. With two files, rows 1
// and 2 can be removed, at indexes 0 and 1.
bool TariffComparison::CanRemove(int row) const {
    return row >= 1 && static_cast<size_t>(row) < rows_.size();
}

void TariffComparison::Remove(int row) {
    if (!CanRemove(row))
        return;
    const auto index = static_cast<std::ptrdiff_t>(row - 1);
    tariffs_.erase(tariffs_.begin() + index);
    paths_.erase(paths_.begin() + index);
    Recompute();
}

std::string TariffComparison::SaveCurrent(const std::filesystem::path& file) const {
    // The name is checked first, so a wrong extension is reported without any attempt to write.
    if (!IsTariffFileName(file))
        return TariffExtensionMessage() + Utf8ToCp1250(Utf8Of(file));
    std::string error;
    if (SaveTariffFile(file, TariffNameOf(file), ledger_.settings, error, files_) != 0)
        return TariffNotSavedMessage() + Utf8ToCp1250(error);
    return {};
}

// The rows are replaced as a whole from the ledger as it is now, so row numbers and references
// taken from rows() earlier no longer hold.
void TariffComparison::Recompute() {
    rows_ = CompareTariffs(ledger_.table, ledger_.settings, ledger_.period, kCurrentTariffName,
                           tariffs_);
}

} // namespace taryfon
