/*
 * Picks the brush, text colour and background for a monitor window control from its id and the
 * current live accounting, keeping no state of its own. Only the cost and countdown fields depend
 * on the accounting; the other coloured fields have fixed colours.
 */
#include "monitor/monitor_colours.h"

#include "res/resource.h"

namespace taryfon {
namespace {

constexpr int32_t kPackageWarningSeconds = 180;

FieldColours OnWindow(uint32_t text, FieldBackground background = FieldBackground::Default) {
    return {FieldBrush::Window, text, background};
}

FieldColours OnButtonFace(uint32_t text) {
    return {FieldBrush::ButtonFace, text, FieldBackground::ButtonFace};
}

FieldColours CountdownColours(const LiveAccounting& live) {
    // While the package runs, the countdown field shows the percentage used, so the seconds to the
    // next unit do not apply.
    if (live.packageActive == 1)
        return OnWindow(kBlack);
    const int32_t seconds = live.secondsToNextUnit;
    // Each limit belongs to the more urgent colour: 30 is yellow, 15 green, and 5 or less red.
    if (seconds > 30)
        return OnButtonFace(kBlack);
    if (seconds > 15)
        return OnButtonFace(kYellow);
    if (seconds > 5)
        return OnButtonFace(kGreen);
    return OnButtonFace(kRed);
}

FieldColours CostColours(const LiveAccounting& live) {
    if (live.packageActive == 1 && live.packageSecondsLeft <= kPackageWarningSeconds)
        return OnWindow(kRed, FieldBackground::White);
    return OnWindow(kBlack);
}

} // namespace

FieldColours MonitorFieldColours(int id, const LiveAccounting& live) {
    switch (id) {
    case IDC_MON_TIME:
        return OnWindow(kBlack);
    case IDC_MON_COST:
        return CostColours(live);
    case IDC_MON_COUNTDOWN:
        return CountdownColours(live);
    case IDC_MON_SENT_RATE:
    case IDC_MON_SENT_TOTAL:
        return OnButtonFace(kRed);
    case IDC_MON_RECEIVED_RATE:
    case IDC_MON_RECEIVED_TOTAL:
        return OnButtonFace(kBlue);
    default:
        return {};
    }
}

} // namespace taryfon
