// The transfer statistics: the rate and total rule, the 95/98/Me registry reader with its
// baseline and adapter names, and the 2000/XP reader.

#include "monitor_rig.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MonitorRig;

TEST(TransferRate, RateAndTotalFromTheGrowthOverTheInterval) {
    struct Case {
        uint32_t interval;
        uint32_t grown;
        const char* rate;
        const char* rateText;
        bool totalShown;
    };
    // The rate is growth / 1024 / interval, cut to two decimals and not rounded: 10 bytes in 1 s
    // are 0.0098 and show as zero, 11 are 0.0107 and show as 0.01. Whole rates have a comma and
    // others a point, but a zero rate is kept as "0.00" in the stored text while the field shows
    // "0,00". The total is written just when the rate is not zero.
    const Case cases[] = {
        {5, 52224, "10.20", "10.20", true}, {5, 51200, "10,00", "10,00", true},
        {1, 10, "0,00", "0.00", false},     {1, 11, "0.01", "0.01", true},
        {0, 11, "0.01", "0.01", true}, // an interval of 0 counts as 1 s
        {1, 0, "0,00", "0.00", false},
    };
    for (const Case& c : cases) {
        MonitorRig rig;
        rig.settings.transferIntervalSeconds = c.interval;
        rig.Connect();
        // This first reading sets the level from which the growth is measured; the next one alone
        // is under test.
        rig.ras.statistics.bytesReceived = 100000;
        rig.monitor->ReadRasStatistics();
        // The first reading may have written the total as well, so the writes are compared with
        // the count taken here.
        const int totalWrites = rig.view.writes[IDC_MON_RECEIVED_TOTAL];
        rig.ras.statistics.bytesReceived = 100000 + c.grown;
        rig.monitor->ReadRasStatistics();
        EXPECT_EQ(rig.view.fields[IDC_MON_RECEIVED_RATE], c.rate) << c.grown;
        EXPECT_EQ(rig.data.transfer.receivedRateText.view(), c.rateText) << c.grown;
        EXPECT_EQ(rig.view.writes[IDC_MON_RECEIVED_TOTAL] - totalWrites, c.totalShown ? 1 : 0)
            << c.grown;
        if (c.totalShown) {
            // The total is in whole kilobytes, cut down: 152224 bytes are 148.65 and show as "148
            // kB".
            EXPECT_EQ(rig.view.fields[IDC_MON_RECEIVED_TOTAL],
                      std::to_string((100000 + c.grown) / 1024) + " kB");
        }
    }
}

// Sent and received grow by different amounts: each goes into its own rate and total field
// (2 kB and 5 kB in 1 s; 12 kB and 25 kB in all).
TEST(RasStatistics, SentAndReceivedEachFillTheirOwnFields) {
    MonitorRig rig;
    rig.settings.transferIntervalSeconds = 1;
    rig.Connect();
    rig.ras.statistics = {10240, 20480, 0};
    rig.monitor->ReadRasStatistics();
    rig.ras.statistics = {12288, 25600, 0};
    rig.monitor->ReadRasStatistics();
    EXPECT_EQ(rig.view.fields[IDC_MON_SENT_RATE], "2,00");
    EXPECT_EQ(rig.view.fields[IDC_MON_RECEIVED_RATE], "5,00");
    EXPECT_EQ(rig.view.fields[IDC_MON_SENT_TOTAL], "12 kB");
    EXPECT_EQ(rig.view.fields[IDC_MON_RECEIVED_TOTAL], "25 kB");
    rig.Second(kRasOpenPort);
    ASSERT_EQ(rig.table.size(), 1u);
    // The record takes the full counts of the connection, not the growth since the last reading.
    EXPECT_EQ(rig.table[0].bytesSent, 12288u);
    EXPECT_EQ(rig.table[0].bytesReceived, 25600u);
}

// The highest speed seen is kept, so a later reading of 28800 does not replace 115200 in the
// caption.
TEST(RasStatistics, SpeedOnlyGrowsAndAMissingCallLeavesTheFields) {
    MonitorRig rig;
    rig.Connect();
    rig.ras.statistics = {0, 0, 115200};
    rig.monitor->ReadRasStatistics();
    rig.ras.statistics = {0, 0, 28800};
    rig.monitor->ReadRasStatistics();
    EXPECT_EQ(rig.view.caption, "Taryfon 115200 bps");

    MonitorRig missing;
    // With no statistics to read, the later runs must leave the fields alone: a rewritten "0,00"
    // would look the same, so the number of writes is checked as well.
    missing.ras.hasStatistics = false;
    missing.Connect();
    missing.Seconds(3, kRasConnected);
    // Only the priming run at the start wrote the rate.
    EXPECT_EQ(missing.view.writes[IDC_MON_SENT_RATE], 1);
    EXPECT_EQ(missing.view.fields[IDC_MON_SENT_RATE], "0,00");
    EXPECT_EQ(missing.data.transfer.connectSpeed, 0u);
    EXPECT_EQ(missing.data.transfer.sentRateText.view(), "0.00");
}

// The adapter's cumulative counters; the priming run at state 5 takes the baseline.
TEST(PerfStats, BytesCountFromTheFirstNegotiationUnderEitherAdapterName) {
    for (const char* adapter : {"Dial-Up Adapter\\", "Karta Dial-Up\\"}) {
        MonitorRig rig;
        rig.windowsKind = 1;
        const std::string prefix = adapter;
        // The counters already stand at 500000 and 70000 before the connection, as they would
        // after earlier traffic.
        rig.perf.values = {{prefix + "ConnectSpeed", 33600},
                           {prefix + "TotalBytesRecvd", 500000},
                           {prefix + "TotalBytesXmit", 70000}};
        rig.Connect(1);
        // The counters grow after Connect has taken the baseline, so the growth alone belongs to
        // the connection: 502048 - 500000 = 2048 received and 1024 sent.
        rig.perf.values[prefix + "TotalBytesRecvd"] = 500000 + 2048;
        rig.perf.values[prefix + "TotalBytesXmit"] = 70000 + 1024;
        rig.Seconds(10, kRasConnected);
        EXPECT_EQ(rig.view.caption, "Taryfon 33600 bps") << adapter;
        // The flag records which of the two names was found; it is 1 for "Karta Dial-Up" alone.
        EXPECT_EQ(rig.data.transfer.polishAdapterNames, prefix == "Karta Dial-Up\\" ? 1u : 0u);
        rig.Second(kRasOpenPort);
        ASSERT_EQ(rig.table.size(), 1u);
        EXPECT_EQ(rig.table[0].bytesReceived, 2048u) << adapter;
        EXPECT_EQ(rig.table[0].bytesSent, 1024u) << adapter;
        EXPECT_EQ(rig.table[0].speedBps, 33600u) << adapter;
    }
}

// Two ways to find nothing: the key is there but holds a different adapter, or the key itself is
// absent. Both must end alike, with zero rates, no total and a caption without a speed.
TEST(PerfStats, NeitherNameOrNoKeyLeavesTheRatesAtZero) {
    for (bool present : {true, false}) {
        MonitorRig rig;
        rig.windowsKind = 1;
        rig.perf.present = present;
        rig.perf.values = {{"Modem\\TotalBytesRecvd", 1000}};
        rig.Connect(1);
        rig.Seconds(3, kRasConnected);
        EXPECT_EQ(rig.view.fields[IDC_MON_RECEIVED_RATE], "0,00");
        EXPECT_EQ(rig.view.fields[IDC_MON_SENT_RATE], "0,00");
        // count is used because operator[] would insert an entry for the field and hide whether it
        // was ever written.
        EXPECT_EQ(rig.view.writes.count(IDC_MON_RECEIVED_TOTAL), 0u);
        EXPECT_EQ(rig.view.caption, "Taryfon ");
    }
}

} // namespace
} // namespace taryfon
