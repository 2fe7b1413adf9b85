/*
 * Shows a tariff comparison in a list view and lets the user add files, remove a row or save the
 * current tariff. The rows live in comparison_; the list is only a picture of them, so after
 * adding or removing files ShowRows builds it again from the start. The list's row number is also
 * the index that CanRemove and Remove take, so the two must keep the same order. Both the columns
 * and the cells follow TariffComparison::Columns(), and AddColumns must run before the first
 * ShowRows.
 */
#include "ui/win32/compare_dialog.h"

#include "platform/win32/wide.h"
#include "res/resource.h"
#include "ui/main/texts.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/texts.h"

#include <algorithm>

namespace taryfon {
namespace {

constexpr int kCellPadding = 12;

// The first call only asks for the length, the second fills the buffer. The byte count is passed,
// so no terminating zero is counted. An empty string returns early because MultiByteToWideChar
// treats a length of 0 as an error.
std::wstring WideOfUtf8(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

// Names and the marker on the left, figures on the right.
int AlignmentOf(ComparisonColumn column) {
    return column == ComparisonColumn::Name || column == ComparisonColumn::Cheapest ? LVCFMT_LEFT
                                                                                    : LVCFMT_RIGHT;
}

// The window's headers are shorter than the console's, so that every column fits.
std::wstring WindowHeader(ComparisonColumn column) {
    switch (column) {
    case ComparisonColumn::Connections:
        return Wide(CompareConnectionsHeader());
    case ComparisonColumn::Units:
        return L"JT";
    case ComparisonColumn::UnitsNet:
        return L"Netto";
    case ComparisonColumn::UnitsGross:
        return L"Brutto";
    case ComparisonColumn::PackageFees:
        return L"Pakiet";
    default:
        return WideOfUtf8(ComparisonHeader(column));
    }
}

} // namespace

// The owner is kept before the modal loop starts, as OnInit centres over it; without one the
// desktop is used.
INT_PTR CompareDialog::Run(HINSTANCE instance, HWND owner) {
    owner_ = owner;
    return RunModal(instance, IDD_COMPARE, owner);
}

bool CompareDialog::OnInit() {
    CentreOver(handle(), owner_ ? owner_ : GetDesktopWindow());
    SetDlgItemTextW(handle(), IDC_COMPARE_PERIOD, Wide(comparison_.PeriodText()).c_str());
    HWND list = GetDlgItem(handle(), IDC_COMPARE_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddColumns();
    ShowRows();
    return true;
}

void CompareDialog::AddColumns() {
    HWND list = GetDlgItem(handle(), IDC_COMPARE_LIST);
    const std::vector<ComparisonColumn>& columns = TariffComparison::Columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        // A local copy, as pszText wants a writable pointer; it has to live until the message
        // returns.
        std::wstring header = WindowHeader(columns[c]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
        // A list view always aligns its first column to the left, whatever is asked for, so the
        // code sets that itself.
        column.fmt = c == 0 ? LVCFMT_LEFT : AlignmentOf(columns[c]);
        column.pszText = header.data();
        column.iSubItem = static_cast<int>(c);
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
}

// Every row again, each column as wide as its header and its widest cell, so nothing is cut.
void CompareDialog::ShowRows() {
    HWND list = GetDlgItem(handle(), IDC_COMPARE_LIST);
    // Read before the rows are deleted, since the selection goes with them.
    const int selected = SelectedRow();
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<ComparisonColumn>& columns = TariffComparison::Columns();
    const std::vector<ComparisonRow>& rows = comparison_.rows();
    std::vector<int> widths(columns.size(), 0);
    // Keeps the widest text seen in each column, measured in the list's own font and without
    // padding.
    auto measure = [&](size_t column, const std::wstring& text) {
        const int width = static_cast<int>(
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
        widths[column] = std::max(widths[column], width);
    };
    for (size_t c = 0; c < columns.size(); ++c)
        measure(c, WindowHeader(columns[c]));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            std::wstring text = WideOfUtf8(ComparisonCellText(rows[r], columns[c]));
            measure(c, text);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(c);
            item.pszText = text.data();
            // The first column creates the row and the others fill in its cells, so column 0 must
            // come first.
            SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    // The room the list and its header leave beside a text: 12 pixels at 96 DPI.
    const int padding = Layout(list).Pixels(kCellPadding);
    // Done after all the rows, when the maxima are final: a widest text of 80 pixels gives a
    // column of 92 at 96 DPI.
    for (size_t c = 0; c < columns.size(); ++c)
        ListView_SetColumnWidth(list, static_cast<int>(c), widths[c] + padding);
    // Selects the same place, not the same file. After row 1 of 4 is removed, the row that moved
    // up into place 1 is selected; after row 3 of 4 is removed, 3 is not below the 3 rows left,
    // and nothing is selected.
    if (selected >= 0 && static_cast<size_t>(selected) < rows.size())
        ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    // Called directly because, when no row is selected again, the button must still follow the new
    // rows.
    UpdateRemoveButton();
}

// The search starts at -1, before the first row, and gives -1 when nothing is selected; callers
// pass that on to CanRemove unchecked.
int CompareDialog::SelectedRow() {
    return ListView_GetNextItem(GetDlgItem(handle(), IDC_COMPARE_LIST), -1, LVNI_SELECTED);
}

void CompareDialog::UpdateRemoveButton() {
    HWND remove = GetDlgItem(handle(), IDC_COMPARE_REMOVE);
    const bool enable = comparison_.CanRemove(SelectedRow());
    // A greyed button that has the focus would leave the keyboard nowhere.
    if (!enable && GetFocus() == remove)
        SendMessageW(handle(), WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(handle(), IDC_COMPARE_LIST)), TRUE);
    EnableWindow(remove, enable ? TRUE : FALSE);
}

bool CompareDialog::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDC_COMPARE_ADD:
        AddFiles();
        return true;
    case IDC_COMPARE_REMOVE:
        RemoveSelected();
        return true;
    case IDC_COMPARE_SAVE:
        SaveCurrent();
        return true;
    default:
        return false;
    }
}

bool CompareDialog::OnNotify(const NMHDR& header, LRESULT&) {
    if (header.idFrom != IDC_COMPARE_LIST)
        return false;
    // One change of selection can raise several of these, as can ShowRows itself.
    // UpdateRemoveButton reads the list afresh each time, so repeats do no harm.
    if (header.code == LVN_ITEMCHANGED) {
        UpdateRemoveButton();
        return true;
    }
    // The code is tested first, because only then does the header begin an NMLVKEYDOWN.
    if (header.code == LVN_KEYDOWN &&
        reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE) {
        RemoveSelected();
        return true;
    }
    return false;
}

void CompareDialog::AddFiles() {
    const std::vector<std::filesystem::path> files =
        program_.services.fileDialogs.OpenFiles(Owner(), AddTariffFilesTitle(), TariffFileFilter());
    if (files.empty())
        return;
    const std::string refused = comparison_.AddFiles(files);
    // Runs even when some text came back, so the list is up to date behind the message.
    ShowRows();
    if (!refused.empty())
        Tell(refused);
}

// The Delete key also leads here and is not stopped by a greyed button, so CanRemove is asked
// again.
void CompareDialog::RemoveSelected() {
    const int row = SelectedRow();
    if (!comparison_.CanRemove(row))
        return;
    comparison_.Remove(row);
    ShowRows();
}

// No file chosen ends it quietly. The rows are not rebuilt, as saving goes to a file and only a
// failure is reported.
void CompareDialog::SaveCurrent() {
    const std::optional<std::filesystem::path> file = program_.services.fileDialogs.SaveFile(
        Owner(), SaveTariffTitle(), TariffFileFilter(), "taryfa");
    if (!file)
        return;
    const std::string failure = comparison_.SaveCurrent(*file);
    if (!failure.empty())
        Tell(failure);
}

void CompareDialog::Tell(const std::string& message) {
    program_.services.messages.Show(Owner(), message, kInfoCaption, MessageButtons::Ok,
                                    MessageIcon::Warning);
}

// The dialog and its comparison are built anew for each opening and destroyed when it returns.
void RunCompareDialog(HINSTANCE instance, HWND owner, Program& program) {
    CompareDialog dialog(program);
    dialog.Run(instance, owner);
}

} // namespace taryfon
