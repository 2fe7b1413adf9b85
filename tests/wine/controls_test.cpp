// The dialog procedure and the Win32 controls, on a small dialog with one control of each
// kind, driven with the messages the system sends.

#include "core/cp1250.h"
#include "test_dialog.h"
#include "ui/win32/dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::ThisModule;

class RecordingDialog : public Dialog {
public:
    int initCount = 0;
    std::vector<std::pair<int, int>> commands; // (id, notification code)
    std::vector<UINT_PTR> timers;
    UINT lastNotifyCode = 0;

protected:
    void OnInit() override { ++initCount; }
    bool OnCommand(int id, int code, HWND) override {
        commands.emplace_back(id, code);
        return true;
    }
    bool OnTimer(UINT_PTR timer) override {
        timers.push_back(timer);
        KillTimer(handle(), timer);
        return true;
    }
    bool OnNotify(const NMHDR& header, LRESULT& result) override {
        lastNotifyCode = header.code;
        result = 4711;
        return true;
    }
};

class TestDialog : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_TEST, nullptr), nullptr);
        window = dialog.handle();
    }

    HWND Item(int id) { return GetDlgItem(window, id); }
    std::wstring WindowTextOf(int id) {
        wchar_t buffer[256] = {};
        GetWindowTextW(Item(id), buffer, 256);
        return buffer;
    }
    bool Received(int id, int code) {
        for (const auto& command : dialog.commands) {
            if (command == std::pair{id, code}) {
                return true;
            }
        }
        return false;
    }

    RecordingDialog dialog;
    HWND window = nullptr;
};

TEST_F(TestDialog, ProcedureRunsInitOnceAndPassesCommandsWithTheirCodes) {
    EXPECT_EQ(dialog.initCount, 1);
    SendMessageW(Item(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
    EXPECT_TRUE(Received(IDC_TEST_BUTTON, BN_CLICKED));
    SendMessageW(Item(IDC_TEST_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
    EXPECT_TRUE(Received(IDC_TEST_EDIT, EN_CHANGE));
}

TEST_F(TestDialog, TimersAndNotificationsReachTheirHandlers) {
    SetTimer(window, 7, 10, nullptr);
    EXPECT_TRUE(testing::PumpMessages(3000, [&] { return !dialog.timers.empty(); }));
    EXPECT_EQ(dialog.timers, std::vector<UINT_PTR>{7});

    NMHDR header{Item(IDC_TEST_LIST), IDC_TEST_LIST, 12345};
    // The handler's result comes back through the dialog's message result.
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, IDC_TEST_LIST, reinterpret_cast<LPARAM>(&header)),
              4711);
    EXPECT_EQ(dialog.lastNotifyCode, 12345u);
}

TEST_F(TestDialog, CloseBoxEndsTheDialogByDefault) {
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.handle(), nullptr);
}

TEST_F(TestDialog, DestroyingTheWindowDetachesTheDialog) {
    DestroyWindow(window);
    EXPECT_EQ(dialog.handle(), nullptr);
}

TEST_F(TestDialog, TextsCrossBetweenCp1250AndTheWideControlsIntact) {
    Win32Controls controls(window);
    controls.setText(IDC_TEST_EDIT, Utf8ToCp1250("Zażółć gęślą jaźń"));
    EXPECT_EQ(WindowTextOf(IDC_TEST_EDIT), L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 "
                                           L"ja\u017a\u0144");
    EXPECT_TRUE(Received(IDC_TEST_EDIT, EN_CHANGE));

    SendMessageW(Item(IDC_TEST_EDIT), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"\u0141\u00f3d\u017a"));
    EXPECT_EQ(controls.text(IDC_TEST_EDIT), Utf8ToCp1250("Łódź"));
    controls.setText(IDC_TEST_EDIT, "");
    EXPECT_EQ(controls.text(IDC_TEST_EDIT), "");
}

TEST_F(TestDialog, CheckBoxFollowsClicksAndSettings) {
    Win32Controls controls(window);
    EXPECT_FALSE(controls.checked(IDC_TEST_CHECK));
    SendMessageW(Item(IDC_TEST_CHECK), BM_CLICK, 0, 0);
    EXPECT_TRUE(controls.checked(IDC_TEST_CHECK));
    controls.setChecked(IDC_TEST_CHECK, false);
    EXPECT_EQ(SendMessageW(Item(IDC_TEST_CHECK), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(TestDialog, EnableAndShowReachTheControl) {
    Win32Controls controls(window);
    controls.enable(IDC_TEST_BUTTON, false);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_TEST_BUTTON)));
    EXPECT_FALSE(controls.enabled(IDC_TEST_BUTTON));
    controls.enable(IDC_TEST_BUTTON, true);
    EXPECT_TRUE(controls.enabled(IDC_TEST_BUTTON));

    controls.show(IDC_TEST_BUTTON, false);
    EXPECT_FALSE(GetWindowLongW(Item(IDC_TEST_BUTTON), GWL_STYLE) & WS_VISIBLE);
    controls.show(IDC_TEST_BUTTON, true);
    EXPECT_TRUE(GetWindowLongW(Item(IDC_TEST_BUTTON), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(TestDialog, SpinnerKeepsItsRangeAndWritesOnlyAWritingBuddy) {
    Win32Controls controls(window);
    controls.setSpinnerRange(IDC_TEST_NUMBER_SPIN, 0, 90);
    SendMessageW(Item(IDC_TEST_NUMBER_SPIN), UDM_SETPOS32, 0, 50);
    EXPECT_EQ(controls.spinnerPosition(IDC_TEST_NUMBER_SPIN), 50);
    EXPECT_EQ(controls.text(IDC_TEST_NUMBER), "50");
    EXPECT_TRUE(Received(IDC_TEST_NUMBER, EN_CHANGE));

    controls.setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 1200);
    EXPECT_EQ(controls.spinnerPosition(IDC_TEST_NUMBER_SPIN), 90);
    EXPECT_EQ(WindowTextOf(IDC_TEST_NUMBER), L"90");

    controls.setText(IDC_TEST_SELECTOR, "     wszyscy");
    controls.setSpinnerRange(IDC_TEST_SELECTOR_SPIN, 0, 10);
    controls.setSpinnerPosition(IDC_TEST_SELECTOR_SPIN, 3);
    EXPECT_EQ(controls.spinnerPosition(IDC_TEST_SELECTOR_SPIN), 3);
    EXPECT_EQ(controls.text(IDC_TEST_SELECTOR), "     wszyscy");
}

TEST_F(TestDialog, DatePickerDatesPassBothWays) {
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

TEST_F(TestDialog, ListBoxLinesAndSelection) {
    Win32Controls controls(window);
    std::vector<std::string> users = {Utf8ToCp1250("[A] Kowalski"), Utf8ToCp1250("[B] Żółw"),
                                      Utf8ToCp1250("[C] ")};
    for (const auto& line : users) {
        controls.addLine(IDC_TEST_LIST, line);
    }
    EXPECT_EQ(controls.lines(IDC_TEST_LIST), users);
    EXPECT_EQ(controls.selectedLine(IDC_TEST_LIST), -1);
    controls.selectLine(IDC_TEST_LIST, 1);
    EXPECT_EQ(controls.selectedLine(IDC_TEST_LIST), 1);
    EXPECT_EQ(SendMessageW(Item(IDC_TEST_LIST), LB_GETCURSEL, 0, 0), 1);

    controls.clearLines(IDC_TEST_LIST);
    EXPECT_TRUE(controls.lines(IDC_TEST_LIST).empty());
    EXPECT_EQ(controls.selectedLine(IDC_TEST_LIST), -1);
}

TEST_F(TestDialog, AnIdWithoutAControlReadsAsEmpty) {
    Win32Controls controls(window);
    EXPECT_EQ(controls.text(4711), "");
    EXPECT_FALSE(controls.enabled(4711));
    EXPECT_FALSE(controls.checked(4711));
    EXPECT_TRUE(controls.lines(4711).empty());
    controls.enable(4711, true);
    controls.show(4711, true);
    controls.setText(4711, "x");
}

} // namespace
} // namespace taryfon
