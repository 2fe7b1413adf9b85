#include "ui/win32/main_dialog.h"

#include "ui/win32/about_box.h"
#include "ui/win32/compare_dialog.h"
#include "ui/win32/connection_dialogs.h"

#include "core/cp1250.h"
#include "monitor/connection_monitor.h"
#include "program/program.h"
#include "res/resource.h"
#include "ui/win32/import_window.h"
#include "ui/win32/kit/gdi.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/options_window.h"
#include "ui/win32/value_fields.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace taryfon {
namespace {

constexpr COLORREF kTotalsColour = RGB(0, 0, 200);
// What a list column adds to its widest text, at 96 dots per inch: the margins the list view
// and its header draw on either side of a text.
constexpr int kListTextPadding = 12;
// The least room left between a growing field and the control beside it, in dialog units.
constexpr int kGrowingFieldGap = 2;

// Widths of texts in a window's own font. A cell is measured by its shape, each digit taken
// as the font's widest one: every number of that shape then fits, and the rows that share a
// shape are measured once.
class TextWidths {
public:
    explicit TextWidths(HWND window)
        : dc_(window), selected_(dc_.get(), WindowFont(window)), widestDigit_(WidestDigit()) {}

    int Width(const std::u16string& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_.get(), reinterpret_cast<const wchar_t*>(text.c_str()),
                              static_cast<int>(text.size()), &size);
        return size.cx;
    }

    int ShapeWidth(std::string_view cp1250) {
        shape_.assign(cp1250);
        for (char& letter : shape_)
            if (letter >= '0' && letter <= '9')
                letter = '0';
        if (const auto known = widths_.find(shape_); known != widths_.end())
            return known->second;
        std::u16string text = Cp1250ToUtf16(shape_);
        std::replace(text.begin(), text.end(), u'0', widestDigit_);
        return widths_.emplace(shape_, Width(text)).first->second;
    }

private:
    char16_t WidestDigit() const {
        char16_t widest = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (Width(std::u16string(1, digit)) > Width(std::u16string(1, widest)))
                widest = digit;
        return widest;
    }

    WindowDc dc_;
    Selection selected_;
    char16_t widestDigit_;
    std::string shape_; // kept, so a shape already measured costs no allocation
    std::unordered_map<std::string, int> widths_;
};

int ColumnFormat(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Right:
        return LVCFMT_RIGHT;
    case ColumnAlign::Centre:
        return LVCFMT_CENTER;
    case ColumnAlign::Left:
        break;
    }
    return LVCFMT_LEFT;
}

void AppendMenuText(HMENU menu, int id, const wchar_t* text) {
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), text);
}

bool IsDialogWindow(HWND window) {
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32770";
}

// A message box the program shows without an owner is over the window as much as one it
// owns.
bool OwnedByOrOwnerless(HWND window, HWND owner) {
    HWND next = GetWindow(window, GW_OWNER);
    if (!next)
        return true;
    for (; next; next = GetWindow(next, GW_OWNER))
        if (next == owner)
            return true;
    return false;
}

// The window whose close ends the dialogs over it, and its own modeless dialog, which stays.
struct DialogsOver {
    HWND window;
    HWND statistics;
};

BOOL CALLBACK EndDialogOver(HWND other, LPARAM parameter) {
    const DialogsOver& over = *reinterpret_cast<const DialogsOver*>(parameter);
    if (other != over.window && other != over.statistics && IsDialogWindow(other) &&
        OwnedByOrOwnerless(other, over.window))
        EndDialog(other, IDCANCEL);
    return TRUE;
}

} // namespace

MainDialog::~MainDialog() {
    window_.reset();
    program_.StopMonitor();
    if (trayMenu_)
        DestroyMenu(trayMenu_);
}

bool MainDialog::OnInit() {
    instance_ = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle(), GWLP_HINSTANCE));
    fields_.emplace(handle());
    SetPickerFormats();
    MainWindowFrame& frame = *this;
    window_.emplace(program_, *fields_, frame);
    UseOwnParts();
    window_->Open(version_);
    return true;
}

// Every part a caller did not give is the window's own.
void MainDialog::UseOwnParts() {
    MainWindowHooks& parts = window_->hooks;
    parts = hooks;
    if (!parts.showImportNotice)
        parts.showImportNotice = [this](const ImportResult& result) {
            ShowImportWindow(instance_, handle(), result.lineCount);
        };
    if (!parts.setUpToolbar)
        parts.setUpToolbar = [this] {
            toolbar_.SetUp(handle(), instance_, program_.paths.programDirectory);
            KeepListBelowToolbar();
        };
    if (!parts.fitToolbar)
        parts.fitToolbar = [this] { toolbar_.Fit(); };
    if (!toolbarNotify)
        toolbarNotify = [](const NMHDR& header, LRESULT&) { return AnswerToolbarTooltip(header); };
    if (!parts.createStatisticsDialog)
        parts.createStatisticsDialog = [this] { CreateStatisticsDialog(); };
    if (!parts.showStatisticsDialog)
        parts.showStatisticsDialog = [this] { statisticsDialog_.ShowCentredOverMainWindow(); };
    if (!parts.showAbout)
        parts.showAbout = [this] { RunAboutBox(instance_, handle(), *program_.services.shell); };
    if (!parts.compareTariffs)
        parts.compareTariffs = [this] { RunCompareDialog(instance_, handle(), program_); };
    if (!parts.addConnection)
        parts.addConnection = [this] { RunAddConnectionDialog(instance_, handle(), program_); };
    if (!parts.editConnection)
        parts.editConnection = [this] {
            RunEditConnectionDialog(
                instance_, handle(), program_,
                FocusedRecord(program_.ledger.model, FocusedRow(), program_.ledger.table.size()));
        };
    if (!parts.showOptions)
        parts.showOptions = [this] { OpenOptionsWindow(instance_, *this, program_); };
}

// Hidden until "Szczegóły"; its fields take the list's totals from the first build on.
void MainDialog::CreateStatisticsDialog() {
    if (!statisticsDialog_.Create(instance_, handle()))
        return;
    statisticsFields_.emplace(statisticsDialog_.handle());
    window_->UseStatisticsControls(*statisticsFields_);
}

bool MainDialog::OnCommand(int id, int code, HWND) {
    if (window_)
        window_->OnCommand(id, code);
    return true;
}

bool MainDialog::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom == IDC_MAIN_LIST)
        return OnListNotify(header);
    return toolbarNotify && toolbarNotify(header, result);
}

void MainDialog::OnClose() {
    if (window_)
        window_->OnClose();
}

bool MainDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (!window_)
        return false;
    switch (message) {
    case WM_SIZE:
        window_->OnSize(wParam == SIZE_MINIMIZED);
        return true;
    case WM_SYSCOLORCHANGE:
        window_->OnSystemColourChange();
        return true;
    case WM_WINDOWPOSCHANGING:
        KeepHidden(*reinterpret_cast<WINDOWPOS*>(lParam));
        return false;
    case WM_CTLCOLORSTATIC:
        result = OnStaticColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        return result != 0;
    case WM_VSCROLL:
        OnVerticalScroll(wParam, lParam);
        return true;
    case kTrayIconMessage:
        OnTrayIcon(lParam);
        return true;
    case kDataFileNoticeMessage:
        window_->ShowDataFileNotice();
        return true;
    default:
        return false;
    }
}

// The virtual list asks for each cell's text as it draws it.
bool MainDialog::OnListNotify(const NMHDR& header) {
    if (header.code != LVN_GETDISPINFOW || !rows_)
        return false;
    LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
        return true;
    item.pszText[0] = L'\0';
    const size_t row = static_cast<size_t>(item.iItem);
    const size_t column = static_cast<size_t>(item.iSubItem);
    if (item.iItem < 0 || row >= rows_->rowCount() || column >= rows_->columns().size())
        return true;
    const std::u16string text = Cp1250ToUtf16(rows_->cell(row, column));
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(text.begin(), length, item.pszText);
    item.pszText[length] = L'\0';
    return true;
}

void MainDialog::OnTrayIcon(LPARAM mouseMessage) {
    if (mouseMessage == WM_RBUTTONDOWN)
        ShowTrayMenu();
    else if (mouseMessage == WM_LBUTTONDBLCLK)
        window_->OnCommand(IDM_TRAY_LIST, 0);
}

// The empty message afterwards lets the menu close when the user clicks elsewhere.
void MainDialog::ShowTrayMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    SetForegroundWindow(handle());
    TrackPopupMenu(trayMenu_, TPM_RIGHTALIGN, cursor.x, cursor.y, 0, handle(), nullptr);
    PostMessageW(handle(), WM_NULL, 0, 0);
}

INT_PTR MainDialog::OnStaticColour(HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    if (id != IDC_MAIN_TOTAL_TIME && id != IDC_MAIN_TOTAL_COST)
        return 0;
    SetTextColor(dc, kTotalsColour);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// An up-down without a buddy it writes tells each final position as a thumb position.
void MainDialog::OnVerticalScroll(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != SB_THUMBPOSITION || lParam == 0)
        return;
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    window_->OnSpinner(id, static_cast<short>(HIWORD(wParam)));
}

void MainDialog::SetPickerFormats() {
    for (int id : {IDC_MAIN_FROM_DATE, IDC_MAIN_TO_DATE})
        SendDlgItemMessageW(handle(), id, DTM_SETFORMATW, 0,
                            reinterpret_cast<LPARAM>(L"dd.MM.yyyy"));
}

HWND MainDialog::List() const {
    return GetDlgItem(handle(), IDC_MAIN_LIST);
}

WindowRef MainDialog::Owner() {
    return reinterpret_cast<WindowRef>(handle());
}

void MainDialog::LoadIcons() {
    auto icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_IDLE), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void MainDialog::AddTrayIcon() {
    trayMenu_ = CreatePopupMenu();
    AppendMenuText(trayMenu_, IDM_TRAY_LIST, L"Lista");
    AppendMenuText(trayMenu_, IDM_TRAY_DATA, L"Dane");
    AppendMenuW(trayMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuText(trayMenu_, IDM_TRAY_OPTIONS, L"Opcje");
    AppendMenuW(trayMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuText(trayMenu_, IDM_TRAY_EXIT, L"Zako\u0144cz");
    // Drawn bold: what a double-click on the icon does.
    SetMenuDefaultItem(trayMenu_, IDM_TRAY_LIST, FALSE);
    tray_.emplace(handle(), instance_);
}

void MainDialog::CentreOnDesktop() {
    taryfon::CentreOnDesktop(handle());
}

void MainDialog::SetUpListColumns(const std::vector<ColumnSpec>& columns, bool gridLines) {
    HWND list = List();
    for (size_t i = 0; i < columns.size(); ++i) {
        std::u16string header = Cp1250ToUtf16(columns[i].header);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = ColumnFormat(columns[i].align);
        column.cx = MinimumColumnWidth(columns[i]);
        column.pszText = reinterpret_cast<wchar_t*>(header.data());
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    FitListColumns(columns, nullptr);
    SetListGridLines(gridLines);
}

// The minimum in the dialog's units, in pixels of its font at the screen's size.
int MainDialog::MinimumColumnWidth(const ColumnSpec& column) const {
    return Layout(handle()).DialogUnits(RECT{0, 0, column.minWidthUnits, 0}).right;
}

// Each column as wide as its header and its widest cell (of `rows`, when given) with the
// list's margins, never below its minimum; the item column stays 0 wide. Width to spare
// stays empty right of the last column.
void MainDialog::FitListColumns(const std::vector<ColumnSpec>& columns, const ListModel* rows) {
    HWND list = List();
    auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    TextWidths cellWidths(list);
    TextWidths headerWidths(header ? header : list);
    const int padding = Layout(handle()).Pixels(kListTextPadding);
    for (size_t i = 0; i < columns.size(); ++i) {
        int width = 0;
        if (columns[i].column != ListColumn::Item) {
            width = headerWidths.Width(Cp1250ToUtf16(columns[i].header));
            for (size_t row = 0; rows && row < rows->rowCount(); ++row)
                width = std::max(width, cellWidths.ShapeWidth(rows->cell(row, i)));
            width = std::max(width + padding, MinimumColumnWidth(columns[i]));
        }
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(width, 0));
    }
}

void MainDialog::SetListGridLines(bool gridLines) {
    const DWORD style =
        LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE | (gridLines ? LVS_EX_GRIDLINES : 0);
    SendMessageW(List(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
}

void MainDialog::DeleteListColumns() {
    constexpr int kListColumnSlots = 17;
    for (int column = kListColumnSlots - 1; column >= 0; --column)
        SendMessageW(List(), LVM_DELETECOLUMN, static_cast<WPARAM>(column), 0);
}

// Made hidden at (the settings' place), above other windows by `monitorOnTop`: a connection
// or the user shows it.
void MainDialog::CreateMonitorWindow() {
    const SettingsBlock& settings = program_.ledger.settings;
    monitorWindow_.emplace(instance_, platform_.timers);
    if (!monitorWindow_->Create(handle(), *this, settings.monitorWindowLeft,
                                settings.monitorWindowTop))
        return;
    program_.StartMonitor(*monitorWindow_, *tray_, platform_.captions, platform_.remoteAccess,
                          platform_.perfStats,
                          reinterpret_cast<WindowRef>(monitorWindow_->handle()));
    monitorWindow_->SetTopmost(settings.monitorOnTop == 1);
}

// A new build is a new list: no row stays focused or selected. Only the rows that are get
// cleared, as clearing "every row" walks all of a virtual list's rows under Wine. The list
// view's own WM_SETREDRAW still draws its scroll bars at each change, so the window's
// default one stops all drawing until the list is painted once, afterwards.
void MainDialog::ShowRows(const ListModel& model) {
    HWND list = List();
    rows_ = &model;
    DefWindowProcW(list, WM_SETREDRAW, FALSE, 0);
    LVITEMW cleared{};
    cleared.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    const auto clear = [&](LRESULT row) {
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&cleared));
    };
    if (const LRESULT focused =
            SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        focused >= 0)
        clear(focused);
    for (LRESULT row = -1;
         (row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)) >= 0;)
        clear(row);
    SendMessageW(list, LVM_SETITEMCOUNT, model.rowCount(), 0);
    FitListColumns(model.columns(), &model);
    if (model.rowCount() > 0)
        SendMessageW(list, LVM_ENSUREVISIBLE, model.rowCount() - 1, FALSE);
    DefWindowProcW(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

int MainDialog::FocusedRow() {
    return static_cast<int>(
        SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

void MainDialog::DeleteRow(int row) {
    HWND list = List();
    const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    if (row >= 0 && row < count)
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count - 1), 0);
}

void MainDialog::FitTotals() {
    statisticsDialog_.FitValues();
    if (growingFields_.empty())
        KeepTotalsPlaces();
    for (const GrowingField& field : growingFields_) {
        HWND control = GetDlgItem(handle(), field.id);
        WidenWithin(control, field.place, WidthForText(control), field.left, field.right);
    }
}

// The toolbar's pictures grow with the screen's DPI and the template's room above the list
// with the font: the list gives up its top to a toolbar taller than that room.
void MainDialog::KeepListBelowToolbar() {
    toolbar_.Fit();
    if (!toolbar_.handle())
        return;
    const RECT bar = PlaceInParent(toolbar_.handle());
    const RECT list = PlaceInParent(List());
    if (bar.bottom <= list.top)
        return;
    SetWindowPos(List(), nullptr, list.left, bar.bottom, list.right - list.left,
                 std::max<LONG>(list.bottom - bar.bottom, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The two totals share the gap between them and may reach out to the month's spinner and
// "Szczegóły"; the budget line's texts may reach its bar and its group's edge.
void MainDialog::KeepTotalsPlaces() {
    const auto place = [this](int id) { return PlaceInParent(GetDlgItem(handle(), id)); };
    const int gap = Layout(handle()).DialogUnits(RECT{0, 0, kGrowingFieldGap, 0}).right;
    const RECT time = place(IDC_MAIN_TOTAL_TIME);
    const RECT cost = place(IDC_MAIN_TOTAL_COST);
    const RECT bar = place(IDC_MAIN_BUDGET_BAR);
    const RECT text = place(IDC_MAIN_BUDGET_TEXT);
    const RECT estimate = place(IDC_MAIN_BUDGET_ESTIMATE);
    const RECT group =
        PlaceInParent(GetWindow(GetDlgItem(handle(), IDC_MAIN_BUDGET_TEXT), GW_HWNDPREV));
    const int between = (time.right + cost.left) / 2;
    growingFields_ = {
        {IDC_MAIN_TOTAL_TIME, time, place(IDC_MAIN_MONTH_SPIN).right + gap, between - gap / 2},
        {IDC_MAIN_TOTAL_COST, cost, between + gap / 2, place(IDC_MAIN_DETAILS).left - gap},
        {IDC_MAIN_BUDGET_TEXT, text, text.left, bar.left - gap},
        {IDC_MAIN_BUDGET_ESTIMATE, estimate, bar.right + gap, group.right - gap},
    };
}

void MainDialog::EnableMenuItem(int id, bool enabled) {
    ::EnableMenuItem(GetMenu(handle()), static_cast<UINT>(id),
                     MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(handle());
}

// The dialog manager shows a modal dialog once its queue first runs empty, which is after
// the minimise that hides the window at start has run: a window hidden before it was ever
// shown stays hidden until the program itself shows it.
void MainDialog::KeepHidden(WINDOWPOS& position) {
    if (keepHidden_)
        position.flags &= ~SWP_SHOWWINDOW;
}

// A window hidden while minimised comes back restored, not as a button nobody sees.
void MainDialog::ShowWindow() {
    keepHidden_ = false;
    SetForegroundWindow(handle());
    ::ShowWindow(handle(), SW_SHOWDEFAULT);
    if (IsIconic(handle()))
        ::ShowWindow(handle(), SW_RESTORE);
}

void MainDialog::Hide() {
    if (!IsWindowVisible(handle()))
        keepHidden_ = true;
    ::ShowWindow(handle(), SW_HIDE);
}

void MainDialog::PostMinimise() {
    PostMessageW(handle(), WM_SIZE, SIZE_MINIMIZED, 0);
}

void MainDialog::SendClose() {
    SendMessageW(handle(), WM_CLOSE, 0, 0);
}

void MainDialog::PostDataFileNotice() {
    PostMessageW(handle(), kDataFileNoticeMessage, 0, 0);
}

void MainDialog::ShowMonitorWindow() {
    if (monitorWindow_)
        monitorWindow_->Show();
}

std::optional<ScreenPoint> MainDialog::MonitorWindowPosition() {
    RECT place{};
    if (!monitorWindow_ || !monitorWindow_->handle() ||
        !GetWindowRect(monitorWindow_->handle(), &place))
        return std::nullopt;
    return ScreenPoint{place.left, place.top};
}

// The tray icon's menu answers while a modal dialog over the window has disabled it, so the
// program may close from inside that dialog's loop, which runs above the window's own: the
// window's loop ends only once every loop above it has ended, so each dialog is ended too.
void MainDialog::EndDialogsOverWindow() {
    DialogsOver over{handle(), statisticsDialog_.handle()};
    EnumThreadWindows(GetCurrentThreadId(), &EndDialogOver, reinterpret_cast<LPARAM>(&over));
}

void MainDialog::End() {
    EndDialogsOverWindow();
    DestroyMenu(trayMenu_);
    trayMenu_ = nullptr;
    tray_.reset();
    program_.StopMonitor();
    monitorWindow_.reset();
    Dialog::End(0);
}

FieldColours MainDialog::Colours(int id) {
    ConnectionMonitor* monitor = program_.monitor();
    return monitor ? monitor->Colours(id) : FieldColours{};
}

void MainDialog::ButtonPressed() {
    if (ConnectionMonitor* monitor = program_.monitor())
        monitor->ButtonPressed();
}

void MainDialog::Poll() {
    if (ConnectionMonitor* monitor = program_.monitor())
        monitor->Poll();
}

INT_PTR RunMainDialog(HINSTANCE instance, Program& program, const WindowsVersion& version,
                      const MonitorPlatform& platform) {
    MainDialog dialog(program, version, platform);
    return dialog.RunModal(instance, IDD_MAIN, nullptr);
}

} // namespace taryfon
