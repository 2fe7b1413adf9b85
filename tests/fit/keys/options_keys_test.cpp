// The options window by the keyboard, in-process: Tab and Shift+Tab round the tree and the
// shown page, Ctrl+Tab and Ctrl+PgDn/PgUp turn the pages, Escape is "Anuluj", Enter in a
// field does nothing, and the focus survives the window's deactivation. The keys are posted
// and taken from the queue by the message loop, so they pass the thread's key hook as the
// user's do. These tests run alone: a window another test opens on the same display takes
// the activation, and with it the focus, between two keys.

#include "options_window_rig.h"
#include "res/resource.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::PumpMessages;
using testing::TextOf;
using testing::ThisModule;

using OptionsWindowTest = testing::OptionsWindowRig;

// The keys as the user presses them: posted to the focused control and taken from the queue
// by the message loop, with Ctrl and Shift held in the thread's key state meanwhile.
void Press(WPARAM key, std::initializer_list<int> held = {}) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    for (int modifier : held)
        state[modifier] = 0x80;
    SetKeyboardState(state);
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    PumpMessages(50);
    for (int modifier : held)
        state[modifier] = 0;
    SetKeyboardState(state);
}

int FocusId() {
    return GetDlgCtrlID(GetFocus());
}

TEST_F(OptionsWindowTest, TabRoundsTheTreeAndTheShownPageInTheTemplatesOrder) {
    HWND options = Open();
    HWND tree = GetDlgItem(options, IDC_OPTIONS_TREE);
    EXPECT_EQ(GetFocus(), tree);
    // The General page's stops; the up-downs, labels and group boxes are none.
    const int general[] = {IDC_GEN_NEGOTIATION,
                           IDC_GEN_SUBTRACT_ADJUST,
                           IDC_GEN_DURATION_ADJUST,
                           IDC_GEN_HANGUP_LEAD,
                           IDC_GEN_NO_EXIT_CONFIRMATION,
                           IDC_GEN_CLOSE_TO_TRAY,
                           IDC_GEN_RUN_AT_WINDOWS_START,
                           IDC_GEN_OPEN_MONITOR,
                           IDC_GEN_HIDE_LIST_AT_START,
                           IDC_PAGE_CANCEL,
                           IDC_PAGE_OK};
    for (int id : general) {
        Press(VK_TAB);
        EXPECT_EQ(FocusId(), id);
        EXPECT_EQ(GetParent(GetFocus()), Page(options, 104)) << id;
    }
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), tree);
    for (int index = static_cast<int>(std::size(general)) - 1; index >= 0; --index) {
        Press(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(FocusId(), general[index]);
    }
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), tree);

    // A field reached by the key has its text selected, as in a dialog.
    Press(VK_TAB);
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, TextOf(GetFocus()).size());
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ClosesSoon());
}

TEST_F(OptionsWindowTest, CtrlTabAndCtrlPageKeysTurnThePagesAndTheTreeFollows) {
    HWND options = Open();
    HWND tree = GetDlgItem(options, IDC_OPTIONS_TREE);
    auto selected = [tree] {
        const auto item = TreeView_GetSelection(tree);
        int index = 0;
        for (HTREEITEM at = TreeView_GetRoot(tree); at && at != item;
             at = TreeView_GetNextSibling(tree, at))
            ++index;
        return index;
    };
    const struct {
        WPARAM key;
        std::initializer_list<int> held;
        int page;
        const wchar_t* caption;
    } turns[] = {
        {VK_TAB, {VK_CONTROL}, 1, L"Opcje/Monitor"},
        {VK_NEXT, {VK_CONTROL}, 2, L"Opcje/Lista"},
        {VK_TAB, {VK_CONTROL, VK_SHIFT}, 1, L"Opcje/Monitor"},
        {VK_PRIOR, {VK_CONTROL}, 0, L"Opcje/Og\u00f3lne"},
        // Round past either end.
        {VK_PRIOR, {VK_CONTROL}, 8, L"Opcje/Bud\u017cet"},
        {VK_TAB, {VK_CONTROL}, 0, L"Opcje/Og\u00f3lne"},
    };
    for (const auto& turn : turns) {
        Press(turn.key, turn.held);
        EXPECT_EQ(selected(), turn.page) << turn.caption;
        EXPECT_EQ(TextOf(options), turn.caption);
        // From the tree, the focus stays there.
        EXPECT_EQ(GetFocus(), tree) << turn.caption;
    }
    EXPECT_TRUE(IsWindowVisible(Page(options, 104)));

    // From inside a page the focus goes to the first stop of the page that comes.
    Press(VK_TAB);
    ASSERT_EQ(FocusId(), IDC_GEN_NEGOTIATION);
    Press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(TextOf(options), L"Opcje/Monitor");
    EXPECT_FALSE(IsWindowVisible(Page(options, 104)));
    EXPECT_EQ(FocusId(), IDC_MONP_OPTIMAL_SIGNAL);
    EXPECT_EQ(GetParent(GetFocus()), Page(options, 105));
    // A PgDn without Ctrl is the control's own.
    Press(VK_NEXT);
    EXPECT_EQ(TextOf(options), L"Opcje/Monitor");
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ClosesSoon());
}

TEST_F(OptionsWindowTest, EscapeIsAnulujAndEnterInAFieldNeitherSavesNorCloses) {
    HWND options = Open();
    Type(Page(options, 104), IDC_GEN_NEGOTIATION, L"45");
    Press(VK_TAB);
    ASSERT_EQ(FocusId(), IDC_GEN_NEGOTIATION);
    Press(VK_RETURN);
    PumpMessages(100);
    EXPECT_EQ(FindOptionsWindow(main), options);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    const SettingsBlock before = program.ledger.settings;
    Press(VK_ESCAPE);
    EXPECT_TRUE(ClosesSoon());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(program.ledger.settings == before);

    // Escape on the tree as well.
    options = Open();
    ASSERT_EQ(GetFocus(), GetDlgItem(options, IDC_OPTIONS_TREE));
    Press(VK_ESCAPE);
    EXPECT_TRUE(ClosesSoon());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(OptionsWindowTest, TheFocusComesBackWhereItWasWhenTheWindowIsActiveAgain) {
    HWND options = Open();
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(FocusId(), IDC_GEN_SUBTRACT_ADJUST);
    SendMessageW(options, WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(options);
    EXPECT_EQ(FocusId(), IDC_GEN_SUBTRACT_ADJUST);
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ClosesSoon());
}

} // namespace
} // namespace taryfon
