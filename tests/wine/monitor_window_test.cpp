// The monitor window made in-process over a recording model: its class, frame, controls,
// fonts and colours, the button, the close box, the poll timer and the view's calls.

#include "core/cp1250.h"
#include "platform/win32/timers.h"
#include "res/resource.h"
#include "support/fakes.h"
#include "ui/win32/monitor_window.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::ClassOf;
using testing::PumpMessages;
using testing::TextOf;
using testing::ThisModule;

class RecordingModel : public MonitorWindowModel {
public:
    std::map<int, FieldColours> colours;
    std::vector<int> asked;
    int presses = 0;
    int polls = 0;

    FieldColours Colours(int id) override {
        asked.push_back(id);
        auto found = colours.find(id);
        return found == colours.end() ? FieldColours{} : found->second;
    }
    void ButtonPressed() override { ++presses; }
    void Poll() override { ++polls; }
};

// The control's rectangle in its parent's client pixels.
RECT PlaceOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

constexpr int kLeft = 300;
constexpr int kTop = 200;

class MonitorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                nullptr, ThisModule(), nullptr);
        ASSERT_NE(owner, nullptr);
        ASSERT_TRUE(monitor.Create(owner, model, kLeft, kTop));
        window = monitor.handle();
    }
    void TearDown() override {
        monitor.Destroy();
        DestroyWindow(owner);
    }

    HWND Field(int id) const { return GetDlgItem(window, id); }

    RecordingModel model;
    testing::ManualTimers timers;
    MonitorWindow monitor{ThisModule(), timers};
    HWND owner = nullptr;
    HWND window = nullptr;
};

TEST_F(MonitorWindowTest, ClassIsTheProgramsOwn) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    ASSERT_TRUE(GetClassInfoExW(ThisModule(), L"TaryfonMClass", &windowClass));
    EXPECT_EQ(windowClass.style, 0x2003u);
    EXPECT_EQ(windowClass.cbClsExtra, 0);
    EXPECT_EQ(windowClass.cbWndExtra, 0);
    EXPECT_EQ(windowClass.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(windowClass.hCursor, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(windowClass.hIcon, LoadIconW(ThisModule(), MAKEINTRESOURCEW(IDI_IDLE)));
    EXPECT_NE(windowClass.hIconSm, nullptr);
    EXPECT_EQ(windowClass.lpszMenuName, nullptr);
    EXPECT_EQ(ClassOf(window), L"TaryfonMClass");
}

TEST_F(MonitorWindowTest, FrameIsAFixedCaptionWithACloseBoxOwnedByTheMainWindow) {
    EXPECT_EQ(TextOf(window), L"Taryfon ");
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
    LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD | WS_POPUP));
    EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// Made hidden: the main window shows it when a connection or the user asks for it.
TEST_F(MonitorWindowTest, IsMadeHiddenAndShowsWhereTheSettingsPutIt) {
    EXPECT_FALSE(IsWindowVisible(window));
    monitor.Show();
    EXPECT_TRUE(IsWindowVisible(window));
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, kLeft);
    EXPECT_EQ(frame.top, kTop);
}

TEST_F(MonitorWindowTest, StandsWhereTheSettingsPutItWithRoomForEveryControl) {
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, kLeft);
    EXPECT_EQ(frame.top, kTop);
    EXPECT_EQ(frame.right - frame.left, 196);
    EXPECT_EQ(frame.bottom - frame.top,
              42 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER));
    // The controls reach 190 across and 37 down.
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GE(client.right, 190);
    EXPECT_GE(client.bottom, 37);
}

TEST_F(MonitorWindowTest, ControlsHaveTheirClassStylePlaceAndText) {
    struct Expected {
        int id;
        const wchar_t* className;
        DWORD exStyle;
        DWORD style;
        RECT place;
        const wchar_t* text;
    };
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    const DWORD total = shown | SS_RIGHT | SS_CENTERIMAGE;
    const Expected expected[] = {
        {500, L"Static", WS_EX_STATICEDGE, shown | SS_CENTER, {0, 0, 62, 16}, L"00:00:00"},
        {501, L"Static", WS_EX_STATICEDGE, shown | SS_CENTER, {0, 19, 62, 35}, L"0,00 z\u0142"},
        {502, L"Static", WS_EX_STATICEDGE, shown | SS_CENTER, {65, 0, 99, 18}, L" "},
        {503, L"Static", 0, total, {99, 0, 127, 18}, L"0,00"},
        {504, L"Static", 0, total, {99, 19, 127, 37}, L"0,00"},
        {505, L"Static", WS_EX_STATICEDGE, total, {128, 0, 190, 18}, L"0 kb"},
        {506, L"Static", WS_EX_STATICEDGE, total, {128, 19, 190, 37}, L"0 kb"},
        {507, L"Button", 0, shown | BS_PUSHBUTTON, {64, 19, 100, 37}, L"Lista"},
    };
    for (const Expected& control : expected) {
        SCOPED_TRACE(control.id);
        HWND field = Field(control.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(_wcsicmp(ClassOf(field).c_str(), control.className), 0) << ClassOf(field);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(field, GWL_EXSTYLE)), control.exStyle);
        // The system adds the sibling clipping of its own to some controls.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(field, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
                  control.style);
        RECT place = PlaceOf(field);
        EXPECT_EQ(place.left, control.place.left);
        EXPECT_EQ(place.top, control.place.top);
        EXPECT_EQ(place.right, control.place.right);
        EXPECT_EQ(place.bottom, control.place.bottom);
        EXPECT_EQ(TextOf(field), control.text);
    }
}

TEST_F(MonitorWindowTest, FieldsHaveTheirFonts) {
    struct Expected {
        int id;
        const wchar_t* face;
        LONG height;
        LONG weight;
    };
    const Expected created[] = {
        {500, L"MS Sans Serif", -8, FW_BOLD}, {501, L"MS Sans Serif", -8, FW_BOLD},
        {503, L"Tahoma", -10, FW_NORMAL},     {504, L"Tahoma", -10, FW_NORMAL},
        {507, L"Tahoma", -10, FW_NORMAL},
    };
    for (const Expected& field : created) {
        SCOPED_TRACE(field.id);
        auto font = reinterpret_cast<HFONT>(SendMessageW(Field(field.id), WM_GETFONT, 0, 0));
        LOGFONTW described{};
        ASSERT_EQ(GetObjectW(font, sizeof(described), &described),
                  static_cast<int>(sizeof(described)));
        EXPECT_STREQ(described.lfFaceName, field.face);
        EXPECT_EQ(described.lfHeight, field.height);
        EXPECT_EQ(described.lfWeight, field.weight);
        EXPECT_FALSE(described.lfItalic);
    }
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(Field(505), WM_GETFONT, 0, 0)), gui);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(Field(506), WM_GETFONT, 0, 0)), gui);
    EXPECT_EQ(SendMessageW(Field(502), WM_GETFONT, 0, 0), 0);
}

TEST_F(MonitorWindowTest, DestroyDeletesItsFontsAndStopsThePoll) {
    auto bold = reinterpret_cast<HGDIOBJ>(SendMessageW(Field(500), WM_GETFONT, 0, 0));
    auto small = reinterpret_cast<HGDIOBJ>(SendMessageW(Field(503), WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectType(bold), static_cast<DWORD>(OBJ_FONT));
    ASSERT_EQ(timers.running.size(), 1u);
    monitor.Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(monitor.handle(), nullptr);
    EXPECT_EQ(GetObjectType(bold), 0u);
    EXPECT_EQ(GetObjectType(small), 0u);
    EXPECT_TRUE(timers.running.empty());
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
}

TEST_F(MonitorWindowTest, PollRunsEverySecondFromCreationUntilDestroyed) {
    ASSERT_EQ(timers.running.size(), 1u);
    auto& [id, timer] = *timers.running.begin();
    EXPECT_EQ(timer.interval, 1000u);
    timer.callback();
    timer.callback();
    EXPECT_EQ(model.polls, 2);
    EXPECT_EQ(model.presses, 0);
    (void)id;
}

TEST(MonitorWindowTimer, ThePollComesAboutOnceASecond) {
    RecordingModel model;
    Win32Timers timers;
    MonitorWindow monitor(ThisModule(), timers);
    ASSERT_TRUE(monitor.Create(nullptr, model, 40, 40));
    PumpMessages(2500);
    // A busy machine only delays timer messages: too many is a fault, too few may be load.
    EXPECT_LE(model.polls, 3);
    PumpMessages(2500, [&] { return model.polls >= 2; });
    EXPECT_GE(model.polls, 2);
    monitor.Destroy();
    int polls = model.polls;
    PumpMessages(1500);
    EXPECT_EQ(model.polls, polls);
}

struct ColourCase {
    const char* name;
    FieldColours colours;
    COLORREF text;
    COLORREF background; // kUnchanged: the default is left alone
    int brushColour;
};

constexpr COLORREF kUnchanged = RGB(1, 2, 3);
constexpr COLORREF kUntouchedText = RGB(4, 5, 6);

TEST_F(MonitorWindowTest, FieldColoursBecomeTheDevicesColoursAndASystemBrush) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const ColourCase cases[] = {
        {"time, black on default",
         {FieldBrush::Window, RGB(0, 0, 0), FieldBackground::Default},
         RGB(0, 0, 0),
         kUnchanged,
         COLOR_WINDOW},
        {"package cost running low, red on white",
         {FieldBrush::Window, RGB(255, 0, 0), FieldBackground::White},
         RGB(255, 0, 0),
         RGB(255, 255, 255),
         COLOR_WINDOW},
        {"countdown far from the unit",
         {FieldBrush::ButtonFace, RGB(0, 0, 0), FieldBackground::ButtonFace},
         RGB(0, 0, 0),
         face,
         COLOR_BTNFACE},
        {"countdown 16..30, yellow",
         {FieldBrush::ButtonFace, RGB(255, 255, 0), FieldBackground::ButtonFace},
         RGB(255, 255, 0),
         face,
         COLOR_BTNFACE},
        {"countdown 6..15, green",
         {FieldBrush::ButtonFace, RGB(0, 255, 0), FieldBackground::ButtonFace},
         RGB(0, 255, 0),
         face,
         COLOR_BTNFACE},
        {"received, dark blue",
         {FieldBrush::ButtonFace, RGB(0, 0, 200), FieldBackground::ButtonFace},
         RGB(0, 0, 200),
         face,
         COLOR_BTNFACE},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    for (const ColourCase& test : cases) {
        SCOPED_TRACE(test.name);
        model.colours[IDC_MON_COUNTDOWN] = test.colours;
        model.asked.clear();
        SetTextColor(dc, kUntouchedText);
        SetBkColor(dc, kUnchanged);
        LRESULT brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(Field(IDC_MON_COUNTDOWN)));
        EXPECT_EQ(model.asked, std::vector<int>{IDC_MON_COUNTDOWN});
        EXPECT_EQ(GetTextColor(dc), test.text);
        EXPECT_EQ(GetBkColor(dc), test.background);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(test.brushColour));
    }
    DeleteDC(dc);
}

TEST_F(MonitorWindowTest, AFieldTheModelDoesNotColourGetsTheSystemsAnswer) {
    HDC dc = CreateCompatibleDC(nullptr);
    LRESULT expected = DefWindowProcW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(Field(IDC_MON_TIME)));
    SetTextColor(dc, kUntouchedText);
    LRESULT brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(Field(IDC_MON_TIME)));
    EXPECT_EQ(brush, expected);
    EXPECT_EQ(model.asked.back(), IDC_MON_TIME);
    DeleteDC(dc);
}

TEST_F(MonitorWindowTest, OnlyAClickOfTheButtonReachesTheModel) {
    HWND button = Field(IDC_MON_LIST_BUTTON);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(model.presses, 1);
    // Without the control's handle, with another code, or from another id: nothing.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MON_LIST_BUTTON, BN_CLICKED), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MON_LIST_BUTTON, BN_DOUBLECLICKED),
                 reinterpret_cast<LPARAM>(button));
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MON_TIME, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Field(IDC_MON_TIME)));
    EXPECT_EQ(model.presses, 1);
    EXPECT_EQ(model.polls, 0);
}

TEST_F(MonitorWindowTest, TheCloseBoxHidesAndShowBringsItBack) {
    monitor.Show();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(timers.running.size(), 1u);
    monitor.Show();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
}

// The Z-order requests the window makes, seen before Wine acts on them: Wine does not
// always clear the topmost style for HWND_NOTOPMOST, so the request is what is checked.
std::vector<HWND> gInsertAfter;
LRESULT CALLBACK RecordWindowPos(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGING) {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(call->lParam);
        if (!(position->flags & SWP_NOZORDER))
            gInsertAfter.push_back(position->hwndInsertAfter);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MonitorWindowTest, TopmostTogglesWithoutMovingOrSizing) {
    RECT before{};
    GetWindowRect(window, &before);
    gInsertAfter.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordWindowPos, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    monitor.SetTopmost(true);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    monitor.SetTopmost(false);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(gInsertAfter.size(), 2u);
    EXPECT_EQ(gInsertAfter[0], HWND_TOPMOST);
    EXPECT_EQ(gInsertAfter[1], HWND_NOTOPMOST);
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(MonitorWindowTest, FieldsAndCaptionTakeTheMonitorsPolishTexts) {
    monitor.ShowCost(Utf8ToCp1250("12,34 zł"));
    monitor.ShowButton(MonitorButton::Stop);
    monitor.SetCaption("Taryfon 115200 bps");
    EXPECT_EQ(TextOf(Field(IDC_MON_COST)), L"12,34 z\u0142");
    EXPECT_EQ(TextOf(Field(IDC_MON_LIST_BUTTON)), L"Stop");
    EXPECT_EQ(TextOf(window), L"Taryfon 115200 bps");
}

TEST(MonitorWindowLifetime, MadeAndDestroyedAgainInOneProcess) {
    RecordingModel model;
    testing::ManualTimers timers;
    MonitorWindow monitor(ThisModule(), timers);
    // Before it is made the view's calls do nothing.
    monitor.ShowTime("00:00:01");
    monitor.SetCaption("Taryfon ");
    monitor.Show();
    monitor.SetTopmost(true);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(monitor.Create(nullptr, model, 50, 50)) << round;
        EXPECT_FALSE(monitor.Create(nullptr, model, 50, 50)) << "a second window at once";
        monitor.ShowTime("00:00:01");
        EXPECT_EQ(TextOf(GetDlgItem(monitor.handle(), IDC_MON_TIME)), L"00:00:01");
        monitor.Destroy();
        EXPECT_EQ(monitor.handle(), nullptr);
    }
    EXPECT_TRUE(timers.running.empty());
}

} // namespace
} // namespace taryfon
