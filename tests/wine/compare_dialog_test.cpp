// The dialog "Porównaj taryfy" run modally and driven from inside its own loop: the current
// tariff's row for the list's period, files added several at once (a refused one told by
// name and line), "Usuń" greyed on the current tariff's row and removing a file's row (also
// by the Delete key), "Zapisz bieżącą taryfę…" writing a file that reads back, and Escape.

#include "core/dates.h"
#include "reports/tariff_file.h"
#include "res/resource.h"
#include "support/fake_services.h"
#include "ui/win32/compare_dialog.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::TempDir;
using testing::ThisModule;

// Runs `steps` inside the dialog's modal loop once it is open; should they leave it open, it
// is ended after a few seconds and `forced` says so.
struct Driver {
    static inline std::function<void(HWND)> steps;
    static inline bool forced = false;
    static inline bool ran = false;
    // The dialog's result and the last error are kept for the failure text of a test whose steps
    // never ran.
    static inline INT_PTR result = 0;
    static inline DWORD error = 0;

    // Matches on the caption and on being visible. TRUE continues the enumeration; FALSE stops it
    // once the handle is stored.
    static BOOL CALLBACK IsDialog(HWND window, LPARAM result) {
        wchar_t caption[64] = {};
        GetWindowTextW(window, caption, 64);
        if (std::wstring(caption) != L"Por\u00f3wnaj taryfy" || !IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    static HWND FindDialog() {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Driver::IsDialog,
                          reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND dialog = FindDialog();
        // The dialog may not be open at the first ticks, in which case the timer tries again.
        if (!dialog || ran)
            return;
        KillTimer(nullptr, timer);
        // Set before the steps, as is the killing of the timer, so that messages handled within a
        // step cannot start them twice.
        ran = true;
        steps(dialog);
    }
    static void CALLBACK Force(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        if (HWND dialog = FindDialog()) {
            forced = true;
            EndDialog(dialog, -2);
        }
    }
    // The timers are set first because dialog.Run returns only when the dialog has ended. Its
    // modal loop delivers them, and Look then calls the steps from inside that loop.
    static void Run(Program& program, std::function<void(HWND)> toRun) {
        steps = std::move(toRun);
        forced = ran = false;
        SetTimer(nullptr, 0, 20, &Driver::Look);
        SetTimer(nullptr, 0, 8000, &Driver::Force);
        CompareDialog dialog(program);
        result = dialog.Run(ThisModule(), nullptr);
        error = GetLastError();
    }
};

int Rows(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageW(dialog, IDC_COMPARE_LIST, LVM_GETITEMCOUNT, 0, 0));
}

// Column 0 is the item's own text and higher numbers are its subitems. The buffer holds 127
// characters and the terminator; it starts zeroed, so a cell without text gives an empty string.
std::wstring Cell(HWND dialog, int row, int column) {
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendDlgItemMessageW(dialog, IDC_COMPARE_LIST, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item));
    return text;
}

std::wstring Header(HWND dialog, int column) {
    wchar_t text[64] = {};
    LVCOLUMNW header{};
    // LVM_GETCOLUMNW fills in just the members named in the mask, so without LVCF_TEXT the buffer
    // would stay empty.
    header.mask = LVCF_TEXT;
    header.pszText = text;
    header.cchTextMax = 64;
    SendDlgItemMessageW(dialog, IDC_COMPARE_LIST, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                        reinterpret_cast<LPARAM>(&header));
    return text;
}

// Sets selection and focus together, as a user's click would. The message is sent, so the dialog
// has heard of the change before the next line looks at a button.
void Select(HWND dialog, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(dialog, IDC_COMPARE_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item));
}

void Press(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool Enabled(HWND dialog, int id) {
    // BOOL is an int that may be any nonzero value for true, hence the comparison with FALSE.
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The width `text` takes on one line in `window`'s own font.
int TextWidth(HWND window, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT box{};
    // DT_CALCRECT measures without drawing. The rectangle starts at 0, so its right edge is the
    // width, and DT_NOPREFIX makes an "&" count as a character.
    DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The window's font must be out of the DC before the DC is released, since it still belongs to
    // the window.
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return box.right;
}

class CompareDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        ConnectionRecord record; // Monday 01.03.2004, 10:00, 181 s: 2 peak units, 0.58 zł net
        record.date = MakePackedDate(2004, 3, 1);
        record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
        record.startTime = 10 * 3600;
        record.durationSeconds = 181;
        program.ledger.table.Append(record);
        // The 0 at the end is the user filter for everyone, shown as "wszyscy", so the record
        // without a user counts.
        program.ledger.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
        SettingsBlock single; // 1 unit of 180 s at 10 gr: 0.20 zł net
        // 181 s starts a second unit of 180 s, so the call costs 2 x 10 gr.
        single.flatRateOnly = 1;
        single.flatUnitPrice = 10;
        std::string error;
        ASSERT_EQ(SaveTariffFile(dir / "tania.taryfa", "Tania", single, error, DiskFiles()), 0);
        // The bad value stands on the second line, which the refusal has to name as "wiersz 2".
        std::ofstream(dir / "zla.taryfa") << "nazwa=Zła\nvatPercent=dużo\n";
    }

    // Members are built in the order declared, and `program` takes its services from `fakes`, so
    // `fakes` must stay first.
    testing::FakeServices fakes;
    Program program{fakes.services()};
    TempDir dir;
};

// Each column holds its header in the header's font and its widest cell in the list's,
// with 12 pixels to spare at 96 DPI, also after a row with a long name comes.
TEST_F(CompareDialogTest, EveryColumnHoldsItsHeaderAndItsWidestCell) {
    SettingsBlock night;
    std::string error;
    ASSERT_EQ(SaveTariffFile(dir / "nocna.taryfa", "Pakiet nocny 0-6 za 39,90 zł i weekendy", night,
                             error, DiskFiles()),
              0);
    Driver::Run(program, [&](HWND dialog) {
        // The scripted file dialog returns these paths, so they have to be set before the button
        // is pressed.
        fakes.fileDialogs.answers = {dir / "nocna.taryfa"};
        Press(dialog, IDC_COMPARE_ADD);
        // A failed ASSERT leaves just this lambda, not the test. The dialog then stays open until
        // Force ends it.
        ASSERT_EQ(Rows(dialog), 2);
        HWND list = GetDlgItem(dialog, IDC_COMPARE_LIST);
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        HDC screen = GetDC(nullptr);
        // The 12 pixels grow with the screen's resolution: at 120 dpi they become 15.
        const int padding = MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 96);
        ReleaseDC(nullptr, screen);
        const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        // The other test reads column 10, so there must be at least eleven; a count of 0 would
        // also let the loop below pass without checking anything.
        ASSERT_GT(columns, 10);
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE(c);
            const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
            EXPECT_GE(width, TextWidth(header, Header(dialog, c)) + padding);
            for (int row = 0; row < Rows(dialog); ++row)
                EXPECT_GE(width, TextWidth(list, Cell(dialog, row, c)) + padding) << row;
        }
        // The same command that Escape gives a dialog.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // Had the dialog never opened, the expectations in the steps would not have run and the test
    // would pass with nothing checked.
    EXPECT_TRUE(Driver::ran);
}

TEST_F(CompareDialogTest, AddsRemovesAndSavesTariffs) {
    Driver::Run(program, [&](HWND dialog) {
        wchar_t period[128] = {};
        GetDlgItemTextW(dialog, IDC_COMPARE_PERIOD, period, 128);
        EXPECT_EQ(std::wstring(period),
                  L"Okres: 01.03.2004 - 31.03.2004, u\u017cytkownik: wszyscy");
        // The window's own short headers, with their Polish letters whole.
        EXPECT_EQ(Header(dialog, 1), L"Po\u0142\u0105cze\u0144");
        EXPECT_EQ(Header(dialog, 2), L"JT");
        EXPECT_EQ(Header(dialog, 5), L"Pakiet");
        ASSERT_EQ(Rows(dialog), 1);
        EXPECT_EQ(Cell(dialog, 0, 0), L"Bie\u017c\u0105ca taryfa");
        EXPECT_EQ(Cell(dialog, 0, 7), L"0.62 z\u0142"); // 0.58 x 1.07 = 0.6206
        // The star marks the cheapest tariff, which the current one is as long as it stands alone;
        // it moves to "Tania" below.
        EXPECT_EQ(Cell(dialog, 0, 10), L"*");
        Select(dialog, 0);
        EXPECT_FALSE(Enabled(dialog, IDC_COMPARE_REMOVE));

        fakes.fileDialogs.answers = {dir / "tania.taryfa", dir / "zla.taryfa"};
        Press(dialog, IDC_COMPARE_ADD);
        EXPECT_EQ(fakes.fileDialogs.filter, "Taryfy (*.taryfa)|*.taryfa|Wszystkie pliki (*.*)|*.*");
        ASSERT_EQ(Rows(dialog), 2);
        EXPECT_EQ(Cell(dialog, 1, 0), L"Tania");
        EXPECT_EQ(Cell(dialog, 1, 7), L"0.21 z\u0142"); // 0.20 x 1.07 = 0.214
        // The difference from the current tariff: 0.21 - 0.62 = -0.41, and the unrounded 0.214 -
        // 0.6206 rounds to the same.
        EXPECT_EQ(Cell(dialog, 1, 8), L"-0.41 z\u0142");
        EXPECT_EQ(Cell(dialog, 1, 10), L"*");
        EXPECT_EQ(Cell(dialog, 0, 10), L"");
        // Two files were chosen but one message appears, for the refused one; the good file was
        // added all the same.
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].text,
                  "Nie dodano pliku taryfy:\r\nzla.taryfa, wiersz 2: zła wartość pola vatPercent: "
                  "\"dużo\" (liczba całkowita od 0 do 4294967295)");

        Select(dialog, 1);
        EXPECT_TRUE(Enabled(dialog, IDC_COMPARE_REMOVE));
        // The key is sent to the list itself and handled before the call returns, so the row count
        // can be checked at once.
        SendDlgItemMessageW(dialog, IDC_COMPARE_LIST, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(Rows(dialog), 1);
        // The same file is added once more so that the button can remove what the key removed
        // before.
        fakes.fileDialogs.answers = {dir / "tania.taryfa"};
        Press(dialog, IDC_COMPARE_ADD);
        Select(dialog, 1);
        Press(dialog, IDC_COMPARE_REMOVE);
        EXPECT_EQ(Rows(dialog), 1);

        fakes.fileDialogs.saveAnswer = dir / "obecna.taryfa";
        Press(dialog, IDC_COMPARE_SAVE);
        EXPECT_EQ(fakes.fileDialogs.extension, "taryfa");
        fakes.fileDialogs.saveAnswer = dir / "taryfon.cfg";
        Press(dialog, IDC_COMPARE_SAVE);
        // One message was there already, so the two saves added a single one: the good save is
        // silent and the wrong extension is told.
        ASSERT_EQ(fakes.messages.shown.size(), 2u);
        EXPECT_TRUE(fakes.messages.shown[1].text.starts_with(
            "Plik taryfy musi mieć rozszerzenie .taryfa:"));
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // On failure this prints what dialog.Run returned and the last error, which tell why the
    // dialog did not open.
    EXPECT_TRUE(Driver::ran) << Driver::result << " " << Driver::error;
    EXPECT_FALSE(Driver::forced);
    EXPECT_FALSE(FileExists(dir / "taryfon.cfg"));
    std::string error;
    const std::optional<TariffFile> saved =
        ReadTariffFile(dir / "obecna.taryfa", error, DiskFiles());
    ASSERT_TRUE(saved) << error;
    // The saved tariff takes its name from the file name without the extension.
    EXPECT_EQ(saved->name, "obecna");
    SettingsBlock back;
    ApplyTariff(saved->fields, back);
    EXPECT_EQ(back, program.ledger.settings);
}

} // namespace
} // namespace taryfon
