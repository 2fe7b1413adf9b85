/*
 * Lays out, colours, shows and hides a row of labelled value fields. The places the template gave
 * the controls are saved once, during initialisation, and every later layout starts from them, so
 * repeated fitting neither drifts nor adds up. FitValues places the columns first, then widens
 * what surrounds them by the growth that gives. Showing does not fit, so new texts need their own
 * FitValues call.
 */
#include "ui/win32/statistics_dialog.h"

#include "res/resource.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/modeless_keys.h"
#include "ui/win32/value_fields.h"

#include <algorithm>
#include <array>

namespace taryfon {

namespace {

// In the row's order from left to right: entry i fills columns_[i], the first anchors the row and
// the last gives its right edge. The count must match the size of columns_.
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

// The dialog's face and size, drawn bold, at the screen's dots per inch.
constexpr int kValueFontTenthsOfPoint = 80;

} // namespace

// The fields use the font until the window is gone, so the window goes first.
StatisticsDialog::~StatisticsDialog() {
    // Destroyed here, while the object is still a StatisticsDialog, so that WM_DESTROY still
    // reaches its OnMessage and the keys are detached.
    if (handle())
        DestroyWindow(handle());
}

bool StatisticsDialog::Create(HINSTANCE instance, HWND mainWindow) {
    mainWindow_ = mainWindow;
    return CreateModeless(instance, IDD_STATISTICS, mainWindow) != nullptr;
}

bool StatisticsDialog::OnInit() {
    PrepareValueFields();
    KeepTemplatePlaces();
    AttachDialogKeys(handle());
    return true;
}

void StatisticsDialog::PrepareValueFields() {
    valueFont_ = Layout(handle()).MakeFont(L"MS Sans Serif", kValueFontTenthsOfPoint, FW_BOLD);
    for (int id : kValueFields) {
        HWND field = GetDlgItem(handle(), id);
        SetWindowTextW(field, L" ");
        SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(valueFont_.get()), FALSE);
    }
}

// The template lays each value field out right after the label above it.
void StatisticsDialog::KeepTemplatePlaces() {
    for (size_t i = 0; i < kValueFields.size(); ++i) {
        ValueColumn& column = columns_[i];
        column.field = GetDlgItem(handle(), kValueFields[i]);
        // The previous sibling is the control just before in the template, so reordering the
        // template would pair fields with wrong labels.
        column.label = GetWindow(column.field, GW_HWNDPREV);
        column.fieldPlace = PlaceInParent(column.field);
        column.labelPlace = PlaceInParent(column.label);
    }
    // For the same reason the group must stand directly before the first label.
    group_ = GetWindow(columns_[0].label, GW_HWNDPREV);
    groupPlace_ = PlaceInParent(group_);
    okPlace_ = PlaceInParent(GetDlgItem(handle(), IDC_STATS_OK));
    RECT window{};
    GetWindowRect(handle(), &window);
    windowSize_ = {window.right - window.left, window.bottom - window.top};
}

void StatisticsDialog::FitValues() {
    if (!handle() || !columns_[0].field)
        return;
    // Never negative, so shorter values bring the window back to its template size but not below
    // it.
    GrowRightBy(std::max(0, PlaceColumns() - static_cast<int>(columns_.back().fieldPlace.right)));
}

// Left to right from the first field's place with the template's gaps, each column as wide
// as its place or its value; returns where the last one ends.
int StatisticsDialog::PlaceColumns() {
    // The first gap serves the whole row. With fields at 10-60 and 70-120 the gap is 10; a first
    // value needing 65 pixels ends at 75, the second field starts at 85 and ends at 135, a growth
    // of 15.
    const int gap = columns_[1].fieldPlace.left - columns_[0].fieldPlace.right;
    int left = columns_[0].fieldPlace.left;
    for (const ValueColumn& column : columns_) {
        const RECT& field = column.fieldPlace;
        const RECT& label = column.labelPlace;
        const int width = std::max<int>(field.right - field.left, WidthForText(column.field));
        SetWindowPos(column.field, nullptr, left, field.top, width, field.bottom - field.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(column.label, nullptr, left, label.top, width, label.bottom - label.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        left += width + gap;
    }
    // Takes back the gap added after the last column.
    return left - gap;
}

// The growth is added to the saved sizes, not the current ones, so 0 restores the template's
// layout.
void StatisticsDialog::GrowRightBy(int growth) {
    const auto keepOrder = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(group_, nullptr, 0, 0, groupPlace_.right - groupPlace_.left + growth,
                 groupPlace_.bottom - groupPlace_.top, SWP_NOMOVE | keepOrder);
    SetWindowPos(GetDlgItem(handle(), IDC_STATS_OK), nullptr, okPlace_.left + growth, okPlace_.top,
                 0, 0, SWP_NOSIZE | keepOrder);
    SetWindowPos(handle(), nullptr, 0, 0, windowSize_.cx + growth, windowSize_.cy,
                 SWP_NOMOVE | keepOrder);
    InvalidateRect(handle(), nullptr, TRUE);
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
        // A null brush means no value field, and the message is left unhandled.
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
    // This colours the background of the text; the brush fills the rest and belongs to the system,
    // so it is not deleted.
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

} // namespace taryfon
