#pragma once
// The monitor's process-wide state: the poll's own (MonitorState), the live charge of the
// running connection (LiveAccounting), the transfer counters (TransferCounters) and the
// time stamp in another window's caption (CaptionStamp). Plain data; the connection monitor
// works on them, the program object owns them for the whole run.

#include "core/record.h"
#include "monitor/fixed_text.h"
#include "platform/message_box.h"
#include "platform/remote_access.h"

#include <cstdint>

namespace taryfon {

struct MonitorState {
    // A connection is being timed: the program-wide sign of it.
    uint32_t connected = 0;
    // A negotiation state was seen while not connected: an attempt is in progress.
    uint16_t dialling = 0;
    // Polls spent in negotiation states; the record's verification seconds.
    uint32_t authPollCount = 0;
    // State 10 or 17 was seen: the record gets the verification mark.
    uint32_t authObserved = 0;
    // The statistics reader took its baseline for this attempt.
    uint32_t statsPrimed = 0;
    // The two-connection alert is open.
    uint32_t alertShowing = 0;
    // Polls since the last snapshot; runs on across connections.
    uint32_t saveTickCount = 0;
    // Tick counts in ms: when the connected state was first seen, and that less the
    // negotiation seconds.
    uint32_t detectTick = 0;
    uint32_t startTick = 0;
    PackedDate connectionDate = 0;
    uint16_t connectionWeekday = 0;
    DaySeconds detectTime = 0;
    // `detectTime` less the negotiation seconds; negative just after midnight.
    int32_t connectionStart = 0;
    // The after-connect AutoStart programs were started in this run.
    uint32_t afterConnectLaunched = 0;
    // The first connection of the last enumeration.
    RasHandle firstConnection = 0;
};

struct LiveAccounting {
    uint32_t elapsedMs = 0;
    int32_t elapsedSeconds = 0;
    // zł with VAT, for display only.
    double cost = 0.0;
    uint32_t unitSeconds = 0;
    uint32_t unitPriceGrosze = 0;
    uint32_t unitVatPercent = 0;
    int32_t nextUnitAt = 0;
    int32_t secondsToNextUnit = 0;
    uint32_t unitsCounted = 0;
    uint32_t hangUpArmed = 0;
    uint32_t unitCountingStarted = 0;
    uint32_t packageSeconds = 0;
    uint32_t packageUsedBefore = 0;
    uint32_t packageUsedNow = 0;
    uint32_t packageExhausted = 0;
    uint32_t packageActive = 0;
    int32_t packageSecondsLeft = 0;
    uint32_t packageEndOffset = 0;
    // The last text of the countdown field, also shown in the caption stamp.
    FixedText<100> countdownText;
};

struct TransferCounters {
    uint32_t sentCounter = 0;
    uint32_t receivedCounter = 0;
    uint32_t sentDayOffset = 0;
    uint32_t receivedDayOffset = 0;
    uint32_t sentBaseline = 0;
    uint32_t receivedBaseline = 0;
    uint32_t connectSpeed = 0;
    uint32_t speedRead = 0;
    uint32_t polishAdapterNames = 0;
    // The last values the 95/98/Me statistics gave; a failed query keeps them.
    uint32_t perfSpeedValue = 0;
    uint32_t perfReceivedValue = 0;
    uint32_t perfSentValue = 0;
    // Dot decimals, "0.00" when idle.
    FixedText<100> sentRateText;
    FixedText<100> receivedRateText;

    TransferCounters() {
        sentRateText.assign("0.00");
        receivedRateText.assign("0.00");
    }
};

struct CaptionStamp {
    // The window that carries the stamp; 0 for none.
    WindowRef captionWindow = 0;
    // That window's own caption.
    FixedText<1024> savedCaption;
    FixedText<2048> stampedCaption;
};

} // namespace taryfon
