#pragma once
// The main window, dialog 100. For now it opens (centred, with the idle icon), runs the
// version check and closes; what the program tells it arrives through MainWindowView.

#include "ui/main_window_view.h"
#include "ui/version_check.h"
#include "ui/win32/dialog.h"

namespace taryfon {

class Program;

class MainDialog : public Dialog, public MainWindowView {
public:
    MainDialog(Program& program, const WindowsVersion& version)
        : program_(program), version_(version) {}

    void ShowList(const Ledger& ledger, const ListTotals& totals) override;
    void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) override;
    void DataFileNotSaved() override {}

protected:
    bool OnInit() override;
    void OnClose() override;

private:
    void CentreOnDesktop();

    Program& program_;
    WindowsVersion version_;
};

// Runs the main window modally with no owner until it is closed; returns 0, or -1 when
// the window could not be created. The common controls must be initialised before.
INT_PTR RunMainDialog(HINSTANCE instance, Program& program, const WindowsVersion& version);

} // namespace taryfon
