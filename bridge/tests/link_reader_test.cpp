// What one look at a fixture tree of /sys/class/net, /var/run and /proc tells.

#include "bridge/link_reader.h"
#include "bridge/text_values.h"
#include "link_fixture.h"

#include <gtest/gtest.h>

namespace taryfon::bridge {
namespace {

using testing::LinkFixture;

TEST(LinkTextTest, FlagsAreHexadecimalWithPrefix) {
    EXPECT_EQ(ParseHexFlags("0x1091\n"), 0x1091u);
    EXPECT_EQ(ParseHexFlags("0x1002"), 0x1002u);
    // A missing prefix, missing digits, or a stray character anywhere refuses the whole text. The
    // last value needs 33 bits and must not be cut down to 0.
    for (const char* damaged : {"", "0x", "1091", "0x10g1", "0x-1", "0x1 091", "0x100000000"})
        EXPECT_FALSE(ParseHexFlags(damaged)) << damaged;
}

TEST(LinkTextTest, CountersAreWholeDecimalNumbers) {
    // The largest 64-bit value is still a count; the list below holds the next number up, which
    // must be refused rather than wrap to 0.
    EXPECT_EQ(ParseDecimal("18446744073709551615\n"), UINT64_MAX);
    EXPECT_EQ(ParseDecimal(" 42 "), 42u);
    for (const char* damaged : {"", "-1", "+1", "12a", "1.5", "18446744073709551616", "0x10"})
        EXPECT_FALSE(ParseDecimal(damaged)) << damaged;
}

TEST(LinkTextTest, PidIsOnePositiveNumberOnTheFirstLine) {
    EXPECT_EQ(ParsePid("1234\n"), 1234u);
    // Only the first line counts, so a name on the second does no harm.
    EXPECT_EQ(ParsePid("1234\nppp0\n"), 1234u);
    EXPECT_EQ(ParsePid("4194304"), 4194304u);
    // The pid ends up in a kill command, where 0 would mean the caller's own process group and 1
    // is init. 4194305 is one above the highest pid accepted.
    for (const char* refused : {"", "0", "1", "-5", "12 34", "1234; rm -rf /", "$(reboot)",
                                "4194305", "99999999999999999999999"})
        EXPECT_FALSE(ParsePid(refused)) << refused;
}

TEST(LinkTextTest, InterfaceNamesAndPatterns) {
    for (const char* plain : {"ppp0", "wwan0", "enp0s31f6", "ppp-gprs", "a.b_c"})
        EXPECT_TRUE(IsPlainInterfaceName(plain)) << plain;
    // The last name has 16 characters, one more than allowed.
    for (const char* unsafe : {"", ".", "..", "ppp0 x", "ppp/0", "ppp0;ls", "abcdefghijklmnop"})
        EXPECT_FALSE(IsPlainInterfaceName(unsafe)) << unsafe;

    EXPECT_TRUE(MatchesPattern("ppp0", "ppp*"));
    EXPECT_TRUE(MatchesPattern("ppp", "ppp*"));
    EXPECT_TRUE(MatchesPattern("wwan0", "wwan0"));
    // The star takes "wa" and '?' takes the 1. In wwan10 a 0 is left over after '?', and no later
    // 'n' lets the star try again.
    EXPECT_TRUE(MatchesPattern("wwan1", "w*n?"));
    EXPECT_FALSE(MatchesPattern("wwan10", "w*n?"));
    EXPECT_FALSE(MatchesPattern("xppp0", "ppp*"));
    EXPECT_FALSE(MatchesPattern("wwan0", "wwan"));
}

TEST(LinkTextTest, PatternsWithSeveralStarsMatchTheWholeName) {
    // The cases turn on how far a star must stretch. For "abcbc" and "a*bc" the first "bc" leaves
    // characters over, so the star grows until the final "bc" matches. "p*p*p*p*" needs four p's
    // where ppp0 has three, and six '?' cannot fit the five characters of wwan0.
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"", "*", true},
        {"", "", true},
        {"", "?", false},
        {"a", "", false},
        {"ppp0", "*", true},
        {"ppp0", "**", true},
        {"ppp0", "*0", true},
        {"ppp0", "*p", false},
        {"ppp0", "p*p*0", true},
        {"ppp0", "p*p*p*p*", false},
        {"axbxc", "a*b*c", true},
        {"axbxcx", "a*b*c", false},
        {"abcbc", "a*bc", true},
        {"abcbd", "a*bc", false},
        {"wwan0", "*an?", true},
        {"wwan0", "?*?*?*?*?", true},
        {"wwan0", "?*?*?*?*?*?", false},
        {"aab", "*ab", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

// A pattern of many stars that never matches is answered at once; trying every way the
// stars could share the name would take minutes for the first and for ever for the second.
TEST(LinkTextTest, ManyStarsCostNoMoreThanTheNameTimesThePattern) {
    EXPECT_FALSE(MatchesPattern("ppp-link0", std::string(40, '*') + "x"));
    // The same pattern with a final x in the name does match, so the refusal above comes from the
    // missing x and not from the number of stars.
    EXPECT_TRUE(MatchesPattern("ppp-link0x", std::string(40, '*') + "x"));
    for (int i = 0; i < 5000; ++i)
        ASSERT_FALSE(MatchesPattern("wwan-gprs-link0", std::string(40, '*') + "x"));
    // The matcher passes the 5000 stars once. After that it goes back only to the last one, trying
    // x against each of the 15 characters of the name.
    EXPECT_FALSE(MatchesPattern("wwan-gprs-link0", std::string(5000, '*') + "x"));
}

// Opening the absent folder sets the error code instead of throwing, so the loop in ReadInterfaces
// never starts.
TEST(LinkReaderTest, AbsentRootHasNoInterfaces) {
    LinkFixture tree;
    LinkRoots roots = tree.Roots();
    roots.net /= "missing";
    EXPECT_TRUE(ReadInterfaces(roots, {"ppp*"}).empty());
}

// The fixture writes the operstate "unknown" for both interfaces, so only the lowest flags bit
// tells them apart: set in 0x1091, clear in 0x1090.
TEST(LinkReaderTest, UpIsTheFlagsBitNotTheOperstate) {
    LinkFixture tree;
    tree.AddInterface("ppp0", "0x1091", 12);
    tree.SetCounters("ppp0", "1500", "64000");
    tree.AddInterface("ppp1", "0x1090");
    const auto readings = ReadInterfaces(tree.Roots(), {"ppp*"});
    // Indexing the readings is sound because ReadInterfaces sorts by name; a folder's own order is
    // unspecified.
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].name, "ppp0");
    EXPECT_TRUE(readings[0].up);
    EXPECT_EQ(readings[0].index, 12u);
    EXPECT_EQ(readings[0].sent, 1500u);
    EXPECT_EQ(readings[0].received, 64000u);
    EXPECT_FALSE(readings[1].up);
    // ppp1 is down and has no pid file, so nothing says that a pppd is at work on it.
    EXPECT_FALSE(readings[1].negotiating);
}

TEST(LinkReaderTest, OnlyConfiguredPlainNamesCount) {
    LinkFixture tree;
    tree.AddInterface("eth0", "0x1003");
    tree.AddInterface("wwan0", "0x1003");
    // This name matches "ppp*" but holds a space, so the plain-name check alone keeps it out.
    tree.AddInterface("ppp0 x", "0x1091");
    tree.AddInterface("ppp0", "0x1091");
    const auto byDefault = ReadInterfaces(tree.Roots(), {"ppp*"});
    ASSERT_EQ(byDefault.size(), 1u);
    EXPECT_EQ(byDefault[0].name, "ppp0");
    const auto configured = ReadInterfaces(tree.Roots(), {"wwan0"});
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0].name, "wwan0");
}

// Each damaged file spoils only its own field: ppp1 has a bad index and bad counters but stays up
// by its flags, while ppp0 and ppp2 are down for want of readable flags.
TEST(LinkReaderTest, DamagedFilesReadAsDownAndNoCounts) {
    LinkFixture tree;
    tree.AddInterface("ppp0", "0x1091");
    tree.SetFlags("ppp0", "up");
    tree.AddInterface("ppp1", "0x1091");
    tree.SetCounters("ppp1", "lots", "");
    LinkFixture::Write(tree.Roots().net / "ppp1" / "ifindex", "\x01\x02");
    tree.AddInterface("ppp2", "0x1091");
    std::filesystem::remove(tree.Roots().net / "ppp2" / "flags");
    const auto readings = ReadInterfaces(tree.Roots(), {"ppp*"});
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_FALSE(readings[0].up);
    EXPECT_TRUE(readings[1].up);
    EXPECT_EQ(readings[1].index, 0u);
    EXPECT_FALSE(readings[1].sent);
    EXPECT_FALSE(readings[1].received);
    EXPECT_FALSE(readings[2].up);
}

// A ppp interface that is not up is negotiating only while the pppd of its pid file runs.
TEST(LinkReaderTest, NegotiatingNeedsARunningPppd) {
    struct Case {
        const char* what;
        const char* pidFile;
        const char* command;
        char state;
        bool negotiating;
    };
    // The process created below is always 4242, so the pid 4343 points to no folder under proc.
    // Each refused row breaks one condition of the first.
    const Case cases[] = {
        {"live pppd", "4242\n", "pppd", 'S', true},
        {"pppd running on a CPU", "4242\n", "pppd", 'R', true},
        {"dead pid", "4343\n", "pppd", 'S', false},
        {"zombie", "4242\n", "pppd", 'Z', false},
        {"pid reused by another program", "4242\n", "sshd", 'S', false},
        {"damaged pid file", "42x42\n", "pppd", 'S', false},
        {"no pid file", nullptr, "pppd", 'S', false},
    };
    for (const Case& c : cases) {
        // A new tree for each case, removed at the end of the round, keeps one case's pid file
        // from reaching the next.
        LinkFixture tree;
        tree.AddInterface("ppp0", "0x1090");
        tree.AddProcess(4242, c.command, c.state);
        if (c.pidFile)
            tree.WritePidFile("ppp0", c.pidFile);
        const auto readings = ReadInterfaces(tree.Roots(), {"ppp*"});
        ASSERT_EQ(readings.size(), 1u);
        EXPECT_EQ(readings[0].negotiating, c.negotiating) << c.what;
    }
}

// All that makes a ppp interface negotiate is in place here, a live pppd and its pid file; only
// the name rules it out.
TEST(LinkReaderTest, OtherInterfacesNeverNegotiate) {
    LinkFixture tree;
    tree.AddInterface("wwan0", "0x1002");
    tree.AddProcess(4242, "pppd");
    tree.WritePidFile("wwan0", "4242\n");
    const auto readings = ReadInterfaces(tree.Roots(), {"wwan0"});
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_FALSE(readings[0].up);
    EXPECT_FALSE(readings[0].negotiating);
}

TEST(LinkReaderTest, CommandNameWithParenthesesStillGivesTheState) {
    LinkFixture tree;
    tree.AddProcess(4242, "pppd");
    // The state follows the last ')'. Counting from the first one would read '(' as the state, and
    // the zombie would pass as running.
    LinkFixture::Write(tree.Roots().proc / "4242" / "stat", "4242 (pp) (d) Z 1 1\n");
    // No interface folder is needed, as RunningPppdPid reads only the run and proc roots.
    tree.WritePidFile("ppp0", "4242\n");
    EXPECT_FALSE(RunningPppdPid(tree.Roots(), "ppp0"));
    LinkFixture::Write(tree.Roots().proc / "4242" / "stat", "4242 (pp) (d) S 1 1\n");
    EXPECT_EQ(RunningPppdPid(tree.Roots(), "ppp0"), 4242u);
}

} // namespace
} // namespace taryfon::bridge
