#pragma once
// The plain-text report "Wykaz.txt": the rows of the list, priced again exactly as the list
// prices them, laid out in fixed-width pieces under a header, followed by the list's
// totals. CP1250 text with CR LF line ends; it has no length limit.

#include "core/record.h"
#include "core/settings.h"
#include "reports/totals.h"
#include "tariff/tariff.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace taryfon {

class ConnectionTable;

constexpr const char* kReportFileName = "Wykaz.txt";

struct ReportRequest {
    // The rows of the last list build, as table indexes in list order.
    const std::vector<size_t>* selection = nullptr;
    // The dates the two date pickers show.
    PackedDate from = 0;
    PackedDate to = 0;
    uint32_t listUserFilter = 0;
    // The totals as the list's fields show them.
    ListTotals totals;
};

// The whole text. Pricing starts afresh, as a list build does, so every row reads as it
// does in the list.
std::string BuildReportText(const ConnectionTable& table, const SettingsBlock& settings,
                            TariffState& state, const ReportRequest& request);

// The summary that ends the report: the user, the seven totals texts and the closing rule.
std::string BuildReportSummary(const SettingsBlock& settings, uint32_t listUserFilter,
                               const ListTotals& totals);

// "Wykaz.txt" in the program directory.
std::filesystem::path ReportFile(const std::filesystem::path& programDirectory);

// Writes the text to the report file, replacing an older one through a temporary file and a
// rename, so the file holds either the old report or the whole new one. Returns -1 when the
// file could not be written; the old report is then as it was.
int WriteReportFile(const std::filesystem::path& programDirectory, const std::string& text,
                    Files& files);

} // namespace taryfon
