/*
 * Turns priced list rows into a bar chart written as SVG text. DailyFigures sums the rows by date
 * and fills in the days without rows; ChartSvg takes those days, fixes a layout from their number
 * and appends two panels, minutes above and złoty below, followed by the day and month labels. The
 * Append helpers add markup to one string, so the order of the calls is the drawing order. Both
 * panels share the layout's horizontal positions, while each gets its vertical scale from its own
 * highest value.
 */
#include "cli/chart.h"

#include "cli/texts.h"
#include "cli/utf8.h"
#include "core/cp1250.h"
#include "core/format.h"
#include "reports/texts.h"
#include "tariff/calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace taryfon {
namespace {

constexpr int kLeft = 80;
constexpr int kRight = 24;
constexpr int kPanelHeight = 180;
constexpr int kTimePanelTop = 84;
// The vertical positions follow from each other: panels at 84 and 328, both 180 high, give a
// picture 584 high. The 64 pixels under the upper panel take its day numbers; the 76 under the
// lower one also take the month names and the axis title.
constexpr int kCostPanelTop = kTimePanelTop + kPanelHeight + 64;
constexpr int kHeight = kCostPanelTop + kPanelHeight + 76;
constexpr int kMinPlotWidth = 480;

const char* kTimeColour = "#3a6fb0";
const char* kCostColour = "#c8702a";

// The characters an XML 1.0 document may hold at all.
bool IsXmlChar(uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

// Text for the picture: the markup characters as entities, and every character that XML
// cannot carry (the C0 controls, a broken UTF-8 byte) as U+FFFD, so the picture always
// parses whatever a user's name holds.
std::string Escaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto [code, length] = DecodeUtf8(text, i);
        switch (code) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // A real U+FFFD takes three bytes in UTF-8, so the replacement code with length 1
            // marks a broken byte, which must not be copied as it stands.
            if (IsXmlChar(code) && !(code == kReplacementCharacter && length == 1))
                out.append(text, i, length);
            else
                out += "\xEF\xBF\xBD";
        }
        i += length;
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A step of 1, 2 or 5 times a power of ten that divides `top` into at most five parts.
double TickStep(double top) {
    // With no bars, or with bars that are all zero, there is no scale to derive; returning 1 keeps
    // zero away from log10.
    if (top <= 0.0)
        return 1.0;
    const double rough = top / 5.0;
    // For a highest value of 130 the rough step is 26 and the power 10, so 10 and 20 are too small
    // and 50 is taken.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    // Reached when the rough step is above five times the power: 60 gives a step of 100.
    return 10.0 * power;
}

// The decimals depend on the step and not on the value, so the labels of one axis look alike.
std::string TickLabel(double value, double step) {
    char text[32];
    if (step >= 1.0)
        std::snprintf(text, sizeof text, "%.0f", value);
    else if (step >= 0.1)
        std::snprintf(text, sizeof text, "%.1f", value);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// What differs between the two panels. The values follow the order of the chart's days, one for
// each, because AppendBars reads both with the same index. The strings are borrowed pointers and
// must outlive the panel.
struct Panel {
    int top = 0;
    const char* axisTitle = "";
    const char* colour = "";
    const char* barClass = "";
    std::vector<double> values;
};

struct Layout {
    size_t dayCount = 0;
    double slot = 0.0; // the width of one day
    int plotWidth = 0;
    int width = 0;
};

Layout MakeLayout(size_t dayCount) {
    Layout layout;
    layout.dayCount = dayCount;
    const double slot = dayCount <= 40 ? 24.0 : 12.0;
    // 31 days at 24 pixels give a plot 744 wide; 7 days would give 168 and are widened to 480.
    layout.plotWidth =
        std::max(kMinPlotWidth, static_cast<int>(slot * static_cast<double>(dayCount)));
    // Taken again from the final width, so that the days fill a widened plot: 480 over 7 days is
    // about 68.6 each. Zero days would divide by zero.
    layout.slot = dayCount == 0 ? 0.0 : layout.plotWidth / static_cast<double>(dayCount);
    layout.width = kLeft + layout.plotWidth + kRight;
    return layout;
}

void AppendAxes(std::string& out, const Layout& layout, const Panel& panel, double top,
                double step) {
    const int bottom = panel.top + kPanelHeight;
    // Half a step of slack keeps the topmost line when adding a step such as 0.1 repeatedly lands
    // slightly above top.
    for (double tick = 0.0; tick <= top + step / 2; tick += step) {
        // In SVG y grows downwards, so heights are taken off the bottom edge: with top 150, a tick
        // of 50 lies 60 pixels above it.
        const double y = bottom - tick / top * kPanelHeight;
        out += "<line class=\"siatka\" x1=\"" + std::to_string(kLeft) + "\" y1=\"" + Number(y) +
               "\" x2=\"" + std::to_string(kLeft + layout.plotWidth) + "\" y2=\"" + Number(y) +
               "\"/>\n";
        out += "<text class=\"podzialka\" x=\"" + std::to_string(kLeft - 6) + "\" y=\"" +
               Number(y + 4) + "\">" + TickLabel(tick, step) + "</text>\n";
    }
    out += "<line class=\"os\" x1=\"" + std::to_string(kLeft) + "\" y1=\"" +
           std::to_string(panel.top) + "\" x2=\"" + std::to_string(kLeft) + "\" y2=\"" +
           std::to_string(bottom) + "\"/>\n";
    out += "<line class=\"os\" x1=\"" + std::to_string(kLeft) + "\" y1=\"" +
           std::to_string(bottom) + "\" x2=\"" + std::to_string(kLeft + layout.plotWidth) +
           "\" y2=\"" + std::to_string(bottom) + "\"/>\n";
    const int middle = panel.top + kPanelHeight / 2;
    out += "<text class=\"tytul-osi\" transform=\"translate(22 " + std::to_string(middle) +
           ") rotate(-90)\">" + panel.axisTitle + "</text>\n";
}

std::string BarTooltip(const ChartDay& day) {
    return FormatDate(day.date) + ": " + FormatDuration(day.seconds) + ", " +
           Cp1250ToUtf8(FormatMoney(static_cast<double>(day.grosze) / 100.0));
}

void AppendBars(std::string& out, const Layout& layout, const Panel& panel,
                const std::vector<ChartDay>& days, double top) {
    const int bottom = panel.top + kPanelHeight;
    // Half of the remaining 30 percent lies on either side of the bar: a slot of 24 holds a bar of
    // 16.8 that starts 3.6 in.
    const double barWidth = layout.slot * 0.7;
    for (size_t i = 0; i < days.size(); ++i) {
        const double height = panel.values[i] / top * kPanelHeight;
        const double x =
            kLeft + layout.slot * static_cast<double>(i) + (layout.slot - barWidth) / 2;
        out += "<rect class=\"" + std::string(panel.barClass) + "\" data-dzien=\"" +
               IsoDate(days[i].date) + "\" data-sekundy=\"" + std::to_string(days[i].seconds) +
               "\" data-grosze=\"" + std::to_string(days[i].grosze) + "\" x=\"" + Number(x) +
               "\" y=\"" + Number(bottom - height) + "\" width=\"" + Number(barWidth) +
               "\" height=\"" + Number(height) + "\" fill=\"" + panel.colour + "\"><title>" +
               BarTooltip(days[i]) + "</title></rect>\n";
    }
}

void AppendPanel(std::string& out, const Layout& layout, const Panel& panel,
                 const std::vector<ChartDay>& days) {
    const double highest =
        panel.values.empty() ? 0.0 : *std::max_element(panel.values.begin(), panel.values.end());
    const double step = TickStep(highest);
    // The scale ends on a whole number of steps: 130 with step 50 ends at 150. The 1e-9 stops
    // rounding noise from adding a step to an exact multiple, and the max keeps top above zero,
    // since the axes and bars divide by it.
    const double top = std::max(step, std::ceil(highest / step - 1e-9) * step);
    AppendAxes(out, layout, panel, top, step);
    AppendBars(out, layout, panel, days, top);
}

// Day numbers under each panel; under the lower one the month and year where each begins.
void AppendDayLabels(std::string& out, const Layout& layout, const std::vector<ChartDay>& days) {
    // Up to 40 days have slots of at least 24, room for a number on each; longer periods have
    // slots of 12, so one day in seven is labelled.
    const size_t every = layout.slot >= 18.0 ? 1 : 7;
    for (int panelTop : {kTimePanelTop, kCostPanelTop}) {
        const int y = panelTop + kPanelHeight + 16;
        for (size_t i = 0; i < days.size(); i += every) {
            const double x = kLeft + layout.slot * (static_cast<double>(i) + 0.5);
            out += "<text class=\"dzien\" x=\"" + Number(x) + "\" y=\"" + std::to_string(y) +
                   "\">" + std::to_string(PackedDay(days[i].date)) + "</text>\n";
        }
    }
    const int monthY = kCostPanelTop + kPanelHeight + 34;
    for (size_t i = 0; i < days.size(); ++i) {
        // A period from 15 March to 10 April gets its month labels at 15 March and 1 April.
        if (i != 0 && PackedDay(days[i].date) != 1)
            continue;
        const double x = kLeft + layout.slot * static_cast<double>(i);
        out += "<text class=\"miesiac\" x=\"" + Number(x) + "\" y=\"" + std::to_string(monthY) +
               "\">" + Cp1250ToUtf8(MonthName(PackedMonth(days[i].date))) + " " +
               std::to_string(PackedYear(days[i].date)) + "</text>\n";
    }
    out += "<text class=\"tytul-osi\" x=\"" + std::to_string(kLeft + layout.plotWidth / 2) +
           "\" y=\"" + std::to_string(kHeight - 14) + "\">" + Cp1250ToUtf8(DayText()) + "</text>\n";
}

const char* Style() {
    return "<style>\n"
           "text { font-family: 'DejaVu Sans', Arial, sans-serif; fill: #222; }\n"
           ".tytul { font-size: 17px; font-weight: bold; }\n"
           ".opis { font-size: 13px; }\n"
           ".tytul-osi { font-size: 13px; text-anchor: middle; }\n"
           ".podzialka { font-size: 11px; text-anchor: end; }\n"
           ".dzien { font-size: 10px; text-anchor: middle; }\n"
           ".miesiac { font-size: 11px; font-weight: bold; }\n"
           ".siatka { stroke: #ddd; stroke-width: 1; }\n"
           ".os { stroke: #444; stroke-width: 1; }\n"
           "</style>\n";
}

} // namespace

std::vector<ChartDay> DailyFigures(PackedDate from, PackedDate to,
                                   const std::vector<ListedRow>& rows) {
    // The rows may come in any order; a date met for the first time starts from zeros. Rows dated
    // outside the period are summed too, but the loop below does not copy them.
    std::map<PackedDate, ChartDay> byDate;
    for (const ListedRow& row : rows) {
        ChartDay& day = byDate[row.values.record->date];
        day.seconds += row.values.displayedSeconds;
        // Rounding the product matters: 0.29 times 100 falls just under 29 in binary, and plain
        // truncation would lose a grosz.
        day.grosze += static_cast<uint64_t>(std::llround(RoundMoney(row.values.grossCost) * 100.0));
    }
    std::vector<ChartDay> days;
    // Walks the calendar and not the map, so a day without rows still gets a zero entry and keeps
    // its slot.
    for (PackedDate date = from; date <= to && days.size() < kMaxChartDays; date = NextDay(date)) {
        const auto found = byDate.find(date);
        ChartDay day = found == byDate.end() ? ChartDay{} : found->second;
        // A day not found in the map has had date 0 up to here.
        day.date = date;
        days.push_back(day);
    }
    return days;
}

std::string ChartSvg(const std::vector<ChartDay>& days, const ChartText& text) {
    const Layout layout = MakeLayout(days.size());
    Panel time{kTimePanelTop, ChartTimeAxisTitle().c_str(), kTimeColour, "czas", {}};
    Panel cost{kCostPanelTop, ChartCostAxisTitle().c_str(), kCostColour, "koszt", {}};
    for (const ChartDay& day : days) {
        // The axes count in minutes and złoty, while the bars' data attributes and tooltips are
        // still made from the seconds and grosze in days.
        time.values.push_back(day.seconds / 60.0);
        cost.values.push_back(static_cast<double>(day.grosze) / 100.0);
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(layout.width) +
           "\" height=\"" + std::to_string(kHeight) + "\" viewBox=\"0 0 " +
           std::to_string(layout.width) + " " + std::to_string(kHeight) + "\">\n";
    out += "<title>" + ChartTitle() + ": " + Escaped(text.period) + "</title>\n";
    out += Style();
    // Painted before the rest, as SVG draws in document order and a later background would cover
    // the chart.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    out += "<text class=\"tytul\" x=\"" + std::to_string(kLeft) + "\" y=\"28\">" + ChartTitle() +
           " " + ChartDayByDay() + ": " + Escaped(text.period) + "</text>\n";
    out += "<text class=\"opis\" x=\"" + std::to_string(kLeft) + "\" y=\"50\">" +
           ChartDescription(Escaped(text.user), Escaped(text.timeTotal), Escaped(text.costTotal)) +
           "</text>\n";
    AppendPanel(out, layout, time, days);
    AppendPanel(out, layout, cost, days);
    AppendDayLabels(out, layout, days);
    out += "</svg>\n";
    return out;
}

} // namespace taryfon
