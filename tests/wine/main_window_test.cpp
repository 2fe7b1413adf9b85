// The main window's list, commands, tray menu and close behaviour, opened in-process on a
// table of its own.

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/dates.h"
#include "core/file_io.h"
#include "program/program.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "support/march_records.h"
#include "support/monitor_fakes.h"
#include "ui/win32/main_dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::MarchRecord;
using testing::PumpMessages;
using testing::ThisModule;

// The row goes in WPARAM and the column in the item. The buffer is zeroed first, so a read that
// fails gives an empty string, and a cell longer than 127 characters is cut.
std::wstring CellText(HWND list, int row, int column) {
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// A list view has no message for its number of columns, so the count comes from its header
// control. The position of a header here is the same index CellText and ColumnWidth take.
std::vector<std::wstring> Headers(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    std::vector<std::wstring> headers;
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        LVCOLUMNW column{};
        // The mask names the fields the control may fill; without LVCF_TEXT the buffer would stay
        // empty.
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
        headers.emplace_back(text);
    }
    return headers;
}

int ItemCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// The width `text` takes in `window`'s own font.
int TextWidth(HWND window, const std::wstring& text) {
    // A DC from GetDC starts with the system font, so the window's own font is selected before
    // measuring; otherwise the width would not be that of the text as drawn.
    HDC dc = GetDC(window);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The font belongs to the window, so it is taken out of the DC before the DC goes back.
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size.cx;
}

int ColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

// The dialog's font sets the scale: when its average character is 6 pixels wide, 4 horizontal
// units make 6 pixels, so 20 units give 30 and 36 give 54. The handle has to be a dialog's, as
// MapDialogRect fails for other windows.
int DialogUnitsWide(HWND dialog, int units) {
    RECT box{0, 0, units, 0};
    MapDialogRect(dialog, &box);
    return box.right;
}

// The 12 pixels a column adds to its text at 96 dots per inch, at the screen's.
int TextPadding() {
    // MulDiv rounds to the nearest pixel: 96 dots per inch give 12, 120 give 15 and 144 give 18.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return MulDiv(12, dpi, 96);
}

// The widest cells the list's formats make: a transfer of six digits and the speed of a
// 17576 bps modem, then 750 hours of 3.8 GB each way, priced at over 9 000 units and
// 3 000 zl.
ConnectionRecord FastRecord() {
    // One second carries 62499 + 62500 = 124999 bytes, or 999992 bits, the most that still fits
    // six digits: one more byte would make 1000000.
    ConnectionRecord fast = MarchRecord(1, 36000, 1);
    fast.bytesSent = 62499;
    fast.bytesReceived = 62500;
    fast.speedBps = 17576;
    return fast;
}

ConnectionRecord LongRecord() {
    // 2700000 seconds are 750 hours. 4000000000 is above the largest signed 32-bit value but below
    // 4294967295, so the literal has to be unsigned.
    ConnectionRecord longest = MarchRecord(2, 36000, 2700000);
    longest.bytesSent = longest.bytesReceived = 4000000000u;
    return longest;
}

// Each test gets a new fixture, so tables and settings do not carry over. Tests fill `program` and
// choose the settings first, then call Open, which builds the window from them. Two tests run the
// dialog modally instead; they never call Open, and `window` and `list` stay null in them.
class MainWindowWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        // Common control classes have to be registered before a dialog template that uses them is
        // created.
        InitControlsOnce();
        // The data file goes to a temporary folder, where the delete test reads it back.
        program.paths = {folder.path(), {}};
        // Noon on Tuesday 2 March 2004, inside the month MarchRecord uses, so a test can set an
        // April record against the current month.
        fakes.clock.now = {2004, 3, 2, 2, 12, 0, 0, 0};
    }
    void Open() {
        // ASSERT_NE returns from the function on failure, which is why Open is void and reports
        // through the test result.
        ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_MAIN, nullptr), nullptr);
        window = dialog.handle();
        list = GetDlgItem(window, IDC_MAIN_LIST);
    }
    // Records go straight into the table, behind the window's back: after Open, the list shows
    // them once RebuildList has run.
    void Add(std::initializer_list<ConnectionRecord> records) {
        for (const ConnectionRecord& record : records)
            program.ledger.table.Append(record);
    }

    // Members are built from top to bottom and destroyed in reverse. `program` takes services from
    // `fakes`, and `dialog` refers to `program`, `system` and `fakes`, so the dialog has to come
    // last and go first.
    testing::FakeServices fakes;
    testing::FakeMonitorSystem system;
    testing::TempDir folder;
    Program program{fakes.services()};
    // The system version is handed over as data: NT 5.1 build 2600 is Windows XP.
    MainDialog dialog{program,
                      {kPlatformNt, 5, 1, 2600, ""},
                      {system.remoteAccess, system.perfStats, system.captions, fakes.timers}};
    HWND window = nullptr;
    HWND list = nullptr;
};

TEST_F(MainWindowWin32, ListsTheMonthsRowsInTheColumnsTheSettingsShow) {
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30)});
    // The third record is moved to April to show that rows outside the month are left out of both
    // the list and the total.
    ConnectionRecord april = MarchRecord(1, 0, 60);
    april.date = MakePackedDate(2004, 4, 1);
    Add({april});
    // These two settings change the column set: the end time adds "Do godz" after the start time,
    // and hiding the id drops the "ld" column that otherwise comes last.
    program.ledger.settings.showEndTimeColumn = 1;
    program.ledger.settings.hideIdColumn = 1;
    Open();
    ASSERT_EQ(ItemCount(list), 2);
    const std::vector<std::wstring> headers = {L"",
                                               L"Lp.",
                                               L"Data",
                                               L"Godzina",
                                               L"Do godz",
                                               L"Czas",
                                               L"Pr\u0119dko\u015b\u0107",
                                               L"Wys\u0142ano",
                                               L"Odebrano",
                                               L"Transfer",
                                               L"JT",
                                               L"Koszt"};
    EXPECT_EQ(Headers(list), headers);
    // Column 0 is an empty one of no width. A list view always aligns its column 0 to the left, so
    // "Lp." can be right-aligned only from column 1 on.
    EXPECT_EQ(CellText(list, 0, 0), L"");
    EXPECT_EQ(CellText(list, 1, 1), L"2");
    EXPECT_EQ(CellText(list, 1, 2), L"02.03.2004");
    // 40000 seconds after midnight are 11:06:40, and a length of 30 seconds ends the connection at
    // 11:07:10.
    EXPECT_EQ(CellText(list, 1, 3), L"11:06:40");
    EXPECT_EQ(CellText(list, 1, 4), L"11:07:10");
    const DWORD extended =
        static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(extended & LVS_EX_GRIDLINES);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    // The format word can carry other flags beside the alignment, so those are masked off before
    // comparing.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(column.cx, DialogUnitsWide(window, 20)); // 30 pixels at 96 dots per inch
    Win32Controls fields(window);
    // 90 + 30 seconds; with April's 60 it would read 00:03:00.
    EXPECT_EQ(fields.text(IDC_MAIN_TOTAL_TIME), "00:02:00");
    EXPECT_EQ(Cp1250ToUtf8(fields.text(IDC_MAIN_MONTH_TEXT)), "Marzec");
}

TEST_F(MainWindowWin32, DeleteAsksAndRemovesTheFocusedRowsRecord) {
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30), MarchRecord(3, 3661, 5)});
    Open();
    LVITEMW focus{};
    // stateMask names the bits to change and state gives their new values; with an empty mask the
    // message would change nothing. The delete command works on the focused row, here row 0.
    focus.state = focus.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&focus));
    // The answer is set beforehand because SendMessageW returns after the command has run,
    // question included.
    fakes.messages.answer = MessageResult::Yes;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TB_DELETE, BN_CLICKED), 0);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    // The question names the record by its date and start time: 36000 seconds are 10:00:00.
    EXPECT_EQ(fakes.messages.shown[0].text, "01.03.2004  10:00:00");
    EXPECT_EQ(fakes.messages.shown[0].caption, "Czy na pewno chcesz to usunąć?");
    EXPECT_EQ(reinterpret_cast<HWND>(fakes.messages.shown[0].owner), window);
    EXPECT_EQ(ItemCount(list), 2);
    // The second record has moved up to row 0, so it was the focused record that went and not
    // another.
    EXPECT_EQ(CellText(list, 0, 2), L"02.03.2004");
    EXPECT_EQ(program.ledger.table.size(), 2u);
    // The rebuilt list has no focused row, so a second delete asks nothing.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TB_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    // The file is read while the window is still open, so the delete itself must have saved the
    // table; 80 bytes is its size with two records left.
    const auto stored = ReadFileBytes(program.paths.dataFile());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 80u);
}

TEST_F(MainWindowWin32, WithCloseToTrayTheCloseBoxOnlyHides) {
    program.ledger.settings.closeToTray = 1;
    Open();
    // The window has to be visible first, or the wait below would succeed at once and prove
    // nothing.
    ShowWindow(window, SW_SHOW);
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Hiding may take further messages after the command, so the queue is pumped for up to two
    // seconds until the window is gone from view.
    EXPECT_TRUE(PumpMessages(2000, [&] { return !IsWindowVisible(window); }));
    // A destroyed window is not visible either; this check tells hiding from closing.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(fakes.messages.shown.empty());
    // A double click on the tray icon brings it back.
    SendMessageW(window, kTrayIconMessage, 0, WM_LBUTTONDBLCLK);
    // IsWindowVisible is also true for a minimised window, so IsIconic has to confirm that it was
    // restored.
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
}

// Carries what the timer callback saw back to the test. The two flags start at the values the test
// rejects, so a callback that never got that far makes the test fail.
struct StartSeen {
    MainDialog* dialog = nullptr;
    bool waited = false;
    HWND window = nullptr;
    bool visibleAfterStart = true;
    bool visibleAfterDoubleClick = false;
};
// A timer callback has no parameter for data of its own, so it shares this object with the test.
StartSeen startSeen;

// Runs once the modal loop has gone idle: looks, double-clicks the tray icon, looks, ends.
// A timer that ran out while the window opened comes before the loop's first idle time, so
// the first call only waits once more.
void CALLBACK LookAfterStart(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and one set without a window has an id chosen by the
    // system, which arrives here as `timer`.
    KillTimer(nullptr, timer);
    if (!startSeen.waited) {
        startSeen.waited = true;
        SetTimer(nullptr, 0, 300, LookAfterStart);
        return;
    }
    HWND window = startSeen.dialog->handle();
    // Kept for the test, where a null handle means the look never took place.
    startSeen.window = window;
    startSeen.visibleAfterStart = IsWindowVisible(window) != FALSE;
    SendMessageW(window, kTrayIconMessage, 0, WM_LBUTTONDBLCLK);
    startSeen.visibleAfterDoubleClick = IsWindowVisible(window) != FALSE;
    // RunModal returns only when the dialog ends. The test has turned the exit confirmation off,
    // so this command ends it without a question.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TRAY_EXIT, 0), 0);
}

// The dialog manager shows a modal dialog when its queue first runs empty, after the
// minimise of the hide-at-start setting has hidden it.
TEST_F(MainWindowWin32, HiddenAtStartStaysHiddenUntilTheTrayIconIsDoubleClicked) {
    program.ledger.settings.hideListAtStart = 1;
    program.ledger.settings.noExitConfirmation = 1;
    startSeen.dialog = &dialog;
    // Set before RunModal, which blocks the test; the modal loop then dispatches the timer.
    SetTimer(nullptr, 0, 300, LookAfterStart);
    EXPECT_EQ(dialog.RunModal(ThisModule(), IDD_MAIN, nullptr), 0);
    ASSERT_NE(startSeen.window, nullptr);
    EXPECT_FALSE(startSeen.visibleAfterStart);
    EXPECT_TRUE(startSeen.visibleAfterDoubleClick);
}

TEST_F(MainWindowWin32, TheTrayExitAsksAndEnds) {
    // Close-to-tray is on to show that it does not turn the tray's exit command into hiding.
    program.ledger.settings.closeToTray = 1;
    Open();
    fakes.messages.answer = MessageResult::Yes;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TRAY_EXIT, 0), 0);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Czy chcesz zakończyć program");
    // No messages are pumped in between: the window must be gone, and its tray icon with it, when
    // SendMessageW returns.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.trayIcon(), nullptr);
}

TEST_F(MainWindowWin32, EscapeDoesNotCloseTheWindow) {
    Open();
    // The dialog manager turns the Escape key into this command.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Gives a close that was posted instead of done at once the time to arrive before the check.
    PumpMessages(100);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(MainWindowWin32, TheTrayMenuCarriesItsItems) {
    Open();
    HMENU menu = dialog.trayMenu();
    ASSERT_NE(menu, nullptr);
    // The loop below reads six positions, so a different count stops the test here.
    ASSERT_EQ(GetMenuItemCount(menu), 6);
    // Listed in menu order; a null text marks a separator, for which only the type is checked.
    const struct {
        UINT id;
        const wchar_t* text;
    } items[] = {{IDM_TRAY_LIST, L"Lista"},
                 {IDM_TRAY_DATA, L"Dane"},
                 {0, nullptr},
                 {IDM_TRAY_OPTIONS, L"Opcje"},
                 {0, nullptr},
                 {IDM_TRAY_EXIT, L"Zako\u0144cz"}};
    for (int i = 0; i < 6; ++i) {
        if (!items[i].text) {
            EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
                << i;
            continue;
        }
        EXPECT_EQ(GetMenuItemID(menu, i), items[i].id) << i;
        wchar_t text[32] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
        EXPECT_STREQ(text, items[i].text);
    }
    // Bold: what a double-click on the icon does.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(IDM_TRAY_LIST));
}

TEST_F(MainWindowWin32, TotalsAreDarkBlueOnButtonFace) {
    Open();
    // The handler sets its colours on whatever DC it is given, so a memory DC lets the test read
    // them back without painting.
    HDC dc = CreateCompatibleDC(nullptr);
    for (int id : {IDC_MAIN_TOTAL_TIME, IDC_MAIN_TOTAL_COST}) {
        // Black is set again for each control, so the blue left by the first cannot pass for the
        // second's.
        SetTextColor(dc, RGB(0, 0, 0));
        const LRESULT brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        // GetSysColorBrush gives the same shared handle for the same colour index, so comparing
        // handles is enough. The brush is the system's and is not deleted.
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE))) << id;
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 200)) << id;
        EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE)) << id;
    }
    // Back to black: the month name is an ordinary label, and the handler must leave its text
    // colour alone.
    SetTextColor(dc, RGB(0, 0, 0));
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_MAIN_STAT_MONTH_NAME)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    DeleteDC(dc);
}

TEST_F(MainWindowWin32, TheImportIsGreyedWhenTheTableHoldsTwoRecords) {
    Add({MarchRecord(1, 36000, 90), MarchRecord(2, 40000, 30)});
    Open();
    EXPECT_TRUE(GetMenuState(GetMenu(window), IDM_IMPORT_RPMODEM, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(GetMenu(window), IDM_FIX_WEEKDAYS, MF_BYCOMMAND) & MF_GRAYED);
    // The command runs inside SendMessageW and greys its own item, so the menu can be read
    // straight after.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_FIX_WEEKDAYS, 0), 0);
    EXPECT_TRUE(GetMenuState(GetMenu(window), IDM_FIX_WEEKDAYS, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MainWindowWin32, TheMonthSpinnerMovesThePeriod) {
    // With this setting on, moving the month rebuilds the list as well.
    program.ledger.settings.recalcOnMonthChange = 1;
    ConnectionRecord april = MarchRecord(1, 0, 60);
    april.date = MakePackedDate(2004, 4, 1);
    Add({MarchRecord(1, 36000, 90), april});
    Open();
    ASSERT_EQ(ItemCount(list), 1);
    HWND spinner = GetDlgItem(window, IDC_MAIN_MONTH_SPIN);
    SendMessageW(spinner, UDM_SETPOS32, 0, 4);
    // Sends what the spinner sends its parent on a click: the action in the low word, the new
    // position 4, for April, in the high word, and the spinner's handle in LPARAM.
    SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4),
                 reinterpret_cast<LPARAM>(spinner));
    EXPECT_EQ(ItemCount(list), 1);
    // Both months hold one row, so the count alone would not show a change; the date does.
    EXPECT_EQ(CellText(list, 0, 2), L"01.04.2004");
    wchar_t format[16] = {};
    GetWindowTextW(GetDlgItem(window, IDC_MAIN_FROM_DATE), format, 16);
    EXPECT_STREQ(format, L"01.04.2004");
}

TEST_F(MainWindowWin32, EveryColumnHoldsItsHeaderAndItsWidestCell) {
    Add({FastRecord(), LongRecord()});
    Open();
    ASSERT_EQ(ItemCount(list), 2);
    // Without the end-time column, the columns after the start time stand one place lower than in
    // the first test: speed 5, transfer 8, units 9, cost 10, and "ld" last at 11.
    EXPECT_EQ(CellText(list, 0, 8), L"999992 bps");
    EXPECT_EQ(CellText(list, 0, 5), L"17576 bps");
    EXPECT_EQ(CellText(list, 1, 9).size(), 4u);
    EXPECT_EQ(CellText(list, 1, 10).size(), 10u); // "3065.49 zl"
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const std::vector<std::wstring> headers = Headers(list);
    EXPECT_EQ(ColumnWidth(list, 0), 0);
    for (int column = 1; column < static_cast<int>(headers.size()); ++column) {
        const int width = ColumnWidth(list, column);
        // The header and the list may use different fonts, so each text is measured in the window
        // that draws it.
        EXPECT_GE(width, TextWidth(header, headers[column]) + TextPadding()) << headers[column];
        for (int row = 0; row < 2; ++row) {
            const std::wstring cell = CellText(list, row, column);
            EXPECT_GE(width, TextWidth(list, cell) + TextPadding())
                << headers[column] << " "
                << Cp1250ToUtf8(Utf16ToCp1250(std::u16string(cell.begin(), cell.end())));
        }
    }
}

// Short texts leave a column at its minimum, 20 or 36 dialog units (30 and 54 pixels with
// the window's 8-point face at 96 dots per inch), and nothing widens the last column into
// the width to spare; a longer row widens its columns at the next build.
TEST_F(MainWindowWin32, ColumnsKeepTheirMinimumAndFollowTheRows) {
    Add({MarchRecord(1, 36000, 90)});
    Open();
    const std::vector<std::wstring> headers = Headers(list);
    ASSERT_EQ(headers.back(), L"ld");
    const struct {
        int column;
        int units;
    } narrow[] = {{1, 20}, {9, 20}, {10, 36}, {11, 20}};
    // Columns 1, 9 and 11 share the smaller minimum and the cost column has the larger one;
    // equality also shows that none was stretched.
    for (const auto& expected : narrow)
        EXPECT_EQ(ColumnWidth(list, expected.column), DialogUnitsWide(window, expected.units))
            << headers[expected.column];
    Add({LongRecord()});
    program.RebuildList();
    ASSERT_EQ(ItemCount(list), 2);
    EXPECT_GE(ColumnWidth(list, 10), TextWidth(list, CellText(list, 1, 10)) + TextPadding());
    // Being wide enough for the text would also hold at the old width if the text were short; this
    // shows that the column really grew past its minimum.
    EXPECT_GT(ColumnWidth(list, 10), DialogUnitsWide(window, 36));
}

// The dialog manager moves the focus by Tab to the next control with a tab stop.
TEST_F(MainWindowWin32, TabSkipsTheReadOnlyTimeBoxes) {
    Open();
    const int timeBoxes[] = {IDC_MAIN_STAT_TOTAL, IDC_MAIN_STAT_SESSION, IDC_MAIN_STAT_TODAY,
                             IDC_MAIN_STAT_WEEK, IDC_MAIN_STAT_MONTH};
    for (int id : timeBoxes)
        EXPECT_FALSE(GetWindowLongW(GetDlgItem(window, id), GWL_STYLE) & WS_TABSTOP) << id;
    std::vector<int> visited;
    // The walk starts at the list and ends when it comes round to it again, so the list itself is
    // not among the visited.
    HWND control = list;
    // Tab order is a ring; the limit of 40 ends the walk should it never return to the list.
    for (int step = 0; step < 40; ++step) {
        control = GetNextDlgTabItem(window, control, FALSE);
        if (!control || control == list)
            break;
        visited.push_back(GetDlgCtrlID(control));
    }
    // With nothing visited, the counts below would be zero for no good reason.
    EXPECT_FALSE(visited.empty());
    for (int id : timeBoxes)
        EXPECT_EQ(std::count(visited.begin(), visited.end(), id), 0) << id;
}

// Shared by the test and the timer callback, which goes through its steps one timer at a time.
// `timer` holds the latest one set, so that the test can stop it.
struct ClosingOverAdd {
    MainDialog* dialog = nullptr;
    int step = 0;
    UINT_PTR timer = 0;
    HWND add = nullptr;
    bool addOutlivedTheWindow = false;
};
ClosingOverAdd closing;

// Passed by address through the enumeration's LPARAM. It can live on the caller's stack because
// the enumeration finishes before it returns.
struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindVisibleOwned(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<OwnedSearch*>(parameter);
    if (GetWindow(window, GW_OWNER) == search.owner && IsWindowVisible(window)) {
        search.found = window;
        // FALSE ends the enumeration at the first match; TRUE goes on to the next window.
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindowOwnedBy(HWND owner) {
    OwnedSearch search{owner, nullptr};
    // Goes through the top-level windows of this thread, the one that runs the dialogs.
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Opens Add from the toolbar, then closes the program from the tray icon's menu, which
// answers while Add has disabled the window; an Add still there a while later is cancelled
// here, as the user had to.
void CALLBACK CloseOverAdd(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = closing.dialog->handle();
    // The step moves on before its work is done, so the next timer finds the next case even if
    // this one is still busy.
    switch (closing.step++) {
    case 0:
        // Posted, not sent: Add is modal, and a sent command would not return until it closed,
        // leaving the next timer unset. Add's own message loop then dispatches that timer.
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TB_ADD, 0), 0);
        closing.timer = SetTimer(nullptr, 0, 500, CloseOverAdd);
        return;
    case 1:
        // Taken while Add is open, since the test needs the handle after both windows are gone.
        closing.add = VisibleWindowOwnedBy(window);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TRAY_EXIT, 0), 0);
        closing.timer = SetTimer(nullptr, 0, 1500, CloseOverAdd);
        return;
    default:
        if (IsWindow(closing.add)) {
            closing.addOutlivedTheWindow = true;
            // Cancelling Add lets RunModal return, so the test fails on the flag instead of
            // hanging.
            SendMessageW(closing.add, WM_COMMAND, MAKEWPARAM(IDC_CONN_CANCEL, BN_CLICKED), 0);
        }
    }
}

TEST_F(MainWindowWin32, ClosingFromTheTrayEndsTheAddDialogOverTheWindow) {
    Add({MarchRecord(1, 36000, 90)});
    fakes.messages.answer = MessageResult::Yes;
    closing = ClosingOverAdd{&dialog};
    closing.timer = SetTimer(nullptr, 0, 300, CloseOverAdd);
    EXPECT_EQ(dialog.RunModal(ThisModule(), IDD_MAIN, nullptr), 0);
    // When the window closes in good time the last timer is still pending; left alone, its
    // callback could run in a later test's message loop.
    KillTimer(nullptr, closing.timer);
    ASSERT_NE(closing.add, nullptr);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_FALSE(closing.addOutlivedTheWindow);
    EXPECT_FALSE(IsWindow(closing.add));
}

// Knows the statistics window by its owner and by a control of its own, so it is found whether or
// not it is visible.
BOOL CALLBACK FindStatistics(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<OwnedSearch*>(parameter);
    if (GetWindow(window, GW_OWNER) == search.owner && GetDlgItem(window, IDC_STATS_COST)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

RECT ClientPlace(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    // A RECT is two POINTs, so both corners are converted in one call, from screen coordinates to
    // the parent's client area.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Both controls need the same parent for their places to compare. Edges that merely touch do not
// overlap: 10 to 20 and 20 to 30 have no common area.
bool Overlap(HWND a, HWND b) {
    RECT first = ClientPlace(a);
    RECT second = ClientPlace(b);
    RECT common{};
    return IntersectRect(&common, &first, &second) != FALSE;
}

// Each field's text in its own font fits inside its border, and each field lies inside the
// window.
void ExpectTextsFit(HWND window, std::initializer_list<int> ids) {
    RECT inside{};
    GetClientRect(window, &inside);
    for (int id : ids) {
        HWND field = GetDlgItem(window, id);
        const std::wstring text = testing::TextOf(field);
        RECT client{};
        // A client area starts at 0 and leaves out the border, so its right edge is the width the
        // text may take.
        GetClientRect(field, &client);
        EXPECT_LE(TextWidth(field, text), client.right)
            << id << " " << Cp1250ToUtf8(Utf16ToCp1250(std::u16string(text.begin(), text.end())));
        const RECT place = ClientPlace(field);
        EXPECT_TRUE(place.left >= 0 && place.right <= inside.right) << id;
    }
}

// Ten of the longest rows: 7 500 hours, 76 GB and over 30 000 zl in the totals.
TEST_F(MainWindowWin32, TheTotalsAndStatisticsWidenToTheirLargestValues) {
    for (int day = 2; day <= 11; ++day) {
        ConnectionRecord longest = LongRecord();
        // Days 2 to 11 keep the ten rows inside March; the weekday is then worked out again to
        // match the new date.
        longest.date = MakePackedDate(2004, 3, static_cast<uint16_t>(day));
        longest.weekday = static_cast<uint16_t>(DayOfWeek(longest.date));
        Add({longest});
    }
    Open();
    OwnedSearch search{window, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindStatistics, reinterpret_cast<LPARAM>(&search));
    HWND statistics = search.found;
    ASSERT_NE(statistics, nullptr);
    // Hours run on past a day and past three digits: ten times 750 hours.
    EXPECT_EQ(testing::TextOf(GetDlgItem(statistics, IDC_STATS_TIME)), L"7500:00:00");
    // Ten times 3065.49 gives "30654.90 zl", which is 11 characters.
    EXPECT_GE(testing::TextOf(GetDlgItem(statistics, IDC_STATS_COST)).size(), 11u);
    const std::initializer_list<int> values = {
        IDC_STATS_COUNT,    IDC_STATS_TIME,  IDC_STATS_SENT, IDC_STATS_RECEIVED,
        IDC_STATS_TRANSFER, IDC_STATS_UNITS, IDC_STATS_COST};
    ExpectTextsFit(statistics, values);
    // Starting `b` after `a` checks each pair once and never a field against itself: 21 pairs for
    // seven fields.
    for (const int* a = values.begin(); a != values.end(); ++a)
        for (const int* b = a + 1; b != values.end(); ++b)
            EXPECT_FALSE(Overlap(GetDlgItem(statistics, *a), GetDlgItem(statistics, *b)))
                << *a << " " << *b;
    EXPECT_FALSE(
        Overlap(GetDlgItem(statistics, IDC_STATS_OK_LEFT), GetDlgItem(statistics, IDC_STATS_OK)));

    ExpectTextsFit(window, {IDC_MAIN_TOTAL_TIME, IDC_MAIN_TOTAL_COST});
    // The controls in the row of totals, taken pair by pair, so a total that widens must not run
    // into the one beside it.
    const int neighbours[][2] = {{IDC_MAIN_MONTH_SPIN, IDC_MAIN_TOTAL_TIME},
                                 {IDC_MAIN_TOTAL_TIME, IDC_MAIN_TOTAL_COST},
                                 {IDC_MAIN_TOTAL_COST, IDC_MAIN_DETAILS}};
    for (const auto& pair : neighbours)
        EXPECT_FALSE(Overlap(GetDlgItem(window, pair[0]), GetDlgItem(window, pair[1])))
            << pair[0] << " " << pair[1];
}

} // namespace
} // namespace taryfon
