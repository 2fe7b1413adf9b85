// Opens the main window's template with its toolbar and one of its parts, for screenshots:
//   taryfon_show_main_parts.exe toolbar | tooltip | statistics | statistics-large | about | import
// "statistics-large" fills the statistics with the widest values the totals reach.

#include "platform/win32/shell.h"
#include "res/resource.h"
#include "ui/main/about_links.h"
#include "ui/main/connection_list.h"
#include "ui/win32/about_box.h"
#include "ui/win32/dialog.h"
#include "ui/win32/import_window.h"
#include "ui/win32/statistics_dialog.h"
#include "ui/win32/toolbar.h"

#include <commctrl.h>

#include <filesystem>
#include <string>

namespace {

using namespace taryfon;

// Runs the main window's template as a modal dialog with just enough behind it to bring up one
// part for a picture. The command line becomes the mode; OnInit sets up the toolbar and fills the
// statistics, and a short timer then calls ShowPart, which opens what the mode names. The
// statistics open through the same button command a user would give.
std::filesystem::path ProgramDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Modes are compared as whole strings. One that ShowPart does not name, such as "toolbar", leaves
// just the window and its toolbar.
class MainParts : public Dialog {
public:
    explicit MainParts(std::string mode) : mode_(std::move(mode)) {}

protected:
    bool OnInit() override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        toolbar_.SetUp(handle(), instance, ProgramDirectory());
        // Must come before the controls are asked for and filled: the fields exist only once the
        // dialog does.
        statistics_.Create(instance, handle());
        Win32Controls fields = statistics_.controls();
        if (mode_ == "statistics-large")
            ShowStatisticsTotals({"99999", "7500:00:00", "38146,97 MB", "38146,97 MB", "999992",
                                  "98765", "30654,90 z\xb3"},
                                 fields);
        else
            ShowStatisticsTotals(
                {"27", "14:05:31", "3,2 MB", "41,7 MB", "38400", "312", "124,80 z\xb3"}, fields);
        statistics_.FitValues();
        // OnInit runs before the window is on screen, and the parts need it there, so ShowPart
        // waits for this timer.
        SetTimer(handle(), 1, 800, nullptr);
        return true;
    }
    bool OnNotify(const NMHDR& header, LRESULT&) override { return AnswerToolbarTooltip(header); }
    bool OnCommand(int id, int code, HWND) override {
        if (id == IDC_MAIN_DETAILS && code == BN_CLICKED)
            statistics_.ShowCentredOverMainWindow();
        return id == IDC_MAIN_DETAILS;
    }
    void OnClose() override { End(0); }
    // Once the window is shown, as a person would use it.
    bool OnTimer(UINT_PTR timer) override {
        // Windows timers repeat. Stopping this one first keeps a second tick from opening the part
        // again while ShowPart is still handling messages.
        KillTimer(handle(), timer);
        ShowPart();
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override {
        if (message == WM_SIZE)
            toolbar_.Fit();
        if (message == WM_SYSCOLORCHANGE)
            toolbar_.SetUp(handle(), GetModuleHandleW(nullptr), ProgramDirectory());
        // False even for the two messages handled above, so that their usual processing still
        // follows.
        return false;
    }

private:
    void ShowPart() {
        if (mode_ == "tooltip")
            PointAtHelpButton();
        if (mode_ == "statistics" || mode_ == "statistics-large")
            SendDlgItemMessageW(handle(), IDC_MAIN_DETAILS, BM_CLICK, 0, 0);
        if (mode_ == "about")
            RunAboutBox(GetModuleHandleW(nullptr), handle(), shell_);
        // The notice of an import of the most lines a log may have, long enough to be seen.
        if (mode_ == "import")
            ShowImportWindow(GetModuleHandleW(nullptr), handle(), 4294967295u, 10000);
    }
    void PointAtHelpButton() {
        RECT button{};
        // TB_GETITEMRECT wants a button's position in the bar, not its command id, hence the
        // lookup.
        const auto index = SendMessageW(toolbar_.handle(), TB_COMMANDTOINDEX, IDM_TB_HELP, 0);
        SendMessageW(toolbar_.handle(), TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
        POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        ClientToScreen(toolbar_.handle(), &centre);
        // Stopping 3 pixels short first makes the second call a real move, even if the pointer
        // already rested on the centre; the tooltip waits for mouse movement.
        SetCursorPos(centre.x - 3, centre.y - 3);
        SetCursorPos(centre.x, centre.y);
    }

    std::string mode_;
    Toolbar toolbar_;
    StatisticsDialog statistics_;
    Win32Shell shell_;
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // The control classes must be registered before RunModal, since a dialog is not created when
    // its template uses an unknown class.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    MainParts window(commandLine ? commandLine : "");
    return static_cast<int>(window.RunModal(instance, IDD_MAIN, nullptr));
}
