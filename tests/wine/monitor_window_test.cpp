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

// Stands in for the program behind the window. It answers the window's colour questions from a
// table the test fills, and logs which ids were asked about. Button presses and polls are merely
// counted, so a test can tell one kind of call from the other.
class RecordingModel : public MonitorWindowModel {
public:
    // An id missing from this map gets a default FieldColours, which the window takes as "not
    // coloured by the model".
    std::map<int, FieldColours> colours;
    std::vector<int> asked;
    int presses = 0;
    int polls = 0;

    FieldColours Colours(int id) override {
        asked.push_back(id);
        // Looked up with find, because operator[] would add an entry for each id asked about and
        // change the table the test set up.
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
    // A RECT is two POINTs in memory, so a count of 2 converts both corners from screen to parent
    // client coordinates in one call.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A length given at 96 dots per inch, at the screen's.
int Scaled(int at96) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // MulDiv rounds to the nearest pixel rather than cutting off: 19 at 120 dots per inch is 23.75
    // and gives 24. Expected sizes go through this function so that the tests hold at other screen
    // resolutions too.
    return MulDiv(at96, dpi, 96);
}

std::string Utf8Of(const std::wstring& text) {
    // Three bytes per UTF-16 unit is the upper bound: one unit needs at most three in UTF-8, and a
    // surrogate pair needs four for its two units. The string is then cut to the length the
    // conversion reports, which is zero for an empty text.
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// The width `text` takes in `control`'s own font, on one line.
int TextWidthIn(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
    // A control that was given no font answers WM_GETFONT with null and draws in the system font,
    // so that one is measured instead. Field 502 is such a control.
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    RECT box{};
    // DT_CALCRECT fills in the box without drawing, and DT_NOPREFIX makes an ampersand count as a
    // character instead of an underline mark.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The control's font must be out of the device context before the context is released.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return box.right - box.left;
}

// The position handed to Create in SetUp. It differs from zero on both axes, so a window left at
// the origin is noticed.
constexpr int kLeft = 300;
constexpr int kTop = 200;

// Gives a test a created but still hidden monitor window, owned by a plain window in place of the
// main one. The model and the timers are declared before the monitor, so they are constructed
// first and outlive it.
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
        // The monitor goes before its owner, since Windows destroys owned windows along with the
        // owner and would take the window from under the monitor. Destroy must also bear a second
        // call here, because one test has already called it in its body.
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
    // The styles are compared as a whole, so an added class style fails the test just as a missing
    // one does.
    EXPECT_EQ(windowClass.style, 0x2003u);
    EXPECT_EQ(windowClass.cbClsExtra, 0);
    EXPECT_EQ(windowClass.cbWndExtra, 0);
    // A system colour used as a class background is stored as its index plus one, which keeps
    // index zero from looking like no brush.
    EXPECT_EQ(windowClass.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // LoadCursorW and LoadIconW hand out shared handles, so loading the same resource again gives
    // the same handle and a plain comparison is enough.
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
    // The bits are tested together, so a single one of them being set fails the check. Without
    // WS_CHILD and WS_POPUP the window is an overlapped one, and without WS_THICKFRAME the user
    // cannot resize it.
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
    EXPECT_EQ(frame.right - frame.left, Scaled(196));
    // The system metrics are already in pixels, so they are added after scaling; passing them
    // through Scaled would enlarge them twice.
    EXPECT_EQ(frame.bottom - frame.top,
              Scaled(42) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER));
    // The controls reach 190 across and 37 down.
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GE(client.right, Scaled(190));
    EXPECT_GE(client.bottom, Scaled(37));
}

// The ids are written as numbers, so renumbering the resource constants shows up here. Each place
// holds left, top, right and bottom edges at 96 dots per inch, relative to the window's client
// area.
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
    // The values stand in the middle of their fields both ways.
    const DWORD value = shown | SS_CENTER | SS_CENTERIMAGE;
    const Expected expected[] = {
        {500, L"Static", WS_EX_STATICEDGE, value, {0, 0, 62, 16}, L"00:00:00"},
        {501, L"Static", WS_EX_STATICEDGE, value, {0, 19, 62, 35}, L"0,00 z\u0142"},
        {502, L"Static", WS_EX_STATICEDGE, value, {65, 0, 99, 18}, L" "},
        {503, L"Static", 0, total, {99, 0, 127, 18}, L"0,00"},
        {504, L"Static", 0, total, {99, 19, 127, 37}, L"0,00"},
        {505, L"Static", WS_EX_STATICEDGE, total, {128, 0, 190, 18}, L"0 kb"},
        {506, L"Static", WS_EX_STATICEDGE, total, {128, 19, 190, 37}, L"0 kb"},
        // One pixel narrower than 36, so it does not reach under the rate beside it.
        {507, L"Button", 0, shown | BS_PUSHBUTTON, {64, 19, 99, 37}, L"Lista"},
    };
    for (const Expected& control : expected) {
        SCOPED_TRACE(control.id);
        HWND field = Field(control.id);
        ASSERT_NE(field, nullptr);
        // Window class names do not depend on case in Windows, so "Static" and "STATIC" have to
        // count as equal.
        EXPECT_EQ(_wcsicmp(ClassOf(field).c_str(), control.className), 0) << ClassOf(field);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(field, GWL_EXSTYLE)), control.exStyle);
        // The system adds the sibling clipping of its own to some controls.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(field, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
                  control.style);
        RECT place = PlaceOf(field);
        EXPECT_EQ(place.left, Scaled(control.place.left));
        EXPECT_EQ(place.top, Scaled(control.place.top));
        // Width and height are scaled by themselves, not taken from scaled edges, because rounding
        // can differ by a pixel. At 120 dots per inch the edges 19 and 37 become 24 and 46, which
        // are 22 apart, while the height 18 scales to 23.
        EXPECT_EQ(place.right - place.left, Scaled(control.place.right - control.place.left));
        EXPECT_EQ(place.bottom - place.top, Scaled(control.place.bottom - control.place.top));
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
    // 8 points bold (11 pixels at 96 dots per inch) and 7.5 points (10 pixels at 96).
    HDC screen = GetDC(nullptr);
    // The minus sign asks for a character height without the internal leading; a positive value
    // would mean the whole cell and give smaller letters.
    const LONG bold = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    const LONG small = -Scaled(10);
    const Expected created[] = {
        {500, L"MS Sans Serif", bold, FW_BOLD}, {501, L"MS Sans Serif", bold, FW_BOLD},
        {503, L"Tahoma", small, FW_NORMAL},     {504, L"Tahoma", small, FW_NORMAL},
        {507, L"Tahoma", small, FW_NORMAL},
    };
    for (const Expected& field : created) {
        SCOPED_TRACE(field.id);
        auto font = reinterpret_cast<HFONT>(SendMessageW(Field(field.id), WM_GETFONT, 0, 0));
        LOGFONTW described{};
        // GetObjectW returns the number of bytes it wrote, so a control without a font gives zero
        // and stops the test here. What it describes is the font as it was requested, so the face
        // name matches even where another face is substituted.
        ASSERT_EQ(GetObjectW(font, sizeof(described), &described),
                  static_cast<int>(sizeof(described)));
        EXPECT_STREQ(described.lfFaceName, field.face);
        EXPECT_EQ(described.lfHeight, field.height);
        EXPECT_EQ(described.lfWeight, field.weight);
        EXPECT_FALSE(described.lfItalic);
        // Any face the mapper picks for it has the Polish letters of "zł".
        EXPECT_EQ(described.lfCharSet, DEFAULT_CHARSET);
    }
    // The two totals use the stock font, which the window must not delete. The countdown field is
    // sent no font at all, so its answer is zero.
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(Field(505), WM_GETFONT, 0, 0)), gui);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(Field(506), WM_GETFONT, 0, 0)), gui);
    EXPECT_EQ(SendMessageW(Field(502), WM_GETFONT, 0, 0), 0);
}

TEST_F(MonitorWindowTest, DestroyDeletesItsFontsAndStopsThePoll) {
    // The handles are fetched while the controls still exist; after Destroy there is no control
    // left to ask.
    auto bold = reinterpret_cast<HGDIOBJ>(SendMessageW(Field(500), WM_GETFONT, 0, 0));
    auto small = reinterpret_cast<HGDIOBJ>(SendMessageW(Field(503), WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectType(bold), static_cast<DWORD>(OBJ_FONT));
    ASSERT_EQ(timers.running.size(), 1u);
    monitor.Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(monitor.handle(), nullptr);
    // GetObjectType returns zero for a handle that no longer names an object, which is how the
    // deletion is seen. The stock font is checked afterwards to show that it was left alone.
    EXPECT_EQ(GetObjectType(bold), 0u);
    EXPECT_EQ(GetObjectType(small), 0u);
    EXPECT_TRUE(timers.running.empty());
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
}

// The timer's callback is called by hand, so two ticks take no real time. Nothing has shown the
// window at this point: polling starts with creation, not with Show.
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

// Runs on real system timers. Within 2.5 seconds a one-second timer comes due twice, so three
// polls is the upper limit with one to spare, and a slow machine gets a second wait before two
// polls are demanded.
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
    // The wait is longer than one period, so a timer that survived Destroy would add a poll here.
    PumpMessages(1500);
    EXPECT_EQ(model.polls, polls);
}

// One row of the colour test: what the model answers, and the text colour, background colour and
// system brush index the window must turn it into.
struct ColourCase {
    const char* name;
    FieldColours colours;
    COLORREF text;
    COLORREF background; // kUnchanged: the default is left alone
    int brushColour;
};

// Marker colours put into the device context before the message. They differ from the colours the
// rows expect the window to set, so a colour that the handler did not touch can be recognised.
constexpr COLORREF kUnchanged = RGB(1, 2, 3);
constexpr COLORREF kUntouchedText = RGB(4, 5, 6);

// Sends the colour message straight to the window with a memory device context, so nothing has to
// be painted. All rows go through the countdown field whatever their names say, because the result
// depends on the FieldColours and not on the id. For the red-on-white row the context must end up
// with red text and a white background, and the answer must be the COLOR_WINDOW brush.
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
        // Cleared for each row, so that the comparison below proves one question per message and
        // not a sum over the rows.
        model.asked.clear();
        SetTextColor(dc, kUntouchedText);
        SetBkColor(dc, kUnchanged);
        LRESULT brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(Field(IDC_MON_COUNTDOWN)));
        EXPECT_EQ(model.asked, std::vector<int>{IDC_MON_COUNTDOWN});
        EXPECT_EQ(GetTextColor(dc), test.text);
        EXPECT_EQ(GetBkColor(dc), test.background);
        // GetSysColorBrush returns the brush the system itself keeps for that colour, so handles
        // can be compared and nobody has to delete the answer.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(test.brushColour));
    }
    DeleteDC(dc);
}

TEST_F(MonitorWindowTest, AFieldTheModelDoesNotColourGetsTheSystemsAnswer) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The system's answer is obtained first, from DefWindowProcW directly, and then compared with
    // what the window returns for the same field. The model has no entry for this id, yet it must
    // still have been asked.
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
    // BM_CLICK makes the button act as if pressed and released, so WM_COMMAND reaches the window
    // the usual way, with the control's handle in lParam.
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
    // The default handling of WM_CLOSE destroys the window, so it must be caught and turned into
    // hiding. The window and its poll timer have to survive, otherwise Show would have nothing to
    // bring back.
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
// A WH_CALLWNDPROC hook sees a sent message before the window procedure does. Requests with
// SWP_NOZORDER are skipped because their hwndInsertAfter is ignored. The receiving window is not
// looked at, so a Z-order request to another window of this thread would be recorded too.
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
    // The hook covers the current thread alone and its procedure is in this process, which is why
    // no module handle is needed.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordWindowPos, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    monitor.SetTopmost(true);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    monitor.SetTopmost(false);
    // Removed before the size assertion, since a failing ASSERT leaves the test at once and would
    // keep the hook installed for later tests.
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(gInsertAfter.size(), 2u);
    EXPECT_EQ(gInsertAfter[0], HWND_TOPMOST);
    EXPECT_EQ(gInsertAfter[1], HWND_NOTOPMOST);
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

// The view's calls take bytes in code page 1250, while the window text is read back as UTF-16. The
// letter U+0142 has one byte in that code page and two in UTF-8, so a wrong conversion would show
// up in the cost.
TEST_F(MonitorWindowTest, FieldsAndCaptionTakeTheMonitorsPolishTexts) {
    monitor.ShowCost(Utf8ToCp1250("12,34 zł"));
    monitor.ShowButton(MonitorButton::Stop);
    monitor.SetCaption("Taryfon 115200 bps");
    EXPECT_EQ(TextOf(Field(IDC_MON_COST)), L"12,34 z\u0142");
    EXPECT_EQ(TextOf(Field(IDC_MON_LIST_BUTTON)), L"Stop");
    EXPECT_EQ(TextOf(window), L"Taryfon 115200 bps");
}

// A control id with the text to put into it, kept in UTF-8 as in the source and converted just
// before it is shown.
struct FieldText {
    int id;
    const char* utf8;
};

// The widest texts a long dear connection writes: hours past a hundred, a cost over a
// thousand, a package's percentage, a fast link's rates and totals.
constexpr FieldText kWidestTexts[] = {
    {IDC_MON_TIME, "123:59:59"},
    {IDC_MON_COST, "12345,67 zł"},
    {IDC_MON_COUNTDOWN, "100%"},
    {IDC_MON_SENT_RATE, "1234,56"},
    {IDC_MON_RECEIVED_RATE, "9999,99"},
    {IDC_MON_SENT_TOTAL, "4194303 kB"},
    {IDC_MON_RECEIVED_TOTAL, "4194303 kB"},
};

// Sends each entry from begin up to, but not including, end through the view call that belongs to
// its id. The default branch takes the totals, and there an id other than the sent total counts as
// the received one, so a new kind of field needs its own case.
void ShowTexts(MonitorWindow& monitor, const FieldText* begin, const FieldText* end) {
    for (const FieldText* field = begin; field != end; ++field) {
        const std::string text = Utf8ToCp1250(field->utf8);
        switch (field->id) {
        case IDC_MON_TIME:
            monitor.ShowTime(text);
            break;
        case IDC_MON_COST:
            monitor.ShowCost(text);
            break;
        case IDC_MON_COUNTDOWN:
            monitor.ShowCountdown(text);
            break;
        case IDC_MON_SENT_RATE:
        case IDC_MON_RECEIVED_RATE:
            monitor.ShowRate(field->id == IDC_MON_SENT_RATE ? TransferDirection::Sent
                                                            : TransferDirection::Received,
                             text);
            break;
        default:
            monitor.ShowTotal(field->id == IDC_MON_SENT_TOTAL ? TransferDirection::Sent
                                                              : TransferDirection::Received,
                              text);
        }
    }
}

// Every text fits its field's client rectangle, every control its window, no two overlap.
void ExpectEveryTextFits(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    std::vector<std::pair<int, RECT>> places;
    // Walks the window's children and compares each control with those already stored, so a pair
    // is checked once, whichever of the two comes first.
    for (HWND control = GetWindow(window, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(control);
        SCOPED_TRACE(id);
        RECT inside{};
        GetClientRect(control, &inside);
        const std::wstring text = TextOf(control);
        // A push button's frame is inside its client rectangle.
        const int frame = ClassOf(control) == L"Button" ? 2 * Scaled(4) : 0;
        // The client rectangle starts at zero, so its right edge is the width available. A static
        // field's edge lies outside its client area and needs no allowance; a button gets 4 pixels
        // a side at 96 dots per inch.
        EXPECT_LE(TextWidthIn(control, text) + frame, inside.right) << "cut: " << Utf8Of(text);
        const RECT place = PlaceOf(control);
        EXPECT_GE(place.left, 0);
        EXPECT_GE(place.top, 0);
        EXPECT_LE(place.right, client.right);
        EXPECT_LE(place.bottom, client.bottom);
        for (const auto& [other, otherPlace] : places) {
            RECT overlap{};
            // Right and bottom edges are exclusive, so controls that merely touch do not overlap:
            // the countdown ends at 99 where the rate beside it begins.
            EXPECT_FALSE(IntersectRect(&overlap, &place, &otherPlace)) << "overlaps " << other;
        }
        places.emplace_back(id, place);
    }
}

TEST_F(MonitorWindowTest, TheWidestTextsOfADearConnectionFitTheirFields) {
    // Checked once with the starting texts and the Stop label, then again with the widest texts,
    // as the layout has to hold both before and after it grows.
    monitor.ShowButton(MonitorButton::Stop);
    ExpectEveryTextFits(window);
    ShowTexts(monitor, std::begin(kWidestTexts), std::end(kWidestTexts));
    // Shows that the whole text is in the field, so the fit below is not owed to a shortened one.
    EXPECT_EQ(TextOf(Field(IDC_MON_COST)), L"12345,67 z\u0142");
    ExpectEveryTextFits(window);
    // The window grew to the right only: it still stands where the settings put it.
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, kLeft);
    EXPECT_EQ(frame.top, kTop);
    EXPECT_GT(frame.right - frame.left, Scaled(196));
}

// The cost widens the first column; the others move along with their widths, and back.
TEST_F(MonitorWindowTest, ADearCostWidensItsColumnAndTheFieldsNarrowBackWhenItFits) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const RECT cost = PlaceOf(Field(IDC_MON_COST));
    const RECT button = PlaceOf(Field(IDC_MON_LIST_BUTTON));
    const RECT total = PlaceOf(Field(IDC_MON_SENT_TOTAL));

    // A package's time left in the cost field is no wider; a made-up long text is.
    monitor.ShowCost(Utf8ToCp1250("1 234 567 890,12 zł"));
    const RECT wideCost = PlaceOf(Field(IDC_MON_COST));
    const int grown = (wideCost.right - wideCost.left) - (cost.right - cost.left);
    // Without real growth the comparisons that follow would hold for a layout that does not move
    // at all.
    ASSERT_GT(grown, 0);
    EXPECT_EQ(PlaceOf(Field(IDC_MON_TIME)).right, wideCost.right) << "time and cost one column";
    EXPECT_EQ(PlaceOf(Field(IDC_MON_LIST_BUTTON)).left, button.left + grown);
    EXPECT_EQ(PlaceOf(Field(IDC_MON_LIST_BUTTON)).right, button.right + grown);
    EXPECT_EQ(PlaceOf(Field(IDC_MON_SENT_TOTAL)).right, total.right + grown);
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, width + grown);

    // The short text must restore the exact starting rectangles. The column goes back to its
    // original width and no further, though this text might fit in less.
    monitor.ShowCost(Utf8ToCp1250("0,31 zł"));
    const RECT narrowCost = PlaceOf(Field(IDC_MON_COST));
    const RECT narrowTotal = PlaceOf(Field(IDC_MON_SENT_TOTAL));
    EXPECT_TRUE(EqualRect(&cost, &narrowCost));
    EXPECT_TRUE(EqualRect(&total, &narrowTotal));
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, width);
}

// Create and Destroy must work in turn on the same object, so whatever a round leaves behind, such
// as the registered window class, must not stop the next one.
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
        // Refused while a window exists. The first window must be unharmed by the attempt, which
        // the text shown next confirms.
        EXPECT_FALSE(monitor.Create(nullptr, model, 50, 50)) << "a second window at once";
        monitor.ShowTime("00:00:01");
        EXPECT_EQ(TextOf(GetDlgItem(monitor.handle(), IDC_MON_TIME)), L"00:00:01");
        monitor.Destroy();
        EXPECT_EQ(monitor.handle(), nullptr);
    }
    // Three rounds have started and stopped the poll; a timer forgotten in one of them would still
    // be listed.
    EXPECT_TRUE(timers.running.empty());
}

} // namespace
} // namespace taryfon
