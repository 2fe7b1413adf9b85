#pragma once
// taryfon-cli's tariff commands: "tariff" saves the current tariff as a tariff file, and
// "compare" prints what a period's connections cost under the current tariff and under the
// tariffs of the files given, as a table of text or as JSON.

#include "core/file_io.h"
#include "reports/comparison.h"
#include "reports/list_period.h"

#include <optional>
#include <string>
#include <vector>

namespace taryfon {

// Every file read strictly, in order; on the first refusal nothing, and `error` tells it.
std::optional<std::vector<ComparedTariff>>
ReadComparedTariffs(const std::vector<std::string>& files, std::string& error, Files& disk);

// The period and user lines, then a line of headers and a line per row, fields separated by
// tabs; UTF-8, amounts as the list writes them, "*" marking the cheapest rows.
std::string ComparisonText(const SettingsBlock& settings, const ListPeriod& period,
                           const std::vector<ComparisonRow>& rows);

// {"okres", "wiersze"}: amounts in złoty rounded to grosze, "roznica_procent" rounded to
// hundredths or null when the current total is 0. Indented by two spaces, ending with a newline.
std::string ComparisonJson(const ListPeriod& period, const std::vector<ComparisonRow>& rows);

} // namespace taryfon
