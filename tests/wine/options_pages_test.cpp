// The List, AntyDialer, AutoStart and Columns pages from their templates, with their logic
// on the real controls.

#include "core/cp1250.h"
#include "options_page_dialog.h"
#include "res/resource.h"
#include "ui/options/options_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace taryfon {
namespace {

using testing::ClassOf;
using testing::OptionsPageDialog;
using testing::TextOf;

LONG Style(HWND dialog, int id) {
    return GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE);
}

// Asks for the buddy after checking the class, because UDM_GETBUDDY lies in the range of message
// numbers that each window class defines for itself; another control could take it for something
// else. For a window that is not an up-down the answer is null.
HWND BuddyOf(HWND spinner) {
    return ClassOf(spinner) == UPDOWN_CLASSW
               ? reinterpret_cast<HWND>(SendMessageW(spinner, UDM_GETBUDDY, 0, 0))
               : nullptr;
}

struct PageTemplate {
    const char* name;
    int templateId;
    testing::PageMaker make;
    // Every control the page's logic addresses, with its window class.
    std::vector<std::pair<int, const wchar_t*>> controls;
};

// The table is built on the first call and shared afterwards. A control that a page's logic starts
// to use needs a row here, or its absence from the template goes unnoticed by the test that walks
// this table.
const std::vector<PageTemplate>& Templates() {
    static const std::vector<PageTemplate> templates{
        {"List",
         IDD_PAGE_LIST,
         &MakeListPage,
         {{IDC_LISTP_USERS, L"ListBox"},
          {IDC_LISTP_USER_ID, L"Edit"},
          {IDC_LISTP_USER_ID_SPIN, UPDOWN_CLASSW},
          {IDC_LISTP_USER_NAME, L"Edit"},
          {IDC_LISTP_ADD_USER, L"Button"},
          {IDC_LISTP_DELETE_USER, L"Button"},
          {IDC_LISTP_AUTO_DETECT_USER, L"Button"},
          {IDC_LISTP_LIST_ALL_USERS, L"Button"},
          {IDC_LISTP_RECALC_ON_MONTH, L"Button"},
          {IDC_LISTP_RECALC_ON_USER, L"Button"},
          {IDC_LISTP_SHOW_GRID, L"Button"},
          {IDC_LISTP_CUSTOM_MONTH_START, L"Button"},
          {IDC_LISTP_MONTH_START_DAY, L"Edit"},
          {IDC_LISTP_MONTH_START_DAY_SPIN, UPDOWN_CLASSW},
          {IDC_LISTP_EDIT_ALL_DATA, L"Button"},
          {IDC_PAGE_CANCEL, L"Button"},
          {IDC_PAGE_OK, L"Button"}}},
        {"AntyDialer",
         IDD_PAGE_ANTYDIALER,
         &MakeAntyDialerPage,
         {{IDC_ANTY_TWO_CONNECTION_ALERT, L"Button"},
          {IDC_PAGE_CANCEL, L"Button"},
          {IDC_PAGE_OK, L"Button"}}},
        {"AutoStart",
         IDD_PAGE_AUTOSTART,
         &MakeAutoStartPage,
         {{IDC_AUTO_PATH, L"Edit"},
          {IDC_AUTO_CHOOSE, L"Button"},
          {IDC_AUTO_TITLE, L"Edit"},
          {IDC_AUTO_DONT_RUN, L"Button"},
          {IDC_AUTO_RUN_AT_START, L"Button"},
          {IDC_AUTO_RUN_AFTER_CONNECT, L"Button"},
          {IDC_AUTO_ENTRY_1, L"Button"},
          {IDC_AUTO_ENTRY_2, L"Button"},
          {IDC_AUTO_ENTRY_3, L"Button"},
          {IDC_AUTO_ENTRY_4, L"Button"},
          {IDC_AUTO_ENTRY_5, L"Button"},
          {IDC_AUTO_ENTRY_6, L"Button"},
          {IDC_PAGE_CANCEL, L"Button"},
          {IDC_PAGE_OK, L"Button"}}},
        {"Columns",
         IDD_PAGE_COLUMNS,
         &MakeColumnsPage,
         {{IDC_COL_SHOW_END_TIME, L"Button"},
          {IDC_COL_SHOW_DAY_NAME, L"Button"},
          {IDC_COL_SHOW_AUTH_TIME, L"Button"},
          {IDC_COL_SHOW_COST1, L"Button"},
          {IDC_COL_SHOW_COST2, L"Button"},
          {IDC_COL_HIDE_SPEED, L"Button"},
          {IDC_COL_HIDE_TRANSFER, L"Button"},
          {IDC_COL_HIDE_COST, L"Button"},
          {IDC_COL_HIDE_UNITS, L"Button"},
          {IDC_COL_HIDE_ID, L"Button"},
          {IDC_PAGE_CANCEL, L"Button"},
          {IDC_PAGE_OK, L"Button"}}},
        {"Budget",
         IDD_PAGE_BUDGET,
         &MakeBudgetPage,
         {{IDC_BUD_MONEY, L"Edit"},
          {IDC_BUD_TIME, L"Edit"},
          {IDC_BUD_DATA, L"Edit"},
          {IDC_BUD_THRESHOLDS, L"Edit"},
          {IDC_BUD_HANG_UP, L"Button"},
          {IDC_PAGE_CANCEL, L"Button"},
          {IDC_PAGE_OK, L"Button"}}},
    };
    return templates;
}

TEST(OptionsPageTemplates, HoldEveryControlTheirLogicUses) {
    for (const PageTemplate& page : Templates()) {
        SCOPED_TRACE(page.name);
        SettingsBlock image;
        OptionsPageDialog dialog(image, page.make);
        ASSERT_TRUE(dialog.Create(page.templateId));
        EXPECT_TRUE(GetWindowLongW(dialog.handle(), GWL_STYLE) & WS_CHILD);
        // The page size is given in dialog units, which MapDialogRect turns into pixels according
        // to the dialog's own font, so no pixel size can be written down here.
        RECT units{0, 0, 196, 184};
        MapDialogRect(dialog.handle(), &units);
        RECT client{};
        SetWindowPos(dialog.handle(), nullptr, 0, 0, units.right, units.bottom,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(dialog.handle(), &client);
        // The client area being as wide as the window set just above means that the page has no
        // border taking width from its controls.
        EXPECT_EQ(client.right, units.right);
        for (const auto& [id, className] : page.controls) {
            HWND control = GetDlgItem(dialog.handle(), id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), className), 0) << id;
        }
        // The mask keeps the button's type and drops the other style bits, so that the type can be
        // compared exactly.
        EXPECT_EQ(Style(dialog.handle(), IDC_PAGE_OK) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        EXPECT_EQ(TextOf(GetDlgItem(dialog.handle(), IDC_PAGE_CANCEL)), L"Anuluj");
    }
}

TEST(OptionsPageTemplates, UpDownsSitOnTheirEditsAndOnlyTheDaysWritesItsOwn) {
    SettingsBlock image;
    OptionsPageDialog dialog(image, &MakeListPage);
    ASSERT_TRUE(dialog.Create(IDD_PAGE_LIST));
    HWND window = dialog.handle();
    EXPECT_EQ(BuddyOf(GetDlgItem(window, IDC_LISTP_USER_ID_SPIN)),
              GetDlgItem(window, IDC_LISTP_USER_ID));
    EXPECT_EQ(BuddyOf(GetDlgItem(window, IDC_LISTP_MONTH_START_DAY_SPIN)),
              GetDlgItem(window, IDC_LISTP_MONTH_START_DAY));
    // With UDS_SETBUDDYINT an up-down writes its position into its edit as a number. The user id
    // is shown as a letter, so there the page does the writing; the day is a number, which the
    // control can write by itself, without a thousands separator.
    EXPECT_FALSE(Style(window, IDC_LISTP_USER_ID_SPIN) & UDS_SETBUDDYINT);
    EXPECT_TRUE(Style(window, IDC_LISTP_MONTH_START_DAY_SPIN) & UDS_SETBUDDYINT);
    EXPECT_TRUE(Style(window, IDC_LISTP_MONTH_START_DAY_SPIN) & UDS_NOTHOUSANDS);
    EXPECT_TRUE(Style(window, IDC_LISTP_MONTH_START_DAY) & ES_NUMBER);
    // A list box without LBS_NOTIFY does not tell its parent about selection changes, and the page
    // would not learn which user was picked.
    EXPECT_TRUE(Style(window, IDC_LISTP_USERS) & LBS_NOTIFY);
}

// Users are numbered from one and shown as letters: 1 becomes A and 2 becomes B. The test starts
// with user 1 as the current one, steps to user 2 with the keyboard, and reads everything back
// through a second Win32Controls on the same dialog.
TEST(OptionsListPage, ShowsTheUsersAndStepsTheIdOnTheRealControls) {
    SettingsBlock image;
    SetFieldText(image.user(1).name, "root");
    SetFieldText(image.user(2).name, Utf8ToCp1250("Łucja"));
    image.monthStartDay = 12;
    OptionsPageDialog dialog(image, &MakeListPage, 1, "root");
    ASSERT_TRUE(dialog.Create(IDD_PAGE_LIST));
    Win32Controls controls(dialog.handle());
    EXPECT_EQ(controls.lines(IDC_LISTP_USERS),
              (std::vector<std::string>{"[A] root", Utf8ToCp1250("[B] Łucja")}));
    EXPECT_EQ(controls.text(IDC_LISTP_USER_ID), "A");
    EXPECT_EQ(controls.text(IDC_LISTP_MONTH_START_DAY), "12");
    // The stored day is displayed even though its field is disabled.
    EXPECT_FALSE(controls.enabled(IDC_LISTP_MONTH_START_DAY));
    EXPECT_EQ(SendDlgItemMessageW(dialog.handle(), IDC_LISTP_USER_NAME, EM_GETLIMITTEXT, 0, 0), 30);

    // The arrow key on the Id field steps the up-down, which leaves the letter to the page.
    SendDlgItemMessageW(dialog.handle(), IDC_LISTP_USER_ID, WM_KEYDOWN, VK_UP, 0);
    SendDlgItemMessageW(dialog.handle(), IDC_LISTP_USER_ID, WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(controls.text(IDC_LISTP_USER_ID), "B");
    EXPECT_EQ(controls.text(IDC_LISTP_USER_NAME), Utf8ToCp1250("Łucja"));
    EXPECT_EQ(controls.spinnerPosition(IDC_LISTP_USER_ID_SPIN), 2);

    // Changing the text notifies the page, which corrects the field at once: 31 is brought down to
    // 28, the last day that all months have.
    controls.setText(IDC_LISTP_MONTH_START_DAY, "31");
    EXPECT_EQ(controls.text(IDC_LISTP_MONTH_START_DAY), "28");
}

// The entry at index i of the settings belongs to radio button i + 1, so the title stored at index
// 1 appears on the second button. It also passes from code page 1250 to the window's UTF-16 on the
// way.
TEST(OptionsAutoStartPage, RadioButtonsTakeTheTitles) {
    SettingsBlock image;
    SetFieldText(image.autoStartEntries[1].title, Utf8ToCp1250("Poczta łódź"));
    SetFieldText(image.autoStartEntries[3].title, "");
    OptionsPageDialog dialog(image, &MakeAutoStartPage);
    ASSERT_TRUE(dialog.Create(IDD_PAGE_AUTOSTART));
    HWND window = dialog.handle();
    const std::vector<std::wstring> expected{L"AutoStart", L"Poczta \u0142\u00f3d\u017a",
                                             L"AutoStart", L"AutoStart 4",
                                             L"AutoStart", L"AutoStart"};
    // Relies on the six entry ids being consecutive numbers.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TextOf(GetDlgItem(window, IDC_AUTO_ENTRY_1 + i)), expected[i]) << i;
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_AUTO_ENTRY_1), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(window, IDC_AUTO_TITLE, EM_GETLIMITTEXT, 0, 0), 12);

    // Selecting the third button makes its entry the one being edited. The title typed next must
    // therefore appear on that button at once, and the first button must lose its mark.
    SendDlgItemMessageW(window, IDC_AUTO_ENTRY_3, BM_CLICK, 0, 0);
    SetDlgItemTextW(window, IDC_AUTO_TITLE, L"Gra");
    EXPECT_EQ(TextOf(GetDlgItem(window, IDC_AUTO_ENTRY_3)), L"Gra");
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_AUTO_ENTRY_1), BST_UNCHECKED);
    SendDlgItemMessageW(window, IDC_AUTO_RUN_AFTER_CONNECT, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_AUTO_DONT_RUN), BST_UNCHECKED);
    // Stored into a fresh block, so the values checked below come from the page and not from the
    // block it was loaded from. The third entry is at index 2 and carries both the new title and
    // the changed run choice.
    SettingsBlock target;
    dialog.page().Store(target);
    EXPECT_EQ(FieldText(target.autoStartEntries[2].title), "Gra");
    EXPECT_EQ(target.autoStartEntries[2].runAfterConnect, 1u);
    EXPECT_EQ(target.autoStartEntries[2].dontRun, 0u);
}

} // namespace
} // namespace taryfon
