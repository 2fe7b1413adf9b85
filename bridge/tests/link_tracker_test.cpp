// Connections followed from one look at a fixture tree to the next: handles, states and the
// byte counts since the connection came up.

#include "bridge/link_tracker.h"
#include "link_fixture.h"

#include <gtest/gtest.h>

namespace taryfon::bridge {
namespace {

using testing::LinkFixture;

// The two flag texts differ in nothing but bit 0, IFF_UP on Linux, so a test that swaps one for
// the other changes just whether the interface is up.
constexpr char kUp[] = "0x1091";
constexpr char kDown[] = "0x1090";

// The clock is the number passed to Refresh, in milliseconds, so no test sleeps. googletest builds
// a new fixture object for each test, and tree_ with it.
class LinkTrackerTest : public ::testing::Test {
protected:
    // The tree may still change after this call: the tests rewrite its files between two looks and
    // the next Refresh must pick them up.
    LinkTracker MakeTracker(BridgeConfig config = {}) { return LinkTracker(config, tree_.Roots()); }

    // The only present connection.
    static LinkConnection Only(const LinkTracker& tracker) {
        const std::vector<LinkConnection> present = tracker.Connections();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns one. The test therefore runs on, and the next line
        // keeps front() from being called on an empty list.
        EXPECT_EQ(present.size(), 1u);
        return present.empty() ? LinkConnection{} : present.front();
    }

    // A dial in progress needs both halves: a process called pppd and a pid file, under the
    // interface's name, that holds its number.
    void StartPppd(const std::string& name, int pid) {
        tree_.AddProcess(pid, "pppd");
        tree_.WritePidFile(name, std::to_string(pid) + "\n");
    }

    LinkFixture tree_;
};

TEST_F(LinkTrackerTest, NothingWithoutInterfaces) {
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    EXPECT_TRUE(tracker.Connections().empty());
    // A handle that was never given out must test false, while the handle of an ended connection
    // is expected to compare equal to kStateNone in the tests below.
    EXPECT_FALSE(tracker.StateOf(0x10007));
}

TEST_F(LinkTrackerTest, DialledLinkNegotiatesThenConnectsUnderOneHandle) {
    tree_.AddInterface("ppp0", kDown);
    tree_.SetCounters("ppp0", "300", "400");
    StartPppd("ppp0", 4242);
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(1000);
    const LinkConnection negotiating = Only(tracker);
    EXPECT_EQ(negotiating.state, kStateNegotiating);
    EXPECT_EQ(negotiating.interfaceName, "ppp0");
    EXPECT_NE(negotiating.handle, 0u);

    tree_.SetFlags("ppp0", kUp);
    // These are the counts at the first look that finds the link up, and they become the start,
    // not the 300 and 400 seen while negotiating: 800 - 500 = 300 sent and 5900 - 900 = 5000
    // received. The time runs from the same look, 3500 - 2000 = 1500 ms.
    tree_.SetCounters("ppp0", "500", "900");
    tracker.Refresh(2000);
    tree_.SetCounters("ppp0", "800", "5900");
    tracker.Refresh(3500);
    const LinkConnection connected = Only(tracker);
    EXPECT_EQ(connected.handle, negotiating.handle);
    EXPECT_EQ(connected.state, kStateConnected);
    EXPECT_EQ(connected.sent, 300u);
    EXPECT_EQ(connected.received, 5000u);
    EXPECT_EQ(connected.connectedMs, 1500u);
    EXPECT_EQ(tracker.StateOf(connected.handle), kStateConnected);
}

TEST_F(LinkTrackerTest, DownOrVanishedAfterUpEndsTheConnection) {
    for (const bool vanish : {false, true}) {
        // The second round puts the interface back up after the first one left it down, and a new
        // tracker then starts from that state.
        tree_.AddInterface("ppp0", kUp);
        StartPppd("ppp0", 4242);
        LinkTracker tracker = MakeTracker();
        tracker.Refresh(0);
        const uint32_t handle = Only(tracker).handle;
        if (vanish)
            tree_.RemoveInterface("ppp0");
        else
            tree_.SetFlags("ppp0", kDown);
        // Refresh returns what changed since the look before. The end must be reported exactly
        // once, in both ways of ending.
        const std::vector<LinkEvent> events = tracker.Refresh(1000);
        EXPECT_TRUE(tracker.Connections().empty()) << vanish;
        EXPECT_EQ(tracker.StateOf(handle), kStateNone) << vanish;
        EXPECT_FALSE(tracker.Find(handle)) << vanish;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].connection.state, kStateNone);
    }
}

TEST_F(LinkTrackerTest, DialThatNeverConnectsEnds) {
    tree_.AddInterface("ppp0", kDown);
    StartPppd("ppp0", 4242);
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    const uint32_t handle = Only(tracker).handle;
    // The interface stays, still down, and so does the pid file, which now names a process that is
    // gone. A pid file alone must not keep the attempt alive.
    std::filesystem::remove_all(tree_.Roots().proc / "4242");
    tracker.Refresh(1000);
    EXPECT_TRUE(tracker.Connections().empty());
    EXPECT_EQ(tracker.StateOf(handle), kStateNone);
}

// pppd may dial again at once with the interface still there: the monitor polls once a
// second, so the new attempt shows only after the end had time to be seen.
TEST_F(LinkTrackerTest, NextConnectionOnAnInterfaceWaitsTwoSecondsAfterAnEnd) {
    tree_.AddInterface("wwan0", kUp);
    tree_.SetCounters("wwan0", "1000", "2000");
    BridgeConfig config;
    config.interfaces = {"wwan0"};
    LinkTracker tracker = MakeTracker(config);
    // No pppd runs for this interface, so it is connected as soon as it is up and has nothing to
    // show while it is down.
    tracker.Refresh(10000);
    const uint32_t first = Only(tracker).handle;
    tree_.SetFlags("wwan0", kDown);
    tracker.Refresh(11000);
    tree_.SetFlags("wwan0", kUp);
    tree_.SetCounters("wwan0", "7000", "9000");
    // The end was seen at 11000, so this look comes 1999 ms after it and must still hide the new
    // link. The look at 13000 is exactly 2000 ms after and may show it.
    tracker.Refresh(12999);
    EXPECT_TRUE(tracker.Connections().empty());
    tracker.Refresh(13000);
    // The second connection starts from the counts at 13000, when it first shows: 7100 - 7000 =
    // 100 and 9500 - 9000 = 500. What passed before that look is not counted.
    tree_.SetCounters("wwan0", "7100", "9500");
    tracker.Refresh(14000);
    const LinkConnection second = Only(tracker);
    EXPECT_NE(second.handle, first);
    EXPECT_EQ(second.state, kStateConnected);
    EXPECT_EQ(second.sent, 100u);
    EXPECT_EQ(second.received, 500u);
    // The old handle keeps reading as ended although the same interface is connected again under
    // another one.
    EXPECT_EQ(tracker.StateOf(first), kStateNone);
}

TEST_F(LinkTrackerTest, RecreatedInterfaceIsANewConnection) {
    tree_.AddInterface("ppp0", kUp, 7);
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    const uint32_t first = Only(tracker).handle;
    // The name and flags stay the same and the third argument alone changes, so the interface is
    // up at both looks and yet the first connection must end. The new one then waits its two
    // seconds, from 1000 to 3000.
    tree_.AddInterface("ppp0", kUp, 8);
    tracker.Refresh(1000);
    EXPECT_TRUE(tracker.Connections().empty());
    EXPECT_EQ(tracker.StateOf(first), kStateNone);
    tracker.Refresh(3000);
    EXPECT_NE(Only(tracker).handle, first);
}

// A 32-bit kernel's counters wrap at 2^32; a reset starts from 0 and may have grown past the
// count at the start again by the next look. Both go backwards and carry on from the new
// value.
TEST_F(LinkTrackerTest, CountersThatGoBackwardsCountOnFromTheNewValue) {
    tree_.AddInterface("ppp0", kUp);
    tree_.SetCounters("ppp0", "4294967000", "1000");
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    tree_.SetCounters("ppp0", "4294967200", "5000");
    tracker.Refresh(1000);
    // The received count drops to 3000, which is still above the 1000 at the start, so each look
    // has to be compared with the one before it, not with the start.
    tree_.SetCounters("ppp0", "100", "3000");
    tracker.Refresh(2000);
    tree_.SetCounters("ppp0", "300", "3500");
    tracker.Refresh(3000);
    const LinkConnection connection = Only(tracker);
    // Sent: 200 up to the second look, then 100 counted from zero after the drop, then 200 more.
    // Received: 4000, then 3000 from zero, then 500.
    EXPECT_EQ(connection.sent, 200u + 300u);
    EXPECT_EQ(connection.received, 4000u + 3500u);
}

TEST_F(LinkTrackerTest, DamagedCounterKeepsTheCountSoFar) {
    tree_.AddInterface("ppp0", kUp);
    tree_.SetCounters("ppp0", "garbage", "100");
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    EXPECT_EQ(Only(tracker).sent, 0u);
    tree_.SetCounters("ppp0", "1000", "350");
    tracker.Refresh(1000);
    // An unreadable count neither adds bytes nor moves the last good value. Sent starts at the
    // first readable 1000, so 1600 gives 600; received gains 250 up to 350 and then 50 up to 400.
    tree_.SetCounters("ppp0", "", "");
    tracker.Refresh(2000);
    tree_.SetCounters("ppp0", "1600", "400");
    tracker.Refresh(3000);
    const LinkConnection connection = Only(tracker);
    EXPECT_EQ(connection.sent, 600u);
    EXPECT_EQ(connection.received, 300u);
}

TEST_F(LinkTrackerTest, DamagedFlagsEndAConnection) {
    tree_.AddInterface("ppp0", kUp);
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    const uint32_t handle = Only(tracker).handle;
    // These bytes are no hexadecimal number, so the interface cannot count as up, and without a
    // pppd there is no dial to fall back to.
    tree_.SetFlags("ppp0", "\xff\xfe");
    tracker.Refresh(1000);
    EXPECT_EQ(tracker.StateOf(handle), kStateNone);
}

TEST_F(LinkTrackerTest, ConnectionsAreListedOldestFirstWithTheirOwnHandles) {
    tree_.AddInterface("ppp1", kUp, 9);
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    // The later interface sorts first by name, so a list ordered by name would fail here. Both
    // have the same third argument, which must not give them the same handle.
    tree_.AddInterface("ppp0", kUp, 9);
    tracker.Refresh(1000);
    const std::vector<LinkConnection> present = tracker.Connections();
    ASSERT_EQ(present.size(), 2u);
    EXPECT_EQ(present[0].interfaceName, "ppp1");
    EXPECT_EQ(present[1].interfaceName, "ppp0");
    EXPECT_NE(present[0].handle, present[1].handle);
    EXPECT_EQ(tracker.Find(present[1].handle)->interfaceName, "ppp0");
}

TEST_F(LinkTrackerTest, HangUpSignalsThePppdOfThePidFile) {
    tree_.AddInterface("ppp0", kUp);
    StartPppd("ppp0", 4242);
    LinkTracker tracker = MakeTracker();
    tracker.Refresh(0);
    EXPECT_EQ(tracker.HangUpCommand(Only(tracker)), "/bin/kill -TERM 4242");

    // There is no Refresh before the next calls, so the pid file has to be read when the command
    // is asked for. Text after the number voids the whole file, which keeps it out of the command
    // line.
    tree_.WritePidFile("ppp0", "4242 ; reboot\n");
    EXPECT_FALSE(tracker.HangUpCommand(Only(tracker)));
    // A proper number, but the tree has no process 4343, so there is nothing to signal.
    tree_.WritePidFile("ppp0", "4343\n");
    EXPECT_FALSE(tracker.HangUpCommand(Only(tracker)));
}

TEST_F(LinkTrackerTest, ConfiguredHangUpCommandIsRunAsWritten) {
    tree_.AddInterface("wwan0", kUp);
    BridgeConfig config;
    config.interfaces = {"wwan0"};
    LinkTracker withoutCommand = MakeTracker(config);
    withoutCommand.Refresh(0);
    // With no pppd behind the interface and no command in the settings there is no way to hang up,
    // and the answer is empty.
    EXPECT_FALSE(withoutCommand.HangUpCommand(Only(withoutCommand)));

    config.hangUpCommand = "/usr/bin/mmcli -m 0 --simple-disconnect";
    LinkTracker withCommand = MakeTracker(config);
    withCommand.Refresh(0);
    EXPECT_EQ(withCommand.HangUpCommand(Only(withCommand)), config.hangUpCommand);
}

} // namespace
} // namespace taryfon::bridge
