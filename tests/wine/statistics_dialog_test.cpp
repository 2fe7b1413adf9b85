// The statistics dialog 110 over the main window's template: hidden at creation, shown
// centred by "Szczegóły" which it greys, hidden again by its buttons, Escape and the close
// box; its bold value font and white fields; the list's totals written into it.

#include "core/cp1250.h"
#include "res/resource.h"
#include "ui/main/connection_list.h"
#include "ui/win32/statistics_dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::PumpMessages;
using testing::ThisModule;

// Follows one statistics dialog through its life and reads back what Windows reports: visibility,
// owner, position, font, colours and texts. SetUp creates the main window first, because the
// dialog needs it as its owner, and then the dialog. The button that opens the statistics sits in
// the main window, so the tests watch both windows together. Closing must leave the dialog's
// window in existence, since it is shown again and its fields are written at any time.
constexpr int kValueFields[] = {1010, 3017, 1012, 1013, 1014, 1015, 3016};

// Adds nothing to Dialog: it supplies the main window's controls without the program's own
// handling of them.
class MainTemplate : public Dialog {};

// Works in screen coordinates, so centres of different windows can be compared. The division drops
// a half: a window from 150 to 651 gives 400, not 400.5.
POINT CentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class StatisticsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        main = mainTemplate.CreateModeless(ThisModule(), IDD_MAIN, nullptr);
        ASSERT_NE(main, nullptr);
        // SWP_NOSIZE makes the two zeros count for nothing; only the position changes.
        SetWindowPos(main, nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ASSERT_TRUE(statistics.Create(ThisModule(), main));
        window = statistics.handle();
    }
    bool DetailsEnabled() const { return IsWindowEnabled(GetDlgItem(main, IDC_MAIN_DETAILS)); }

    // Members are destroyed in reverse order, so the statistics dialog goes before the object
    // whose window owns it.
    MainTemplate mainTemplate;
    StatisticsDialog statistics;
    HWND main = nullptr;
    HWND window = nullptr;
};

TEST_F(StatisticsDialogTest, MadeHiddenOwnedByTheMainWindow) {
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(window, GW_OWNER), main);
    wchar_t caption[128] = {};
    GetWindowTextW(window, caption, 128);
    // wchar_t has 16 bits on Windows, as char16_t has, so the caption can be read as UTF-16 in
    // place.
    EXPECT_EQ(Utf16ToCp1250(reinterpret_cast<const char16_t*>(caption)),
              Utf8ToCp1250("Mini statystyka wg ustawień daty od-do"));
    EXPECT_TRUE(DetailsEnabled());
    for (int id : kValueFields) {
        wchar_t text[16] = {};
        GetDlgItemTextW(window, id, text, 16);
        // Until totals are written, each value field holds one space rather than an empty text.
        EXPECT_STREQ(text, L" ") << id;
    }
}

TEST_F(StatisticsDialogTest, ShownCentredOverTheMainWindowWithSzczegolyGreyed) {
    statistics.ShowCentredOverMainWindow();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(DetailsEnabled());
    const POINT over = CentreOf(main);
    const POINT shown = CentreOf(window);
    // One pixel of slack covers the halves lost in CentreOf and in placing the dialog.
    EXPECT_NEAR(shown.x, over.x, 1);
    EXPECT_NEAR(shown.y, over.y, 1);
}

TEST_F(StatisticsDialogTest, EachWayOfClosingHidesItAndEnablesSzczegolyAgain) {
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
    };
    const Way ways[] = {
        {"OK at the right",
         [](HWND dialog) { SendMessageW(GetDlgItem(dialog, IDC_STATS_OK), BM_CLICK, 0, 0); }},
        {"OK at the left",
         [](HWND dialog) { SendMessageW(GetDlgItem(dialog, IDC_STATS_OK_LEFT), BM_CLICK, 0, 0); }},
        {"Escape",
         [](HWND dialog) {
             HWND focus = GetDlgItem(dialog, IDC_STATS_OK);
             // Posted, not sent: a dialog's keyboard handling sits in the message loop, and a sent
             // message would go straight to the button. The last argument means one press of scan
             // code 1, Escape; the release below adds the two top bits for "was down" and "going
             // up".
             PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
             PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
         }},
        {"close box", [](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        statistics.ShowCentredOverMainWindow();
        ASSERT_TRUE(IsWindowVisible(window));
        way.close(window);
        // The sent messages are finished by now, but the posted Escape takes effect only when
        // pumped.
        EXPECT_TRUE(PumpMessages(2000, [&] { return !IsWindowVisible(window); }));
        // Hidden, not destroyed: the next pass shows the same window through the same handle.
        EXPECT_TRUE(IsWindow(window));
        EXPECT_TRUE(DetailsEnabled());
    }
}

TEST_F(StatisticsDialogTest, TheValueFieldsShareOneBoldFontOnWhite) {
    ASSERT_NE(statistics.valueFont(), nullptr);
    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(statistics.valueFont(), sizeof(font), &font));
    // 8 points: 11 pixels at 96 dots per inch, 16 at 144, 21 at 192.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(font.lfHeight, -MulDiv(8, dpi, 72));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");

    HDC dc = CreateCompatibleDC(nullptr);
    for (int id : kValueFields) {
        SCOPED_TRACE(id);
        HWND field = GetDlgItem(window, id);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)),
                  statistics.valueFont());
        // An unlikely colour, set afresh for each field, so that white afterwards can come only
        // from the dialog's answer.
        SetBkColor(dc, RGB(1, 2, 3));
        // Asks as a static control asks its parent before painting: the answer is a brush, and the
        // text background is set in the DC.
        auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(field)));
        EXPECT_EQ(brush, GetSysColorBrush(COLOR_WINDOW));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    }
    // A label keeps the dialog's colours.
    HWND label = nullptr;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[32] = {};
        GetWindowTextW(child, text, 32);
        // rfind with position 0 matches only at the start, so this finds the label whose first
        // line is "Liczba".
        if (std::wstring(text).rfind(L"Liczba\n", 0) == 0) {
            label = child;
            break;
        }
    }
    ASSERT_NE(label, nullptr);
    // The DC still holds the white set for the last value field, which would fail the check below
    // if the label's handling left it alone.
    SetBkColor(dc, RGB(1, 2, 3));
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    EXPECT_NE(brush, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_NE(GetBkColor(dc), RGB(255, 255, 255));
    DeleteDC(dc);
}

TEST_F(StatisticsDialogTest, TheListsTotalsLandInItsFieldsShownOrNot) {
    const ListTotals totals{"12", "01:02:03", "1,5 MB", "300 kB", "33600", "40", "12,34 zł"};
    Win32Controls fields = statistics.controls();
    ShowStatisticsTotals(totals, fields);
    EXPECT_EQ(fields.text(IDC_STATS_COUNT), "12");
    EXPECT_EQ(fields.text(IDC_STATS_TIME), "01:02:03");
    EXPECT_EQ(fields.text(IDC_STATS_COST), "12,34 zł");
    statistics.ShowCentredOverMainWindow();
    // The second write goes to the visible dialog through the same fields object; the first went
    // in while it was hidden.
    ShowStatisticsTotals({"13", "", "", "", "", "", ""}, fields);
    EXPECT_EQ(fields.text(IDC_STATS_COUNT), "13");
}

} // namespace
} // namespace taryfon
