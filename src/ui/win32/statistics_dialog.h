#pragma once
// The statistics dialog 110 "Mini statystyka wg ustawień daty od-do": the totals of the
// main window's list in seven bold fields. Made hidden together with the main window and
// kept for its whole life; "Szczegóły" shows it and is greyed while it is shown.

#include "ui/win32/dialog.h"
#include "ui/win32/kit/gdi.h"

#include <array>

namespace taryfon {

class StatisticsDialog : public Dialog {
public:
    StatisticsDialog() = default;
    ~StatisticsDialog() override;

    // Creates the dialog, hidden, as a modeless window owned by `mainWindow`. Returns false
    // when it could not be created.
    bool Create(HINSTANCE instance, HWND mainWindow);

    // Centred over the main window and shown; the main window's "Szczegóły" greyed.
    void ShowCentredOverMainWindow();
    // Hidden, not destroyed; "Szczegóły" enabled again.
    void Hide();
    // The value fields as wide as their texts; when the row grows past its place, the group,
    // the window and the right "OK" move out with it.
    void FitValues();

    HFONT valueFont() const { return valueFont_.get(); }

protected:
    bool OnInit() override;
    void OnOk() override { Hide(); }
    void OnCancel() override { Hide(); }
    void OnClose() override { Hide(); }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // A value field, the label above it, and where the template put both.
    struct ValueColumn {
        HWND label = nullptr;
        HWND field = nullptr;
        RECT labelPlace{};
        RECT fieldPlace{};
    };

    void PrepareValueFields();
    void KeepTemplatePlaces();
    int PlaceColumns();
    void GrowRightBy(int growth);
    INT_PTR ValueFieldColours(HDC dc, HWND control);
    void EnableDetailsButton(bool enabled);

    HWND mainWindow_ = nullptr;
    Font valueFont_;
    std::array<ValueColumn, 7> columns_{};
    HWND group_ = nullptr;
    RECT groupPlace_{};
    RECT okPlace_{};
    SIZE windowSize_{};
};

} // namespace taryfon
