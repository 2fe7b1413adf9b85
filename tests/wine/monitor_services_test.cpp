// The services the monitor reaches the system through: the 95/98/Me statistics key, other
// windows' captions and the notification-area icon.

#include "core/cp1250.h"
#include "platform/win32/perf_stats.h"
#include "platform/win32/tray_icon.h"
#include "platform/win32/window_captions.h"
#include "res/resource.h"
#include "wine_support.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::PumpMessages;
using testing::ThisModule;

// Under Wine the key exists, as on 2000/XP it does not: either way it holds no adapter.
TEST(Win32PerfStats, TheKeyOpensEmptyAndEveryQueryFails) {
    // Queries before Open and after Close must come back empty instead of failing in another way,
    // and a closed object can be opened again.
    Win32PerfStats stats;
    EXPECT_FALSE(stats.Query("Dial-Up Adapter\\ConnectSpeed").has_value()) << "before Open";
    ASSERT_TRUE(stats.Open());
    EXPECT_FALSE(stats.Query("Dial-Up Adapter\\ConnectSpeed").has_value());
    EXPECT_FALSE(stats.Query("Karta Dial-Up\\TotalBytesRecvd").has_value());
    // Longer than the 255 characters a registry key name may have.
    EXPECT_FALSE(stats.Query(std::string(300, 'x')).has_value());
    stats.Close();
    EXPECT_FALSE(stats.Query("Dial-Up Adapter\\TotalBytesXmit").has_value());
    EXPECT_TRUE(stats.Open()) << "opened again for the next run";
    stats.Close();
}

// Gives each test a real top-level window, whose title has letters outside ASCII and a dash, so
// that conversion to code page 1250 is part of what is checked.
class WindowCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowExW(0, L"STATIC", L"Łódź – poczta", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                                 100, nullptr, nullptr, ThisModule(), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    WindowRef ref() const { return reinterpret_cast<WindowRef>(window); }

    Win32WindowCaptions captions;
    HWND window = nullptr;
};

TEST_F(WindowCaptionsTest, CaptionsAreReadUpToTheCountInCodePage1250) {
    // The title has 13 characters, and each takes one byte in code page 1250. The count is in
    // characters of text with no place for a terminator: 13 gives the whole title, 12 drops the
    // last letter and 4 gives the first word.
    EXPECT_EQ(captions.Caption(ref(), 1024), Utf8ToCp1250("Łódź – poczta"));
    EXPECT_EQ(captions.Caption(ref(), 4), Utf8ToCp1250("Łódź"));
    EXPECT_EQ(captions.Caption(ref(), 13), Utf8ToCp1250("Łódź – poczta"));
    EXPECT_EQ(captions.Caption(ref(), 12), Utf8ToCp1250("Łódź – poczt"));
    EXPECT_EQ(captions.Caption(ref(), 0), "");
    // A null window gives an empty caption.
    EXPECT_EQ(captions.Caption(0, 1024), "");
}

TEST_F(WindowCaptionsTest, AStampedCaptionIsWrittenAndGivenBack) {
    std::string own = captions.Caption(ref(), 1024);
    captions.SetCaption(ref(), own + "  - 00:01:05  25  0.00  1.50");
    // Read back as wide text straight from the window, so an error made in both directions by the
    // class cannot hide itself.
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    EXPECT_STREQ(text, L"\u0141\u00f3d\u017a \u2013 poczta  - 00:01:05  25  0.00  1.50");
    captions.SetCaption(ref(), own);
    EXPECT_EQ(captions.Caption(ref(), 1024), own);
}

TEST_F(WindowCaptionsTest, TheForegroundWindowIsTheOneBroughtForward) {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    // Activation may take a few messages to settle, so the test waits instead of looking once.
    EXPECT_TRUE(PumpMessages(2000, [&] { return captions.Foreground() == ref(); }));
}

TEST(Win32TrayIcon, IsAddedChangedAndRemoved) {
    HWND window = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, ThisModule(), nullptr);
    ASSERT_NE(window, nullptr);
    {
        // The inner scopes destroy each icon while the window that receives its messages still
        // exists.
        Win32TrayIcon tray(window, ThisModule());
        EXPECT_TRUE(tray.added());
        tray.SetIcon(IDI_NEGOTIATING);
        tray.SetIcon(IDI_CONNECTED);
        tray.SetIcon(IDI_IDLE);
        EXPECT_TRUE(tray.added());
        tray.Remove();
        EXPECT_FALSE(tray.added());
        // A second Remove has to be harmless, and the destructor still follows it.
        tray.Remove();
    }
    {
        // The same window can have an icon again once the first has been removed.
        Win32TrayIcon tray(window, ThisModule()); // removed by its destructor
        EXPECT_TRUE(tray.added());
    }
    DestroyWindow(window);
}

} // namespace
} // namespace taryfon
