// The connection monitor's transfer statistics: the rates and totals of both directions and
// the connection speed, from the 95/98/Me registry statistics or the 2000/XP call.

#include "core/format.h"
#include "monitor/connection_monitor.h"

namespace taryfon {
namespace {

constexpr double kSmallestRate = 0.01;

} // namespace

// The rate is worked out over the nominal interval, not the time between two runs.
void ConnectionMonitor::ApplyTransfer(uint32_t value, bool grew, uint32_t& counter,
                                      FixedText<100>& rateText, TransferDirection direction) {
    const uint32_t previous = counter;
    counter = value;
    const double rate = grew ? (value - previous) / 1024.0 /
                                   static_cast<double>(TransferIntervalSeconds(world_.settings))
                             : 0.0;
    if (rate - kSmallestRate < 0.0) {
        rateText.assign("0.00");
        services_.view.ShowRate(direction, "0,00");
        return;
    }
    char digits[64];
    rateText.assign(CutTwoDecimals(rate, digits));
    services_.view.ShowRate(direction, rateText.view());
    FixedText<32> total;
    total.assign(FormatUnsigned(value / 1024));
    total.append(" kB");
    services_.view.ShowTotal(direction, total.view());
}

void ConnectionMonitor::ShowSpeed(uint32_t speed) {
    transfer_.connectSpeed = speed;
    FixedText<32> caption;
    caption.assign("Taryfon ");
    caption.append(FormatUnsigned(speed));
    caption.append(" bps");
    services_.view.SetCaption(caption.view());
}

// A failed query keeps the value the quantity had, which shows as no transfer.
uint32_t ConnectionMonitor::QueryPerf(std::string_view name, uint32_t& kept) {
    if (const std::optional<uint32_t> value = services_.perfStats.Query(name))
        kept = *value;
    return kept;
}

void ConnectionMonitor::ReadPerfStats() {
    TransferCounters& t = transfer_;
    PerfStats& perf = services_.perfStats;
    // Without the key (every system but 95/98/Me) each query counts as failed.
    const bool open = perf.Open();
    const auto query = [&](std::string_view name, uint32_t& kept) {
        return open ? QueryPerf(name, kept) : kept;
    };
    if (t.speedRead == 0) {
        if (open && perf.Query(kPolishSpeed)) {
            t.polishAdapterNames = 1;
            t.speedRead = 1;
        }
        if (t.polishAdapterNames == 1) {
            query(kPolishSpeed, t.perfSpeedValue);
        } else {
            query(kEnglishSpeed, t.perfSpeedValue);
            t.polishAdapterNames = 0;
            t.speedRead = 1;
        }
        if (t.perfSpeedValue != t.connectSpeed)
            ShowSpeed(t.perfSpeedValue);
    }
    const bool polish = t.polishAdapterNames == 1;
    const bool connected = state_.connected != 0;

    uint32_t received = t.receivedDayOffset +
                        query(polish ? kPolishReceived : kEnglishReceived, t.perfReceivedValue);
    if (connected)
        received -= t.receivedBaseline;
    ApplyTransfer(received, received > t.receivedCounter, t.receivedCounter, t.receivedRateText,
                  TransferDirection::Received);

    uint32_t sent = t.sentDayOffset + query(polish ? kPolishSent : kEnglishSent, t.perfSentValue);
    if (connected)
        sent -= t.sentBaseline;
    ApplyTransfer(sent, sent > t.sentCounter, t.sentCounter, t.sentRateText,
                  TransferDirection::Sent);
    if (open)
        perf.Close();
    if (!connected) {
        t.sentBaseline = t.sentCounter;
        t.receivedBaseline = t.receivedCounter;
    }
}

// The service counts per connection, so there is no baseline.
void ConnectionMonitor::ReadRasStatistics() {
    RasStatistics statistics;
    if (!services_.remoteAccess.ConnectionStatistics(state_.firstConnection, statistics))
        return;
    TransferCounters& t = transfer_;
    if (t.connectSpeed < statistics.bitsPerSecond)
        ShowSpeed(statistics.bitsPerSecond);
    const uint32_t received = t.receivedDayOffset + statistics.bytesReceived;
    ApplyTransfer(received, received > t.receivedCounter, t.receivedCounter, t.receivedRateText,
                  TransferDirection::Received);
    const uint32_t sent = t.sentDayOffset + statistics.bytesTransmitted;
    ApplyTransfer(sent, sent > t.sentCounter, t.sentCounter, t.sentRateText,
                  TransferDirection::Sent);
}

} // namespace taryfon
