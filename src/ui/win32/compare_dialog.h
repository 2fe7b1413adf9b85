#pragma once
// The dialog 124 "Porównaj taryfy", modal over the main window: a list view of the
// comparison's rows and the buttons "Dodaj plik…", "Usuń", "Zapisz bieżącą taryfę…" and
// "Zamknij". The Delete key in the list removes the selected file as "Usuń" does.

#include "program/program.h"
#include "ui/main/tariff_comparison.h"
#include "ui/win32/dialog.h"

namespace taryfon {

class CompareDialog : public Dialog {
public:
    explicit CompareDialog(Program& program)
        : program_(program), comparison_(program.ledger, program.services.files) {}

    INT_PTR Run(HINSTANCE instance, HWND owner);

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    void OnCancel() override { End(IDCANCEL); }

private:
    void AddColumns();
    void ShowRows();
    int SelectedRow();
    void UpdateRemoveButton();
    void AddFiles();
    void RemoveSelected();
    void SaveCurrent();
    void Tell(const std::string& message);
    WindowRef Owner() const { return reinterpret_cast<WindowRef>(handle()); }

    Program& program_;
    TariffComparison comparison_;
    HWND owner_ = nullptr;
};

// "Porównaj taryfy…" of the main window's "Plik" menu.
void RunCompareDialog(HINSTANCE instance, HWND owner, Program& program);

} // namespace taryfon
