// The main window's template (dialog 100) with its menu bar, opened in-process.

#include "core/cp1250.h"
#include "platform/win32/timers.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::ClassOf;
using testing::InitControlsOnce;
using testing::TextOf;
using testing::ThisModule;

// Opens the real IDD_MAIN dialog over fake services and a fake monitor system, then reads it back
// through window calls: classes, styles, texts, places and menu. Most tests share a fixture that
// opens it modeless. The monitor test builds its own, because the settings have to be in place
// before the dialog is made, and the modal test acts from a timer, because RunMainDialog blocks
// until the window closes.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    // Starts at the top of the z-order and goes down, which for a dialog is the order of its
    // template. The comparison of the labels relies on that order.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// The button type is a number in the low bits, so it is masked and compared whole; testing single
// bits would also catch other types such as check boxes.
bool IsGroupBox(HWND window) {
    return ClassOf(window) == L"Button" &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Asked both ways, because either window of the pair may be the up-down. A window of another class
// yields null, which equals no real handle, and is not sent the up-down message.
bool AreBuddies(HWND a, HWND b) {
    auto buddyOf = [](HWND spinner) {
        return ClassOf(spinner) == UPDOWN_CLASSW
                   ? reinterpret_cast<HWND>(SendMessageW(spinner, UDM_GETBUDDY, 0, 0))
                   : nullptr;
    };
    return buddyOf(a) == b || buddyOf(b) == a;
}

// The version that most dialogs here are told they run on. The modal test passes 4.0 instead,
// which brings up the version message.
const WindowsVersion kXp{kPlatformNt, 5, 1, 2600, "Service Pack 2"};

MonitorPlatform Platform(testing::FakeMonitorSystem& system, testing::FakeServices& fakes) {
    return {system.remoteAccess, system.perfStats, system.captions, fakes.timers};
}

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_MAIN, nullptr), nullptr);
        window = dialog.handle();
    }

    // The order of these members matters: they are built from top to bottom, so the program and
    // the dialog receive fakes that already exist, and destroyed in reverse, so the dialog goes
    // first.
    testing::FakeServices fakes;
    testing::FakeMonitorSystem system;
    Program program{fakes.services()};
    MainDialog dialog{program, kXp, Platform(system, fakes)};
    HWND window = nullptr;
};

// The monitor window the main window makes stands where the settings put it: left and top
// each from its own setting.
TEST(MainDialogMonitor, TheMonitorWindowStandsAtTheSettingsLeftAndTop) {
    InitControlsOnce();
    testing::FakeServices fakes;
    testing::FakeMonitorSystem system;
    Program program{fakes.services()};
    // Set before the dialog is built, since the monitor window is already there when
    // CreateModeless returns. The two numbers differ, so exchanged settings would fail.
    program.ledger.settings.monitorWindowLeft = 137;
    program.ledger.settings.monitorWindowTop = 91;
    MainDialog dialog{program, kXp, Platform(system, fakes)};
    ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_MAIN, nullptr), nullptr);
    ASSERT_NE(dialog.monitorWindow(), nullptr);
    RECT frame{};
    GetWindowRect(dialog.monitorWindow()->handle(), &frame);
    EXPECT_EQ(frame.left, 137);
    EXPECT_EQ(frame.top, 91);
}

TEST_F(MainDialogTest, HasEveryControlOfTheWindowWithItsKind) {
    struct Expected {
        int id;
        const wchar_t* className;
    };
    const Expected expected[] = {
        {IDC_MAIN_LIST, WC_LISTVIEWW},           {IDC_MAIN_FROM_DATE, DATETIMEPICK_CLASSW},
        {IDC_MAIN_TO_DATE, DATETIMEPICK_CLASSW}, {IDC_MAIN_MONTH_TEXT, L"Edit"},
        {IDC_MAIN_MONTH_SPIN, UPDOWN_CLASSW},    {IDC_MAIN_USER_TEXT, L"Edit"},
        {IDC_MAIN_USER_SPIN, UPDOWN_CLASSW},     {IDC_MAIN_TOTAL_TIME, L"Static"},
        {IDC_MAIN_TOTAL_COST, L"Static"},        {IDC_MAIN_DETAILS, L"Button"},
        {IDC_MAIN_STAT_SESSION, L"Edit"},        {IDC_MAIN_STAT_TODAY, L"Edit"},
        {IDC_MAIN_STAT_WEEK, L"Edit"},           {IDC_MAIN_STAT_MONTH, L"Edit"},
        {IDC_MAIN_STAT_TOTAL, L"Edit"},          {IDC_MAIN_STAT_MONTH_NAME, L"Static"},
    };
    for (const auto& control : expected) {
        HWND item = GetDlgItem(window, control.id);
        ASSERT_NE(item, nullptr) << control.id;
        // Window class names do not depend on case, so the spelling of the constants need not
        // match what the window reports.
        EXPECT_EQ(_wcsicmp(ClassOf(item).c_str(), control.className), 0) << control.id;
    }
    LONG_PTR listStyle = GetWindowLongPtrW(GetDlgItem(window, IDC_MAIN_LIST), GWL_STYLE);
    // The view is a number in two bits: LVS_LIST is 3 and contains the bit of LVS_REPORT, 1, so
    // the masked value has to be equal and not merely non-zero.
    EXPECT_EQ(listStyle & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(listStyle & LVS_NOSORTHEADER);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(window, IDC_MAIN_FROM_DATE), GWL_STYLE) & DTS_UPDOWN);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(window, IDC_MAIN_STAT_WEEK), GWL_STYLE) & ES_READONLY);
    // The selectors' spinners do not write into their edits.
    EXPECT_FALSE(GetWindowLongPtrW(GetDlgItem(window, IDC_MAIN_MONTH_SPIN), GWL_STYLE) &
                 UDS_SETBUDDYINT);
}

TEST_F(MainDialogTest, ShowsItsPolishTextsIntact) {
    // Its texts come back in CP1250, so an expected text with Polish letters is converted from
    // UTF-8 first; plain ASCII is the same in both.
    Win32Controls controls(window);
    EXPECT_EQ(TextOf(window), L"Taryfon 0.8.6.4 build id 2003.09.26");
    // The resource's sample totals and month are replaced as the window opens.
    EXPECT_EQ(controls.text(IDC_MAIN_TOTAL_TIME), "----");
    EXPECT_EQ(controls.text(IDC_MAIN_TOTAL_COST), Utf8ToCp1250("0,00 zł"));
    EXPECT_EQ(controls.text(IDC_MAIN_STAT_MONTH_NAME), "Marzec");
    EXPECT_EQ(controls.text(IDC_MAIN_DETAILS), Utf8ToCp1250("Szczegóły"));

    std::vector<std::wstring> labels;
    for (HWND child : Children(window)) {
        // Picks the fixed captions: labels that share IDC_STATIC, and group boxes whatever their
        // id. Controls with an id of their own, such as the totals, are checked by id above.
        if (GetDlgCtrlID(child) == IDC_STATIC || IsGroupBox(child)) {
            labels.push_back(TextOf(child));
        }
    }
    const std::vector<std::wstring> expected = {
        L"Od dnia:",
        L"Do dnia:",
        L"Miesi\u0105c:",
        L"U\u017cytkownik:",
        L"Czas na linii",
        L"Koszt \u0142\u0105czny",
        L"Statystyka czasu wszystkich po\u0142\u0105cze\u0144",
        L"Sesja",
        L"Dzisiaj",
        L"W tygodniu",
        L"Razem",
        L"Bud\u017cet"};
    // Compares the whole list, so a missing, added or reordered label fails, as well as a changed
    // letter.
    EXPECT_EQ(labels, expected);
    // No budget is set here: the line says so and shows where the cost will end.
    EXPECT_EQ(controls.text(IDC_MAIN_BUDGET_TEXT), "nie ustawiono");
    // Compares the beginning alone and leaves the estimated amount behind it open.
    EXPECT_TRUE(controls.text(IDC_MAIN_BUDGET_ESTIMATE).starts_with("Prognoza: "));
}

TEST_F(MainDialogTest, ControlsLieInsideTheWindowWithoutOverlapping) {
    RECT client{};
    GetClientRect(window, &client);
    std::vector<std::pair<HWND, RECT>> placed;
    for (HWND child : Children(window)) {
        RECT r{};
        GetWindowRect(child, &r);
        // The screen rectangle is mapped as two corner points, so it can be compared with the
        // client area, which starts at 0,0.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GE(r.left, client.left) << GetDlgCtrlID(child);
        EXPECT_GE(r.top, client.top) << GetDlgCtrlID(child);
        EXPECT_LE(r.right, client.right) << GetDlgCtrlID(child);
        EXPECT_LE(r.bottom, client.bottom) << GetDlgCtrlID(child);
        // A group box frames the controls inside it; the toolbar is no control of the
        // template but a child made at opening, sized by its own pictures.
        if (!IsGroupBox(child) && ClassOf(child) != TOOLBARCLASSNAMEW) {
            placed.emplace_back(child, r);
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        // Starting past i takes a pair once and no control against itself: 4 controls give 6
        // comparisons.
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (AreBuddies(placed[i].first, placed[j].first)) {
                continue; // an up-down sits on its edit's right border by design
            }
            RECT overlap{};
            // Touching edges do not count as an intersection, so neighbours may share a border
            // line.
            EXPECT_FALSE(IntersectRect(&overlap, &placed[i].second, &placed[j].second))
                << "controls " << GetDlgCtrlID(placed[i].first) << " and "
                << GetDlgCtrlID(placed[j].first) << " overlap";
        }
    }
}

TEST_F(MainDialogTest, MenuBarCarriesTheCommands) {
    HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    // Counts the entries of the bar itself; items inside the drop-down menus are not included.
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    struct Item {
        int id;
        const wchar_t* text;
    };
    const Item items[] = {
        {IDM_IMPORT_RPMODEM, L"RpModem 3.xx"},
        {IDM_FIX_WEEKDAYS, L"Popraw dzie\u0144"},
        {IDM_CONVERT_RECORD_FLAGS, L"Konwersja danych"},
        {IDM_COMPARE_TARIFFS, L"Por\u00f3wnaj taryfy\u2026"},
        {IDM_EXIT, L"Zako\u0144cz"},
        {IDM_ABOUT, L"O programie"},
        {IDM_MAIL_BUG_REPORT, L"Informacje o b\u0142\u0119dach..."},
        {IDM_MAIL_SUGGESTIONS, L"Propozycje, sugestie..."},
        {IDM_WHATS_NEW, L"Co nowego"},
        {IDM_IMPORTANT, L"Wa\u017cne"},
    };
    for (const auto& item : items) {
        // Cleared for each item, so a missing one compares as an empty text and not as the one
        // before it. The 64 places include the terminating zero.
        wchar_t text[64] = {};
        // MF_BYCOMMAND searches the submenus too, so an item is found by its id wherever it hangs.
        EXPECT_GT(GetMenuStringW(menu, item.id, text, 64, MF_BYCOMMAND), 0) << item.id;
        EXPECT_STREQ(text, item.text);
    }
}

TEST_F(MainDialogTest, OpensCentredWithTheIdleIcon) {
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
    RECT desktop{};
    RECT r{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &r);
    // The halves are rounded to whole pixels, and an odd difference in size cannot be split
    // evenly, so two pixels are allowed.
    EXPECT_NEAR((r.left + r.right) / 2, (desktop.left + desktop.right) / 2, 2);
    EXPECT_NEAR((r.top + r.bottom) / 2, (desktop.top + desktop.bottom) / 2, 2);
}

TEST(RunMainDialog, RunsModallyUntilClosedAndReturnsZero) {
    InitControlsOnce();
    testing::FakeServices fakes;
    Program program{fakes.services()};
    // The NT 4.0 message is shown while the window opens, owned by it; then the window is
    // closed, which ends the run.
    HWND seen = nullptr;
    // RunMainDialog does not return while the window is open, so the closing has to come from a
    // timer that fires inside its message loop.
    Win32Timers timers;
    TimerId timer = timers.Start(50, [&] {
        // The window is known through the owner of the first message. Until one has been shown the
        // callback just returns and the next tick tries again.
        if (fakes.messages.shown.empty())
            return;
        seen = reinterpret_cast<HWND>(fakes.messages.shown[0].owner);
        EXPECT_TRUE(IsWindow(seen));
        // Posted, so the callback returns and the timer is stopped before the close is handled.
        PostMessageW(seen, WM_CLOSE, 0, 0);
        // Without this, later ticks would find the same first message and post further closes.
        timers.Stop(timer);
    });
    testing::FakeMonitorSystem system;
    INT_PTR result = RunMainDialog(ThisModule(), program, {kPlatformNt, 4, 0, 1381, ""},
                                   Platform(system, fakes));
    EXPECT_EQ(result, 0);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(program.windowsKind, -1);
    // Then the close asks before it ends.
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - Version Check");
    EXPECT_EQ(fakes.messages.shown[1].text, "Czy chcesz zakończyć program");
}

} // namespace
} // namespace taryfon
