/*
 * Runs ParseBridgeConfig on an empty text, on one that sets every field, and on one whose lines
 * must all be passed over. Together they pin the defaults, the splitting of lines and the limits
 * of ApplySetting.
 */
#include "bridge/bridge_config.h"

#include <gtest/gtest.h>

namespace taryfon::bridge {
namespace {

TEST(BridgeConfigTest, EmptyTextGivesTheDefaults) {
    const BridgeConfig config = ParseBridgeConfig("");
    EXPECT_EQ(config.interfaces, std::vector<std::string>{"ppp*"});
    EXPECT_EQ(config.speedBps, 0u);
    EXPECT_EQ(config.hangUpCommand, "");
    EXPECT_EQ(config.netRoot, "/sys/class/net");
    EXPECT_EQ(config.runRoot, "/var/run");
    EXPECT_EQ(config.procRoot, "/proc");
    EXPECT_EQ(config.logPath, "");
}

TEST(BridgeConfigTest, EverySettingOnItsLine) {
    // The text mixes both line endings, puts two spaces before a value and leaves the last line
    // without an ending; none of this may reach the stored values.
    const BridgeConfig config = ParseBridgeConfig("# mobile broadband and a modem\r\n"
                                                  "interfaces  ppp* wwan0\r\n"
                                                  "\r\n"
                                                  "speed 115200\r\n"
                                                  "hangup /bin/sh -c \"poff -a\"\r\n"
                                                  "net /tmp/net\n"
                                                  "run /tmp/run\n"
                                                  "proc /tmp/proc\n"
                                                  "log /tmp/bridge.log");
    EXPECT_EQ(config.interfaces, (std::vector<std::string>{"ppp*", "wwan0"}));
    EXPECT_EQ(config.speedBps, 115200u);
    // Only the first blank separates name and value, so the command keeps its inner spaces and
    // quotes.
    EXPECT_EQ(config.hangUpCommand, "/bin/sh -c \"poff -a\"");
    EXPECT_EQ(config.netRoot, "/tmp/net");
    EXPECT_EQ(config.runRoot, "/tmp/run");
    EXPECT_EQ(config.procRoot, "/tmp/proc");
    EXPECT_EQ(config.logPath, "/tmp/bridge.log");
}

TEST(BridgeConfigTest, UnreadableValuesLeaveTheDefaults) {
    const BridgeConfig config =
        ParseBridgeConfig("speed fast\ninterfaces\nnet\ncolour blue\nspeed 4294967296\n");
    // Neither the word nor 4294967296, one more than 32 bits hold, may change the speed.
    EXPECT_EQ(config.speedBps, 0u);
    EXPECT_EQ(config.interfaces, std::vector<std::string>{"ppp*"});
    EXPECT_EQ(config.netRoot, "/sys/class/net");
}

} // namespace
} // namespace taryfon::bridge
