#include "ui/win32/monitor_window.h"

#include "platform/win32/wide.h"
#include "res/resource.h"

#include <cwchar>
#include <exception>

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

struct ControlLayout {
    int id;
    const wchar_t* className;
    DWORD exStyle;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
    const wchar_t* text;
    FieldFont font;
};

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTotalStyle = kShown | SS_RIGHT | SS_CENTERIMAGE;

constexpr ControlLayout kControls[] = {
    {IDC_MON_TIME, L"STATIC", WS_EX_STATICEDGE, kShown | SS_CENTER, 0, 0, 62, 16, L"00:00:00",
     FieldFont::Bold},
    {IDC_MON_COST, L"STATIC", WS_EX_STATICEDGE, kShown | SS_CENTER, 0, 19, 62, 16, L"0,00 zł",
     FieldFont::Bold},
    {IDC_MON_COUNTDOWN, L"STATIC", WS_EX_STATICEDGE, kShown | SS_CENTER, 65, 0, 34, 18, L" ",
     FieldFont::System},
    {IDC_MON_SENT_RATE, L"STATIC", 0, kTotalStyle, 99, 0, 28, 18, L"0,00", FieldFont::Small},
    {IDC_MON_RECEIVED_RATE, L"STATIC", 0, kTotalStyle, 99, 19, 28, 18, L"0,00", FieldFont::Small},
    {IDC_MON_SENT_TOTAL, L"STATIC", WS_EX_STATICEDGE, kTotalStyle, 128, 0, 62, 18, L"0 kb",
     FieldFont::Gui},
    {IDC_MON_RECEIVED_TOTAL, L"STATIC", WS_EX_STATICEDGE, kTotalStyle, 128, 19, 62, 18, L"0 kb",
     FieldFont::Gui},
    {IDC_MON_LIST_BUTTON, L"BUTTON", 0, kShown | BS_PUSHBUTTON, 64, 19, 36, 18, L"Lista",
     FieldFont::Small},
};

HFONT MakeFont(const wchar_t* face, LONG height, LONG weight) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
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
    if (window_ || !RegisterWindowClass()) {
        return false;
    }
    model_ = &model;
    // The procedure keeps the window's handle from WM_NCCREATE on.
    if (!CreateWindowExW(0, kMonitorWindowClass, L"Taryfon ", kWindowStyle, kCreatedAt, kCreatedAt,
                         kWidth, kHeight, owner, nullptr, instance_, this)) {
        return false;
    }
    PlaceAt(left, top);
    pollTimer_ = timers_.Start(kPollMilliseconds, [this] { model_->Poll(); });
    return true;
}

void MonitorWindow::Destroy() {
    if (window_) {
        DestroyWindow(window_);
    }
}

void MonitorWindow::SetField(int id, std::string_view text) {
    if (window_) {
        SetDlgItemTextW(window_, id, Wide(text).c_str());
    }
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
    if (window_) {
        SetWindowTextW(window_, Wide(text).c_str());
    }
}

void MonitorWindow::Show() {
    if (window_) {
        ShowWindow(window_, SW_SHOWNORMAL);
    }
}

void MonitorWindow::SetTopmost(bool topmost) {
    if (window_) {
        SetWindowPos(window_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

LRESULT CALLBACK MonitorWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MonitorWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<MonitorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = self->DispatchGuarded(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return result;
}

// An exception that crossed into the system's code would end the program: the message is
// left to the system's default instead.
LRESULT MonitorWindow::DispatchGuarded(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Dispatch(message, wParam, lParam);
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
    } catch (...) {
        OutputDebugStringA("a monitor window handler threw");
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT MonitorWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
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
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MonitorWindow::OnCreate() {
    CreateFonts();
    CreateControls();
}

// The close box only hides the window, so the poll it owns goes on.
void MonitorWindow::OnClose() {
    ShowWindow(window_, SW_HIDE);
}

// No PostQuitMessage here: the program's loop is the main window's modal one, which ends
// itself; a quit message would end the next modal loop of the thread instead.
void MonitorWindow::OnDestroy() {
    timers_.Stop(pollTimer_);
    pollTimer_ = 0;
    DeleteObject(boldFont_);
    DeleteObject(smallFont_);
    boldFont_ = nullptr;
    smallFont_ = nullptr;
}

LRESULT MonitorWindow::OnControlColour(HDC dc, HWND control, WPARAM wParam, LPARAM lParam) {
    FieldColours colours = model_->Colours(GetDlgCtrlID(control));
    if (colours.brush == FieldBrush::None) {
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, wParam, lParam);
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

bool MonitorWindow::RegisterWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExW(instance_, kMonitorWindowClass, &windowClass)) {
        return true;
    }
    windowClass.style = kClassStyles;
    windowClass.lpfnWndProc = &MonitorWindow::Procedure;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_IDLE));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IDLE),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMonitorWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

void MonitorWindow::CreateFonts() {
    boldFont_ = MakeFont(L"MS Sans Serif", -8, FW_BOLD);
    smallFont_ = MakeFont(L"Tahoma", -10, FW_NORMAL);
}

void MonitorWindow::CreateControls() {
    for (const ControlLayout& layout : kControls) {
        HWND control = CreateWindowExW(layout.exStyle, layout.className, layout.text, layout.style,
                                       layout.x, layout.y, layout.width, layout.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)),
                                       instance_, nullptr);
        HGDIOBJ font = nullptr;
        switch (layout.font) {
        case FieldFont::Bold:
            font = boldFont_;
            break;
        case FieldFont::Small:
            font = smallFont_;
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
    int height = kHeight + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    SetWindowPos(window_, nullptr, left, top, kWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace taryfon
