// The connection time stamped into the caption of the window in the foreground, and given
// back to it when the stamp moves on or the connection ends.

#include "core/format.h"
#include "monitor/connection_monitor.h"

namespace taryfon {

void ConnectionMonitor::UpdateCaptionStamp() {
    WindowCaptions& captions = services_.captions;
    CaptionStamp& stamp = stamp_;
    const WindowRef window = captions.Foreground();
    if (window == 0)
        return;
    if (window != stamp.captionWindow) {
        GiveBackCaption();
        stamp.savedCaption.assign(
            captions.Caption(window, decltype(stamp.savedCaption)::kCapacity));
        stamp.captionWindow = window;
        return;
    }
    // The window may have set a caption of its own since the last tick.
    if (captions.Caption(window, stamp.savedCaption.size()) != stamp.savedCaption.view())
        stamp.savedCaption.assign(
            captions.Caption(window, decltype(stamp.savedCaption)::kCapacity));
    if (stamp.savedCaption.empty()) {
        stamp.captionWindow = 0;
        return;
    }
    FixedText<2048>& stamped = stamp.stampedCaption;
    stamped.assign(stamp.savedCaption.view());
    stamped.append("  - ");
    stamped.append(FormatDuration(static_cast<uint32_t>(live_.elapsedSeconds)));
    stamped.append("  ");
    stamped.append(live_.countdownText.view());
    stamped.append("  ");
    stamped.append(transfer_.sentRateText.view());
    stamped.append("  ");
    stamped.append(transfer_.receivedRateText.view());
    captions.SetCaption(window, stamped.view());
}

void ConnectionMonitor::GiveBackCaption() {
    if (stamp_.captionWindow != 0)
        services_.captions.SetCaption(stamp_.captionWindow, stamp_.savedCaption.view());
    stamp_.captionWindow = 0;
}

} // namespace taryfon
