/*
 * Feeds DecideWindowsVersion made-up version numbers and checks the kind of Windows it picks and
 * the message that may come with it. The 9x cases and NT from 5.0 up give a kind without a
 * message, while older NT, Win32s and an unknown platform code give kWindowsUnsupported. The
 * messages are CP1250 and are converted to UTF-8 for comparison.
 */
#include "program/version_check.h"

#include "core/cp1250.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

TEST(DecideWindowsVersion, KindsWithoutMessage) {
    struct Case {
        uint32_t platform, major, minor, build;
        int32_t kind;
    };
    // On 9x the high word of the build can repeat the version, as 0x040A does for 4.10, and this
    // must not change the kind.
    const Case cases[] = {
        {kPlatformWindows, 4, 10, 0x040A0AAE, kWindows9x}, // 98 SE
        {kPlatformWindows, 4, 90, 3000, kWindows9x},       // Me
        {kPlatformNt, 5, 0, 2195, kWindowsNt},             // 2000
        {kPlatformNt, 5, 1, 2600, kWindowsNt},             // XP
        {kPlatformNt, 5, 2, 3790, kWindowsNt},             // Server 2003
        {kPlatformNt, 6, 1, 7601, kWindowsNt},             // 7, as Wine reports by default
        {kPlatformNt, 10, 0, 19045, kWindowsNt},
    };
    for (const Case& c : cases) {
        const VersionDecision decision =
            DecideWindowsVersion({c.platform, c.major, c.minor, c.build, "Service Pack 1"});
        EXPECT_EQ(decision.windowsKind, c.kind) << c.major << "." << c.minor;
        EXPECT_FALSE(decision.message.has_value()) << c.major << "." << c.minor;
    }
}

TEST(DecideWindowsVersion, OldNtGetsTheNtMessage) {
    // The "ą" goes in as CP1250 and has to come out whole, so the service pack text must not be
    // converted a second time.
    const VersionDecision decision =
        DecideWindowsVersion({kPlatformNt, 4, 0, 1381, Utf8ToCp1250("Service Pack 6ą")});
    EXPECT_EQ(decision.windowsKind, kWindowsUnsupported);
    ASSERT_TRUE(decision.message.has_value());
    EXPECT_EQ(Cp1250ToUtf8(*decision.message),
              "Microsoft Windows NT 4.0 (Build 1381)\r\nPodwersja: Service Pack 6ą\r\n\r\n"
              "Nieznany Autorowi system na technologi NT,\r\n"
              "program może działać nie prawidłowo.\r\n"
              "Proszę o email w tej sprawie.\r\n"
              "Na razie nie dotyczy to Win NT.\r\n"
              "Nie działa na systemie Win NT 3.5, 4.0, itp.");
    EXPECT_EQ(DecideWindowsVersion({kPlatformNt, 3, 51, 1057, ""}).windowsKind,
              kWindowsUnsupported);
}

TEST(DecideWindowsVersion, Win32sMessageUsesLowWordOfBuild) {
    // The low word 0x009F is 159, the build shown; the 1 in the high word is dropped. The empty
    // service pack still leaves its label in the text.
    const VersionDecision decision = DecideWindowsVersion({kPlatformWin32s, 1, 30, 0x0001009F, ""});
    EXPECT_EQ(decision.windowsKind, kWindowsUnsupported);
    ASSERT_TRUE(decision.message.has_value());
    EXPECT_EQ(Cp1250ToUtf8(*decision.message),
              "Microsoft Win32s 1.30 (Build 159)\r\nPodwersja: \r\n\r\n"
              "Program nie będzie działał na tej platformie");
}

TEST(DecideWindowsVersion, UnknownPlatformNamesItsCode) {
    // The percent signs must appear unchanged, which shows that the service pack is inserted as
    // text and not read as a format.
    const VersionDecision decision = DecideWindowsVersion({3, 6, 2, 9200, "100%s %d"});
    EXPECT_EQ(decision.windowsKind, kWindowsUnsupported);
    ASSERT_TRUE(decision.message.has_value());
    EXPECT_EQ(Cp1250ToUtf8(*decision.message),
              "Wykryto następującą wersję:\r\n"
              "Microsoft Windows Unkown 6.2 (Build 9200)\r\nKod platformy: 3\r\n"
              "Podwersja: 100%s %d\r\n\r\n"
              "Program dla tej wersji nie został przetestowany\r\n"
              "Autor prosi o email na temat używanego systemu\r\n"
              "przez użytkownika.");
}

} // namespace
} // namespace taryfon
