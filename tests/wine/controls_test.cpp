// The Win32 controls on the small test dialog: the controls contract shared with the
// in-memory controls, and what the controls read and write as the raw control messages see it.

#include "core/cp1250.h"
#include "support/controls_contract.h"
#include "support/test_dialog.h"
#include "ui/win32/dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace taryfon {
namespace {

using testing::ControlsContract;
using testing::InitControlsOnce;
using testing::ThisModule;

// The test dialog, keeping what its controls tell it.
class NotedDialog : public Dialog {
public:
    // Each entry pairs a control's id with its text at the moment of the change, in order of
    // arrival, so intermediate texts are kept too.
    testing::Changes changes;
    std::vector<std::pair<int, int>> commands; // (id, notification code)
    int scrolls = 0;

protected:
    bool OnCommand(int id, int code, HWND) override {
        commands.emplace_back(id, code);
        // An edit control sends EN_CHANGE after its text has changed, so the text read here is
        // already the new one.
        if (code == EN_CHANGE) {
            changes.emplace_back(id, controls().text(id));
        }
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        // The comparison adds 1 for WM_VSCROLL and 0 for any other message.
        scrolls += message == WM_VSCROLL;
        return false;
    }
};

// Lets the shared contract tests run on real windows. Actions go through Win32Controls, and the
// dialog notes the notifications they cause. Visibility and text limit are asked of the window
// itself, so a wrapper that merely remembered its settings would not pass.
class Win32ControlsUnderTest : public testing::ControlsUnderTest {
public:
    Win32ControlsUnderTest() {
        // The template uses common controls, whose window classes must be registered first, or the
        // dialog could not be created.
        InitControlsOnce();
        dialog_.CreateModeless(ThisModule(), IDD_TEST, nullptr);
        controls_ = std::make_unique<Win32Controls>(dialog_.handle());
    }
    // A constructor cannot return a failure, so the factory below asks here whether the window
    // exists.
    bool created() const { return dialog_.handle() != nullptr; }

    Controls& controls() override { return *controls_; }
    testing::Changes changes() override { return dialog_.changes; }
    void clearChanges() override { dialog_.changes.clear(); }
    int scrolls() override { return dialog_.scrolls; }
    bool visible(int id) override {
        // Reads the control's own style bit. IsWindowVisible would also need the dialog itself to
        // be visible, and would report false for each control of a hidden one.
        return GetWindowLongW(GetDlgItem(dialog_.handle(), id), GWL_STYLE) & WS_VISIBLE;
    }
    int textLimit(int id) override {
        return static_cast<int>(SendDlgItemMessageW(dialog_.handle(), id, EM_GETLIMITTEXT, 0, 0));
    }

private:
    // Declared before the controls that work on its window, so it is destroyed after them.
    NotedDialog dialog_;
    std::unique_ptr<Win32Controls> controls_;
};

// Returns null when the dialog could not be created, so that the contract tests get no subject
// without a window.
std::unique_ptr<testing::ControlsUnderTest> MakeWin32Controls() {
    auto subject = std::make_unique<Win32ControlsUnderTest>();
    if (!subject->created()) {
        return nullptr;
    }
    return subject;
}

INSTANTIATE_TEST_SUITE_P(Win32, ControlsContract,
                         ::testing::Values(testing::ControlsKind{"win32", &MakeWin32Controls}));

// These tests set a value through Win32Controls and read it with raw messages, or the reverse. An
// error made equally in both directions of the wrapper would cancel out if the wrapper were used
// for both.
class TestDialogControls : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_TEST, nullptr), nullptr);
        window = dialog.handle();
    }

    HWND Item(int id) { return GetDlgItem(window, id); }
    // Reads the wide text directly, without the conversion to CP1250. Text beyond 255 characters
    // would be cut.
    std::wstring WindowTextOf(int id) {
        wchar_t buffer[256] = {};
        GetWindowTextW(Item(id), buffer, 256);
        return buffer;
    }

    NotedDialog dialog;
    HWND window = nullptr;
};

TEST_F(TestDialogControls, TextsCrossBetweenCp1250AndTheWideControlsIntact) {
    Win32Controls controls(window);
    // The controls take and return CP1250 bytes while the literals here are UTF-8, hence the
    // conversion. The expected wide text is spelled with escapes, so it does not pass through the
    // same conversion.
    controls.setText(IDC_TEST_EDIT, Utf8ToCp1250("Zażółć gęślą jaźń"));
    EXPECT_EQ(WindowTextOf(IDC_TEST_EDIT), L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 "
                                           L"ja\u017a\u0144");

    SendMessageW(Item(IDC_TEST_EDIT), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"\u0141\u00f3d\u017a"));
    EXPECT_EQ(controls.text(IDC_TEST_EDIT), Utf8ToCp1250("Łódź"));
}

TEST_F(TestDialogControls, CheckBoxFollowsClicksAndSettings) {
    Win32Controls controls(window);
    SendMessageW(Item(IDC_TEST_CHECK), BM_CLICK, 0, 0);
    EXPECT_TRUE(controls.checked(IDC_TEST_CHECK));
    controls.setChecked(IDC_TEST_CHECK, false);
    EXPECT_EQ(SendMessageW(Item(IDC_TEST_CHECK), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(TestDialogControls, EnableReachesTheControl) {
    Win32Controls controls(window);
    controls.enable(IDC_TEST_BUTTON, false);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_TEST_BUTTON)));
    controls.enable(IDC_TEST_BUTTON, true);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_TEST_BUTTON)));
}

TEST_F(TestDialogControls, SpinnerReadsWhatTheUpDownMessagesSet) {
    Win32Controls controls(window);
    // The range is set first because an up-down control clamps positions to it; 0 to 90 admits
    // both 50 and 60.
    controls.setSpinnerRange(IDC_TEST_NUMBER_SPIN, 0, 90);
    SendMessageW(Item(IDC_TEST_NUMBER_SPIN), UDM_SETPOS32, 0, 50);
    EXPECT_EQ(controls.spinnerPosition(IDC_TEST_NUMBER_SPIN), 50);
    EXPECT_EQ(controls.text(IDC_TEST_NUMBER), "50");
    controls.setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 60);
    EXPECT_EQ(SendMessageW(Item(IDC_TEST_NUMBER_SPIN), UDM_GETPOS32, 0, 0), 60);
    EXPECT_EQ(WindowTextOf(IDC_TEST_NUMBER), L"60");
}

// The box scrolls sideways as far as its longest line and no further; emptied, not at all.
TEST_F(TestDialogControls, AListBoxScrollsSidewaysToItsLongestLine) {
    Win32Controls controls(window);
    const std::wstring longest =
        L"[A] \u0141ucja \u0179d\u017ab\u0142o-\u017b\u00f3\u0142\u0107 z Kalisza";
    // The longest line is added between two short ones, so an extent taken from only the first or
    // the last line would fail.
    controls.addLine(IDC_TEST_LIST, "Ola");
    controls.addLine(IDC_TEST_LIST, Utf8ToCp1250("[A] Łucja Źdźbło-Żółć z Kalisza"));
    controls.addLine(IDC_TEST_LIST, "Jan");
    HDC dc = GetDC(Item(IDC_TEST_LIST));
    // The text must be measured in the list box's own font, as a fresh device context has the
    // system font selected. The previous font is put back before the context is released.
    HGDIOBJ previous = SelectObject(
        dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Item(IDC_TEST_LIST), WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &text);
    SelectObject(dc, previous);
    ReleaseDC(Item(IDC_TEST_LIST), dc);
    const LRESULT extent = SendMessageW(Item(IDC_TEST_LIST), LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GE(extent, text.cx + 2);
    EXPECT_LE(extent, text.cx + 8);
    controls.clearLines(IDC_TEST_LIST);
    EXPECT_EQ(SendMessageW(Item(IDC_TEST_LIST), LB_GETHORIZONTALEXTENT, 0, 0), 0);
}

TEST_F(TestDialogControls, DatePickerDatesPassBothWays) {
    Win32Controls controls(window);
    SYSTEMTIME leapDay{};
    leapDay.wYear = 2004;
    leapDay.wMonth = 2;
    leapDay.wDay = 29;
    SendMessageW(Item(IDC_TEST_DATE), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&leapDay));
    SystemTime read = controls.dateTime(IDC_TEST_DATE);
    EXPECT_EQ(read.year, 2004);
    EXPECT_EQ(read.month, 2);
    EXPECT_EQ(read.day, 29);
    EXPECT_EQ(read.dayOfWeek, 0); // a Sunday

    // The weekday is passed as 0 although this date is a Wednesday. The picker works it out from
    // the date, so 3 is expected back.
    controls.setDateTime(IDC_TEST_DATE, SystemTime{2003, 12, 0, 31, 0, 0, 0, 0});
    SYSTEMTIME shown{};
    ASSERT_EQ(
        SendMessageW(Item(IDC_TEST_DATE), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)),
        GDT_VALID);
    EXPECT_EQ(shown.wYear, 2003);
    EXPECT_EQ(shown.wMonth, 12);
    EXPECT_EQ(shown.wDay, 31);
    EXPECT_EQ(shown.wDayOfWeek, 3); // a Wednesday
}

TEST_F(TestDialogControls, ListBoxLinesAndSelectionAreTheListBoxsOwn) {
    Win32Controls controls(window);
    controls.addLine(IDC_TEST_LIST, Utf8ToCp1250("[B] Żółw"));
    // LB_GETTEXT is given no buffer size, so the buffer must be large enough for the line. This
    // one has eight characters.
    wchar_t line[64] = {};
    SendMessageW(Item(IDC_TEST_LIST), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_STREQ(line, L"[B] \u017b\u00f3\u0142w");
    controls.selectLine(IDC_TEST_LIST, 0);
    EXPECT_EQ(SendMessageW(Item(IDC_TEST_LIST), LB_GETCURSEL, 0, 0), 0);
}

TEST_F(TestDialogControls, AnIdWithoutAControlReadsAsEmpty) {
    Win32Controls controls(window);
    EXPECT_EQ(controls.text(4711), "");
    EXPECT_FALSE(controls.enabled(4711));
    EXPECT_FALSE(controls.checked(4711));
    EXPECT_TRUE(controls.lines(4711).empty());
    // These calls have nothing to check afterwards; they only have to return without failing when
    // the id has no control.
    controls.enable(4711, true);
    controls.show(4711, true);
    controls.setText(4711, "x");
}

} // namespace
} // namespace taryfon
