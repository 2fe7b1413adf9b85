/*
 * Describes the toolbar as constant tables: its entries in display order and, separately, the
 * tooltips found by command id. A new button needs a line in both, and the array sizes must be
 * raised to match.
 */
#include "ui/main/toolbar_buttons.h"

#include "res/resource.h"
#include "ui/main/texts.h"

#include <string>

namespace taryfon {

namespace {

constexpr ToolbarEntry Separator() {
    return {true, 0, 0};
}

constexpr ToolbarEntry Button(int picture, int commandId) {
    return {false, picture, commandId};
}

// Holds a function and not the text itself, so the table can be constexpr while each text is made
// at its first lookup.
struct Tooltip {
    int commandId;
    const std::string& (*text)();
};

constexpr std::array<Tooltip, 9> kTooltips{{
    {IDM_TB_RECALCULATE, RecalculateTooltip},
    {IDM_TB_EDIT, EditTooltip},
    {IDM_TB_ADD, AddTooltip},
    {IDM_TB_DELETE, DeleteTooltip},
    {IDM_TB_REPORT, ReportTooltip},
    {IDM_TB_STATISTICS, StatisticsTooltip},
    {IDM_TB_OPTIONS, OptionsTooltip},
    {IDM_TB_INFO, InfoTooltip},
    {IDM_TB_HELP, HelpTooltip},
}};

} // namespace

const std::array<ToolbarEntry, 11>& ToolbarEntries() {
    // Picture numbers skip the separators: the help button is entry 10 but uses picture 8.
    static constexpr std::array<ToolbarEntry, 11> entries{{
        Separator(),
        Button(0, IDM_TB_RECALCULATE),
        Button(1, IDM_TB_EDIT),
        Button(2, IDM_TB_ADD),
        Button(3, IDM_TB_DELETE),
        Button(4, IDM_TB_REPORT),
        Button(5, IDM_TB_STATISTICS),
        Button(6, IDM_TB_OPTIONS),
        Button(7, IDM_TB_INFO),
        Separator(),
        Button(8, IDM_TB_HELP),
    }};
    return entries;
}

// The pointer stays valid for the run, as it points into a static string; an id without a tooltip
// gives null.
const char* ToolbarTooltip(int commandId) {
    for (size_t i = 0; i < kTooltips.size(); ++i) {
        if (kTooltips[i].commandId == commandId)
            return kTooltips[i].text().c_str();
    }
    return nullptr;
}

// An inch is 2540 himetric units. Half of that is added with the sign of the value, as division
// truncates towards zero: 1000 at 96 per inch is (96000 + 1270) / 2540 = 38, and -1000 gives -38.
int HimetricToPixels(int64_t himetric, int pixelsPerInch) {
    const int64_t scaled = himetric * pixelsPerInch;
    const int64_t half = scaled >= 0 ? 1270 : -1270;
    return static_cast<int>((scaled + half) / 2540);
}

} // namespace taryfon
