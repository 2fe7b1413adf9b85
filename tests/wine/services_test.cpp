// Thread timers, the Run key and the clock, through their Win32 implementations.

#include "core/cp1250.h"
#include "platform/win32/clock.h"
#include "platform/win32/registry.h"
#include "platform/win32/timers.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace taryfon {
namespace {

using testing::PumpMessages;

// Exercises the timer, registry and clock classes against the system itself, with no fakes. Timer
// callbacks run only while the test thread handles messages, so the timer tests alternate between
// starting or stopping timers and pumping messages, and count ticks in local variables. The
// registry test works on the current user's Run key under a name of its own, which the fixture
// removes before and after.
TEST(Win32Timers, CallbacksRunFromTheMessageLoopUntilStopped) {
    Win32Timers timers;
    int ticks = 0;
    // Declared before the callback, which captures it by reference and reads it on the third tick,
    // long after Start has filled it in.
    TimerId id = 0;
    id = timers.Start(10, [&] {
        if (++ticks == 3) {
            timers.Stop(id); // from inside its own callback
        }
    });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(PumpMessages(3000, [&] { return ticks == 3; }));
    PumpMessages(100);
    EXPECT_EQ(ticks, 3);
}

TEST(Win32Timers, EachTimerReachesItsOwnCallback) {
    Win32Timers first;
    Win32Timers second;
    int a = 0;
    int b = 0;
    TimerId ta = first.Start(10, [&] { ++a; });
    TimerId tb = second.Start(10, [&] { ++b; });
    EXPECT_NE(ta, tb);
    EXPECT_TRUE(PumpMessages(3000, [&] { return a >= 2 && b >= 2; }));
    second.Stop(tb);
    // Read after Stop and before any more pumping, so a later tick of the second timer would show
    // as a difference.
    int bStopped = b;
    PumpMessages(100);
    EXPECT_EQ(b, bStopped);
    EXPECT_GT(a, 2);
}

TEST(Win32Timers, ACallbackThatThrowsLeavesTheTimersRunning) {
    Win32Timers timers;
    int failing = 0;
    int steady = 0;
    timers.Start(10, [&] {
        ++failing;
        throw std::runtime_error("tick failed");
    });
    timers.Start(10, [&] {
        ++steady;
        throw 17; // not only standard exceptions
    });
    // Each callback throws on every tick, so a count of 3 means its timer survived at least two
    // exceptions.
    EXPECT_TRUE(PumpMessages(3000, [&] { return failing >= 3 && steady >= 3; }));
}

TEST(Win32Timers, TimersEndWithTheirOwner) {
    int ticks = 0;
    {
        Win32Timers timers;
        timers.Start(10, [&] { ++ticks; });
    }
    // No messages were pumped inside the block, so a tick counted now could come only from a timer
    // that outlived its owner.
    PumpMessages(100);
    EXPECT_EQ(ticks, 0);
}

class RunKeyTest : public ::testing::Test {
protected:
    // The program opens the Run key but never creates it; a fresh prefix may lack it.
    void SetUp() override {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr,
                                  0, KEY_READ, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        // The value is normally absent, so the result is ignored; this clears one left by a run
        // that was cut short.
        registry.DeleteRunValue(kName);
    }
    void TearDown() override { registry.DeleteRunValue(kName); }

    // The direct registry read in the test repeats this name as a wide literal; the two must stay
    // the same.
    static constexpr const char* kName = "Taryfon Win32 test";
    Win32Registry registry;
};

TEST_F(RunKeyTest, ValueIsWrittenReplacedAndDeleted) {
    // A letter outside CP1250 (the Cyrillic Д) reaches the registry as it is.
    const std::u16string path = u"\"C:\\Program Files\\\u0141\u0105cza \u0414\\taryfon.exe\"";
    EXPECT_FALSE(registry.RunValue(kName).has_value());
    EXPECT_TRUE(registry.SetRunValue(kName, u"C:\\old\\taryfon.exe"));
    EXPECT_TRUE(registry.SetRunValue(kName, path));
    EXPECT_EQ(registry.RunValue(kName), path);

    // Read back without Win32Registry, so that matching mistakes in its reading and writing cannot
    // cancel out.
    wchar_t stored[256] = {};
    // The registry counts bytes, not characters: 512 for these 256.
    DWORD bytes = sizeof(stored);
    DWORD type = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, L"Taryfon Win32 test", nullptr, &type,
                               reinterpret_cast<BYTE*>(stored), &bytes),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(stored, L"\"C:\\Program Files\\\u0141\u0105cza \u0414\\taryfon.exe\"");

    EXPECT_TRUE(registry.DeleteRunValue(kName));
    EXPECT_FALSE(registry.RunValue(kName).has_value());
    EXPECT_FALSE(registry.DeleteRunValue(kName));
}

TEST(Win32Clock, LocalTimeHasTheSystemsFieldsInOrder) {
    Win32Clock clock;
    SYSTEMTIME before{};
    GetLocalTime(&before);
    SystemTime now = clock.LocalTime();
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_EQ(now.month, before.wMonth);
    // SYSTEMTIME keeps the day of the week between month and day, an easy place to mix up fields.
    EXPECT_EQ(now.dayOfWeek, before.wDayOfWeek);
    EXPECT_GE(now.day, 1);
    uint32_t tick = clock.TickCount();
    Sleep(20);
    // Half of the 20 ms sleep is enough to pass, since the system tick count moves in coarse
    // steps.
    EXPECT_GE(clock.TickCount() - tick, 10u);
}

} // namespace
} // namespace taryfon
