#pragma once
// A bar chart of a period as a small SVG picture: for every day of the period one bar of
// its time on line and one of its cost, on two panels with axes labelled in Polish. Each
// bar carries its day and exact figure (data-dzien, data-sekundy, data-grosze) and a
// tooltip, so the picture can be read by a script as well as by eye.

#include "cli/export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace taryfon {

// The longest period one chart shows, a bar per day.
constexpr uint32_t kMaxChartDays = 366;

struct ChartDay {
    PackedDate date = 0;
    uint32_t seconds = 0; // displayed durations of the day's rows
    uint64_t grosze = 0;  // the day's rows' gross costs, each rounded as the list shows it
};

// Every day from `from` to `to`, both included (nothing when `from` is after `to`, at
// most kMaxChartDays), with the figures of the rows dated that day.
std::vector<ChartDay> DailyFigures(PackedDate from, PackedDate to,
                                   const std::vector<ListedRow>& rows);

struct ChartText {
    std::string period;    // "01.03.2004 – 31.03.2004", UTF-8
    std::string user;      // UTF-8
    std::string timeTotal; // "Czas na linii" as the list totals show it
    std::string costTotal; // "Koszt łączny" as the list totals show it
};

std::string ChartSvg(const std::vector<ChartDay>& days, const ChartText& text);

} // namespace taryfon
