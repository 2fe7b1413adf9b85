// The charges page 107 and the packages page 112 from their templates, as children of a
// plain window: every id their rules use is there, the template's starting states, and a
// few rules driven through the real controls.

#include "core/cp1250.h"
#include "options_page_dialog.h"
#include "res/resource.h"
#include "ui/options/options_pages.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::OptionsPageDialog;

// Opens an options page in a host window over a block of settings, works its controls with window
// messages and checks what they show. The helpers reach a control by its id and return once the
// message is handled, so a check can follow at once. A starting value is set in the block before
// the host is made from it. At the end each test stores the page into a copy of the block, which
// shows how typed text and chosen buttons become values.
class TariffPageTest : public ::testing::Test {
protected:
    // Gives null when the page cannot be made, so that a test's ASSERT_NE ends it before messages
    // go to no window.
    HWND Create(OptionsPageDialog& host, int templateId) {
        return host.Create(templateId, true) ? host.handle() : nullptr;
    }
    // Code page 1250 lets the result be compared with narrow literals. A missing control leaves
    // the zeroed buffer as it is, so it reads as an empty text.
    static std::string Text(HWND page, int id) {
        wchar_t text[128] = {};
        GetDlgItemTextW(page, id, text, 128);
        return Utf16ToCp1250(reinterpret_cast<const char16_t*>(text));
    }
    // False for a missing control too, so a check for a disabled one needs its presence checked
    // first.
    static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)); }
    static LRESULT Send(HWND page, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendDlgItemMessageW(page, id, message, wParam, lParam);
    }

    SettingsBlock image;
};

TEST_F(TariffPageTest, TheChargesTemplateHoldsItsControlsAndLoads) {
    // Differs from the 29 shown at first, so the switch to the weekend rate can be seen.
    image.weekendUnitPrice = 44;
    OptionsPageDialog host(image, MakeChargesPage);
    HWND page = Create(host, IDD_PAGE_CHARGES);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(GetWindowLongW(page, GWL_STYLE) & WS_CHILD);
    for (int id : {IDC_CHG_UNIT_PRICE_SPIN, IDC_CHG_UNIT_SECONDS_SPIN, IDC_CHG_VAT_SPIN,
                   IDC_CHG_UNIT_PRICE, IDC_CHG_UNIT_SECONDS, IDC_CHG_VAT, IDC_CHG_DAILY_CHANGES,
                   IDC_CHG_PEAK_HOURS, IDC_CHG_WEEKLY_CHANGES, IDC_CHG_OTHER_HOURS,
                   IDC_CHG_WEEKDAYS, IDC_CHG_WEEKEND, IDC_CHG_FLAT_RATE_ONLY, IDC_CHG_PEAK_START,
                   IDC_CHG_PEAK_END, IDC_CHG_HOLIDAYS, IDC_PAGE_OK, IDC_PAGE_CANCEL})
        EXPECT_NE(GetDlgItem(page, id), nullptr) << id;

    EXPECT_EQ(Text(page, IDC_CHG_UNIT_PRICE), "29");
    EXPECT_EQ(Text(page, IDC_CHG_UNIT_SECONDS), "180");
    EXPECT_EQ(Text(page, IDC_CHG_VAT), "7");
    EXPECT_EQ(Text(page, IDC_CHG_PEAK_START), "08:00");
    // Five characters hold a time such as 08:00.
    EXPECT_EQ(Send(page, IDC_CHG_PEAK_END, EM_GETLIMITTEXT), 5);
    int low = 0, high = 0;
    Send(page, IDC_CHG_UNIT_SECONDS_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
         reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1800);
    EXPECT_EQ(reinterpret_cast<HWND>(Send(page, IDC_CHG_UNIT_PRICE_SPIN, UDM_GETBUDDY)),
              GetDlgItem(page, IDC_CHG_UNIT_PRICE));
    // The count takes in heading rows such as the first one, read below.
    EXPECT_EQ(Send(page, IDC_CHG_HOLIDAYS, LB_GETCOUNT), 18);
    wchar_t first[64] = {};
    Send(page, IDC_CHG_HOLIDAYS, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::wstring(first), L"------ \u015bwi\u0119ta sta\u0142e ------");

    // The weekend radio, clicked as the user does, shows the weekend rate.
    Send(page, IDC_CHG_WEEKEND, BM_CLICK);
    EXPECT_EQ(Send(page, IDC_CHG_WEEKDAYS, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Text(page, IDC_CHG_UNIT_PRICE), "44");
    EXPECT_FALSE(Enabled(page, IDC_CHG_DAILY_CHANGES));
    // The hours radios are a group of their own.
    EXPECT_EQ(Send(page, IDC_CHG_PEAK_HOURS, BM_GETCHECK), BST_CHECKED);

    // Setting the text makes the edit notify the page, which brings 150 down to 100 before the
    // call returns.
    SetDlgItemTextW(page, IDC_CHG_UNIT_PRICE, L"150");
    EXPECT_EQ(Text(page, IDC_CHG_UNIT_PRICE), "100");
    SettingsBlock stored = image;
    // The weekend is still chosen, so the price in the shared field goes to the weekend rate.
    host.page().Store(stored);
    EXPECT_EQ(stored.weekendUnitPrice, 100u);
    EXPECT_EQ(stored.weekendSelected, 1u);
    EXPECT_TRUE(host.messages.shown.empty());
}

TEST_F(TariffPageTest, ThePackagesTemplateStartsDisabledAndFiltersItsPrices) {
    OptionsPageDialog host(image, MakePackagesPage);
    HWND page = Create(host, IDD_PAGE_PACKAGES);
    ASSERT_NE(page, nullptr);
    for (int id : {IDC_PKG_HOURLY, IDC_PKG_ZONE, IDC_PKG_GPRS, IDC_PKG_ZONE_INSIDE,
                   IDC_PKG_ZONE_OUTSIDE, IDC_PAGE_OK, IDC_PAGE_CANCEL})
        EXPECT_NE(GetDlgItem(page, id), nullptr) << id;
    for (int id : {IDC_PKG_HOURLY_HOURS, IDC_PKG_INCLUDE_NEGOTIATION, IDC_PKG_ZONE_START,
                   IDC_PKG_ZONE_END, IDC_PKG_GPRS_BLOCK_KB, IDC_PKG_SENT_LABEL,
                   IDC_PKG_GPRS_PRICE_RECEIVED, IDC_PKG_PRICE, IDC_PKG_VAT}) {
        ASSERT_NE(GetDlgItem(page, id), nullptr) << id;
        EXPECT_FALSE(Enabled(page, id)) << id;
    }
    EXPECT_TRUE(Enabled(page, IDC_PKG_ZONE_INSIDE));
    EXPECT_FALSE(Enabled(page, IDC_PKG_ZONE_OUTSIDE));
    EXPECT_EQ(Send(page, IDC_PKG_PRICE, EM_GETLIMITTEXT), 6);
    EXPECT_EQ(Send(page, IDC_PKG_GPRS_BLOCK_KB, EM_GETLIMITTEXT), 3);

    Send(page, IDC_PKG_GPRS, BM_CLICK);
    EXPECT_EQ(Text(page, IDC_PKG_PRICE), "0.49");
    EXPECT_EQ(Text(page, IDC_PKG_GPRS_PRICE_RECEIVED), "0.49");
    EXPECT_EQ(Text(page, IDC_PKG_GPRS_BLOCK_KB), "100");
    EXPECT_TRUE(Enabled(page, IDC_PKG_SENT_LABEL));
    EXPECT_FALSE(Enabled(page, IDC_PKG_HOURLY_HOURS));

    // Keys as the keyboard sends them: a letter is dropped, a digit and a comma go in.
    HWND price = GetDlgItem(page, IDC_PKG_PRICE);
    // Without this the typed keys would join the 0.49 already there.
    SetWindowTextW(price, L"");
    for (wchar_t key : std::wstring(L"3a,5"))
        SendMessageW(price, WM_CHAR, key, 0);
    EXPECT_EQ(Text(page, IDC_PKG_PRICE), "3,5");
    // Backspace comes as a WM_CHAR too, so the filter on keys has to let it through.
    SendMessageW(price, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(Text(page, IDC_PKG_PRICE), "3,");
    SettingsBlock stored = image;
    host.page().Store(stored);
    EXPECT_EQ(stored.gprs, 1u);
    // The unfinished "3," is read as 3.0, and the price field stands for the price of sent data
    // while GPRS is chosen.
    EXPECT_EQ(stored.gprsPriceSent, 3.0);
}

} // namespace
} // namespace taryfon
