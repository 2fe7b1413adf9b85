#include "ui/win32/monitor_window.h"

#include "platform/win32/wide.h"
#include "res/resource.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/texts.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace taryfon {

namespace {

// The window's outer width and the height it is made with; its height is then set so that
// the caption and border come on top of these 42 pixels.
constexpr int kWidth = 196;
constexpr int kHeight = 42;
constexpr int kCreatedAt = 20;
constexpr UINT kClassStyles = CS_VREDRAW | CS_HREDRAW | CS_BYTEALIGNWINDOW;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_SYSMENU;
constexpr unsigned kPollMilliseconds = 1000;

enum class FieldFont { System, Bold, Small, Gui };

// The controls stand in four columns, left to right: time and cost, countdown and button,
// rates, totals. A column widens when a text would not fit it, the ones right of it move.
enum Column { kTimeAndCost, kCountdown, kRates, kTotals };

struct ControlLayout {
    int id;
    const wchar_t* className;
    DWORD exStyle;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
    const wchar_t* text; // nullptr: the cost field's start text, MonitorStartCost()
    FieldFont font;
    Column column;
};

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kValueStyle = kShown | SS_CENTER | SS_CENTERIMAGE;
constexpr DWORD kTotalStyle = kShown | SS_RIGHT | SS_CENTERIMAGE;
// The room a push button's frame takes on each side of its text, and the room a field
// leaves beside its text so that it does not touch the edges, at 96 dots per inch.
constexpr int kButtonTextMargin = 4;
constexpr int kFieldTextMargin = 1;

constexpr ControlLayout kControls[] = {
    {IDC_MON_TIME, L"STATIC", WS_EX_STATICEDGE, kValueStyle, 0, 0, 62, 16, L"00:00:00",
     FieldFont::Bold, kTimeAndCost},
    {IDC_MON_COST, L"STATIC", WS_EX_STATICEDGE, kValueStyle, 0, 19, 62, 16, nullptr,
     FieldFont::Bold, kTimeAndCost},
    {IDC_MON_COUNTDOWN, L"STATIC", WS_EX_STATICEDGE, kValueStyle, 65, 0, 34, 18, L" ",
     FieldFont::System, kCountdown},
    {IDC_MON_SENT_RATE, L"STATIC", 0, kTotalStyle, 99, 0, 28, 18, L"0,00", FieldFont::Small,
     kRates},
    {IDC_MON_RECEIVED_RATE, L"STATIC", 0, kTotalStyle, 99, 19, 28, 18, L"0,00", FieldFont::Small,
     kRates},
    {IDC_MON_SENT_TOTAL, L"STATIC", WS_EX_STATICEDGE, kTotalStyle, 128, 0, 62, 18, L"0 kb",
     FieldFont::Gui, kTotals},
    {IDC_MON_RECEIVED_TOTAL, L"STATIC", WS_EX_STATICEDGE, kTotalStyle, 128, 19, 62, 18, L"0 kb",
     FieldFont::Gui, kTotals},
    // 35 wide, where 36 would lie one pixel under the received rate.
    {IDC_MON_LIST_BUTTON, L"BUTTON", 0, kShown | BS_PUSHBUTTON, 64, 19, 35, 18, L"Lista",
     FieldFont::Small, kCountdown},
};

// The width `control` needs for its text in its own font, its frame included.
int NeededWidth(HWND control, const ControlLayout& layout) {
    const Layout measure(control);
    RECT outer{};
    RECT client{};
    GetWindowRect(control, &outer);
    GetClientRect(control, &client);
    int needed =
        measure.TextSize(WindowText(control)).cx + (outer.right - outer.left) - client.right;
    const bool button = std::wstring_view(layout.className) == L"BUTTON";
    return needed + 2 * measure.Pixels(button ? kButtonTextMargin : kFieldTextMargin);
}

// How much wider than its 96-DPI width scaled `control` of `window` must be for its text.
int Widening(HWND window, const ControlLayout& control) {
    return NeededWidth(GetDlgItem(window, control.id), control) -
           Layout(window).Pixels(control.width);
}

COLORREF BackgroundColour(FieldBackground background) {
    return background == FieldBackground::White ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE);
}

HBRUSH SystemBrush(FieldBrush brush) {
    return GetSysColorBrush(brush == FieldBrush::Window ? COLOR_WINDOW : COLOR_BTNFACE);
}

} // namespace

MonitorWindow::~MonitorWindow() {
    Destroy();
}

bool MonitorWindow::Create(HWND owner, MonitorWindowModel& model, int left, int top) {
    if (handle()) {
        return false;
    }
    model_ = &model;
    const WindowClass windowClass{
        kMonitorWindowClass, kClassStyles, LoadIconW(instance_, MAKEINTRESOURCEW(IDI_IDLE)),
        static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IDLE), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                      LR_SHARED)),
        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    const Layout layout(owner);
    if (!CreateOf(instance_, windowClass, 0, L"Taryfon ", kWindowStyle, kCreatedAt, kCreatedAt,
                  layout.Pixels(kWidth), layout.Pixels(kHeight), owner)) {
        return false;
    }
    PlaceAt(left, top);
    pollTimer_ = timers_.Start(kPollMilliseconds, [this] { model_->Poll(); });
    return true;
}

void MonitorWindow::Destroy() {
    if (handle()) {
        DestroyWindow(handle());
    }
}

void MonitorWindow::SetField(int id, std::string_view text) {
    if (handle()) {
        SetDlgItemTextW(handle(), id, Wide(text).c_str());
        RefitAfterChangeOf(id);
    }
}

// The poll sets the fields every second: a text that still fits its column's width leaves
// the columns as they are, unless its column was widened and may narrow back.
void MonitorWindow::RefitAfterChangeOf(int id) {
    for (const ControlLayout& control : kControls)
        if (control.id == id && Widening(handle(), control) <= 0 && widening_[control.column] == 0)
            return;
    FitColumns();
}

void MonitorWindow::ShowTime(std::string_view text) {
    SetField(IDC_MON_TIME, text);
}

void MonitorWindow::ShowCost(std::string_view text) {
    SetField(IDC_MON_COST, text);
}

void MonitorWindow::ShowCountdown(std::string_view text) {
    SetField(IDC_MON_COUNTDOWN, text);
}

void MonitorWindow::ShowRate(TransferDirection direction, std::string_view text) {
    SetField(direction == TransferDirection::Sent ? IDC_MON_SENT_RATE : IDC_MON_RECEIVED_RATE,
             text);
}

void MonitorWindow::ShowTotal(TransferDirection direction, std::string_view text) {
    SetField(direction == TransferDirection::Sent ? IDC_MON_SENT_TOTAL : IDC_MON_RECEIVED_TOTAL,
             text);
}

void MonitorWindow::ShowButton(MonitorButton button) {
    SetField(IDC_MON_LIST_BUTTON, button == MonitorButton::Stop ? "Stop" : "Lista");
}

void MonitorWindow::SetCaption(std::string_view text) {
    if (handle()) {
        SetWindowTextW(handle(), Wide(text).c_str());
    }
}

void MonitorWindow::Show() {
    if (handle()) {
        ShowWindow(handle(), SW_SHOWNORMAL);
    }
}

void MonitorWindow::SetTopmost(bool topmost) {
    if (handle()) {
        SetWindowPos(handle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

LRESULT MonitorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                               wParam, lParam);
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

void MonitorWindow::OnCreate() {
    CreateFonts();
    CreateControls();
    FitColumns();
}

// The close box only hides the window, so the poll it owns goes on.
void MonitorWindow::OnClose() {
    ShowWindow(handle(), SW_HIDE);
}

// No PostQuitMessage here: the program's loop is the main window's modal one, which ends
// itself; a quit message would end the next modal loop of the thread instead.
void MonitorWindow::OnDestroy() {
    timers_.Stop(pollTimer_);
    pollTimer_ = 0;
    boldFont_.Reset();
    smallFont_.Reset();
}

LRESULT MonitorWindow::OnControlColour(HDC dc, HWND control, WPARAM wParam, LPARAM lParam) {
    FieldColours colours = model_->Colours(GetDlgCtrlID(control));
    if (colours.brush == FieldBrush::None) {
        return Default(WM_CTLCOLORSTATIC, wParam, lParam);
    }
    SetTextColor(dc, colours.text);
    if (colours.background != FieldBackground::Default) {
        SetBkColor(dc, BackgroundColour(colours.background));
    }
    return reinterpret_cast<LRESULT>(SystemBrush(colours.brush));
}

// Only a click of the button itself: a command with no control handle comes from elsewhere.
void MonitorWindow::OnCommand(int id, int code, HWND control) {
    if (id == IDC_MON_LIST_BUTTON && code == BN_CLICKED && control) {
        model_->ButtonPressed();
    }
}

void MonitorWindow::CreateFonts() {
    // 8 points bold (the face's smallest size a bitmap face rounds 8 pixels up to) and 7.5
    // points, 10 pixels high at 96 dots per inch.
    const Layout layout(handle());
    boldFont_ = layout.MakeFont(L"MS Sans Serif", 80, FW_BOLD);
    smallFont_ = layout.MakeFont(L"Tahoma", 75, FW_NORMAL);
}

void MonitorWindow::CreateControls() {
    const Layout pixels(handle());
    for (const ControlLayout& layout : kControls) {
        const std::wstring text = layout.text ? layout.text : Wide(MonitorStartCost());
        HWND control = CreateWindowExW(
            layout.exStyle, layout.className, text.c_str(), layout.style, pixels.Pixels(layout.x),
            pixels.Pixels(layout.y), pixels.Pixels(layout.width), pixels.Pixels(layout.height),
            handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)), instance_, nullptr);
        HGDIOBJ font = nullptr;
        switch (layout.font) {
        case FieldFont::Bold:
            font = boldFont_.get();
            break;
        case FieldFont::Small:
            font = smallFont_.get();
            break;
        case FieldFont::Gui:
            font = GetStockObject(DEFAULT_GUI_FONT);
            break;
        case FieldFont::System:
            continue;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void MonitorWindow::PlaceAt(int left, int top) {
    const Layout layout(handle());
    int height =
        layout.Pixels(kHeight) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    SetWindowPos(handle(), nullptr, left, top, WindowWidth(), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int MonitorWindow::WindowWidth() const {
    return Layout(handle()).Pixels(kWidth) + std::accumulate(widening_.begin(), widening_.end(), 0);
}

// Each column as wide as its widest text needs, never narrower than its 96-DPI width scaled.
void MonitorWindow::FitColumns() {
    std::array<int, kColumnCount> widening{};
    for (const ControlLayout& control : kControls)
        widening[control.column] = std::max(widening[control.column], Widening(handle(), control));
    if (widening == widening_)
        return;
    widening_ = widening;
    PlaceControls();
    RECT frame{};
    GetWindowRect(handle(), &frame);
    SetWindowPos(handle(), nullptr, 0, 0, WindowWidth(), frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MonitorWindow::PlaceControls() {
    const Layout layout(handle());
    for (const ControlLayout& control : kControls) {
        const int shift = std::accumulate(widening_.begin(), widening_.begin() + control.column, 0);
        SetWindowPos(GetDlgItem(handle(), control.id), nullptr, layout.Pixels(control.x) + shift,
                     layout.Pixels(control.y),
                     layout.Pixels(control.width) + widening_[control.column],
                     layout.Pixels(control.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace taryfon
