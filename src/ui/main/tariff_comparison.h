#pragma once
// The logic of the dialog "Porównaj taryfy": the list's period and user priced under the
// current tariff and under the tariff files the user adds, one row each, the current tariff
// first; files are added (several at once) and removed, and the current tariff is saved to
// a file. The window shows the rows in its list view and the messages in message boxes.

#include "reports/comparison.h"
#include "reports/ledger.h"

#include <filesystem>
#include <string>
#include <vector>

namespace taryfon {

class TariffComparison {
public:
    // Prices `ledger`'s period and user (the list as last built); the ledger and the files
    // the tariff files are read from and saved to outlive this.
    TariffComparison(const Ledger& ledger, Files& files);

    const std::vector<ComparisonRow>& rows() const { return rows_; }
    // The columns the window shows: all but the file.
    static const std::vector<ComparisonColumn>& Columns();
    // "Okres: 01.03.2004 - 31.03.2004, użytkownik: wszyscy" (CP1250).
    std::string PeriodText() const;

    // Reads every file; the ones refused are not added and their reasons come back as one
    // message (CP1250), empty when all were added. A file already shown is read again in its
    // place.
    std::string AddFiles(const std::vector<std::filesystem::path>& files);
    // Only the rows of files can be removed, not the current tariff's.
    bool CanRemove(int row) const;
    void Remove(int row);

    // Saves the current tariff, named after the file. Returns an empty text when it was
    // saved, else the message to show (CP1250).
    std::string SaveCurrent(const std::filesystem::path& file) const;

private:
    void Recompute();

    const Ledger& ledger_;
    Files& files_;
    std::vector<ComparedTariff> tariffs_;
    std::vector<std::filesystem::path> paths_;
    std::vector<ComparisonRow> rows_;
};

} // namespace taryfon
