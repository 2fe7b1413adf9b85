#include "ui/win32/statistics_dialog.h"

#include "res/resource.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/modeless_keys.h"

#include <array>

namespace taryfon {

namespace {

constexpr std::array<int, 7> kValueFields{IDC_STATS_COUNT,    IDC_STATS_TIME,     IDC_STATS_SENT,
                                          IDC_STATS_RECEIVED, IDC_STATS_TRANSFER, IDC_STATS_UNITS,
                                          IDC_STATS_COST};

bool IsValueField(int id) {
    for (int field : kValueFields) {
        if (field == id)
            return true;
    }
    return false;
}

// "MS Sans Serif" is a bitmap font whose smallest size is 8 points: asked for a height of 5,
// the font mapper gives that size. A system that substitutes a scalable face (Wine) would
// draw 5 pixels high, too small to read, so the size the mapper picks is asked for outright.
constexpr int kValueFontHeight = -11;

HFONT CreateValueFont() {
    return CreateFontW(kValueFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

} // namespace

// The fields use the font until the window is gone, so the window goes first.
StatisticsDialog::~StatisticsDialog() {
    if (handle())
        DestroyWindow(handle());
}

bool StatisticsDialog::Create(HINSTANCE instance, HWND mainWindow) {
    mainWindow_ = mainWindow;
    return CreateModeless(instance, IDD_STATISTICS, mainWindow) != nullptr;
}

bool StatisticsDialog::OnInit() {
    PrepareValueFields();
    AttachDialogKeys(handle());
    return true;
}

void StatisticsDialog::PrepareValueFields() {
    valueFont_.Reset(CreateValueFont());
    for (int id : kValueFields) {
        HWND field = GetDlgItem(handle(), id);
        SetWindowTextW(field, L" ");
        SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(valueFont_.get()), FALSE);
    }
}

void StatisticsDialog::ShowCentredOverMainWindow() {
    CentreOver(handle(), mainWindow_);
    ShowWindow(handle(), SW_SHOW);
    EnableDetailsButton(false);
}

void StatisticsDialog::Hide() {
    ShowWindow(handle(), SW_HIDE);
    EnableDetailsButton(true);
}

void StatisticsDialog::EnableDetailsButton(bool enabled) {
    if (HWND details = GetDlgItem(mainWindow_, IDC_MAIN_DETAILS))
        EnableWindow(details, enabled ? TRUE : FALSE);
}

bool StatisticsDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CTLCOLORSTATIC) {
        result = ValueFieldColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        return result != 0;
    }
    if (message == WM_DESTROY)
        DetachDialogKeys(handle());
    return false;
}

// The value fields on white over the window colour; the labels keep the dialog's colours.
INT_PTR StatisticsDialog::ValueFieldColours(HDC dc, HWND control) {
    if (!IsValueField(GetDlgCtrlID(control)))
        return 0;
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

} // namespace taryfon
