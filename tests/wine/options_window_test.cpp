// The options window over the main window, in-process: opened by the main window's command,
// its tree walked, its General and Monitor pages changed, and closed by "OK", "Anuluj" and
// its close box.

#include "core/bytes.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "options_window_rig.h"
#include "platform/win32/wide.h"
#include "reports/list_builder.h"
#include "res/resource.h"
#include "ui/win32/options_window.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::ClassOf;
using testing::InitControlsOnce;
using testing::PumpMessages;
using testing::TextOf;
using testing::ThisModule;

class OptionsWindowTest : public testing::OptionsWindowRig {
protected:
    // Changes on the General, Packages and AutoStart pages, of which "OK" would save all.
    void ChangeThreePages(HWND options) {
        Type(Page(options, 104), IDC_GEN_NEGOTIATION, L"45");
        Click(Page(options, 112), IDC_PKG_HOURLY);
        Type(Page(options, 114), IDC_AUTO_TITLE, L"Poczta");
        Click(Page(options, 114), IDC_AUTO_RUN_AT_START);
    }
    void Click(HWND page, int id) { SendDlgItemMessageW(page, id, BM_CLICK, 0, 0); }
    static int Dpi() {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return dpi;
    }
    // A size given at 96 dots per inch, at the screen's.
    static int Scaled(int at96) { return MulDiv(at96, Dpi(), 96); }
    // Whether the pages' dialog units are those of their own face, 8-point MS Sans Serif, at
    // 96 dots per inch: 4 x 8 units make 6 x 13 pixels.
    static bool OwnFaceAt96(HWND page) {
        RECT units{0, 0, 4, 8};
        MapDialogRect(page, &units);
        return Dpi() == 96 && units.right == 6 && units.bottom == 13;
    }
    // Exactly the size at 96 dots per inch with the pages' own face; at least the scaled size
    // otherwise, where a face of wider letters or the screen makes the pages larger.
    static void ExpectSize(bool exact, int pixels, int at96, const char* what) {
        if (exact)
            EXPECT_EQ(pixels, at96) << what;
        else
            EXPECT_GE(pixels, Scaled(at96)) << what;
    }
    DWORD ListStyle() {
        return static_cast<DWORD>(
            SendDlgItemMessageW(main, IDC_MAIN_LIST, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    }
    int ListColumns() {
        HWND header =
            reinterpret_cast<HWND>(SendDlgItemMessageW(main, IDC_MAIN_LIST, LVM_GETHEADER, 0, 0));
        return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    }
};

TEST_F(OptionsWindowTest, OpensOverTheDisabledMainWindowAndShowsThePageOfEachTreeEntry) {
    HWND options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(ClassOf(options), L"TRFOpcje");
    EXPECT_EQ(TextOf(options), L"Opcje/Og\u00f3lne");
    EXPECT_FALSE(IsWindowEnabled(main));
    // At 96 dots per inch with their own face the pages fit the place of 290 x 300 pixels,
    // and the window keeps its size; otherwise the sizes are scaled, or larger where the
    // pages need it.
    const bool exact = OwnFaceAt96(Page(options, 104));
    RECT place{};
    GetWindowRect(options, &place);
    ExpectSize(exact, place.right - place.left, 402, "window width");
    const int frameHeight = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    ExpectSize(exact, place.bottom - place.top - frameHeight, 310, "window height");
    HWND logo = GetDlgItem(options, IDC_OPTIONS_LOGO);
    ASSERT_NE(logo, nullptr);
    const auto picture =
        reinterpret_cast<HBITMAP>(SendMessageW(logo, BM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(picture, nullptr);
    // The 100 x 20 picture at the screen's size.
    BITMAP shown{};
    ASSERT_NE(GetObjectW(picture, sizeof(shown), &shown), 0);
    EXPECT_EQ(shown.bmWidth, Scaled(100));
    EXPECT_EQ(shown.bmHeight, Scaled(20));

    HWND tree = GetDlgItem(options, IDC_OPTIONS_TREE);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(TreeView_GetCount(tree), 9u);
    const struct {
        const wchar_t* item;
        int templateId;
        const wchar_t* caption;
    } pages[] = {
        {L"Og\u00f3lne", 104, L"Opcje/Og\u00f3lne"},
        {L"Monitor", 105, L"Opcje/Monitor"},
        {L"Lista", 106, L"Opcje/Lista"},
        {L"Op\u0142aty", 107, L"Opcje/Op\u0142aty"},
        {L"Pakiety", 112, L"Opcje/Pakiety internetowe"},
        {L"AntyDialer", 113, L"Opcje/AntyDialer"},
        {L"AutoStart", 114, L"Opcje/AutoStart"},
        {L"Kolumny", 115, L"Opcje/Kolumny"},
        {L"Bud\u017cet", 116, L"Opcje/Bud\u017cet"},
    };
    HTREEITEM item = TreeView_GetRoot(tree);
    for (const auto& page : pages) {
        ASSERT_NE(item, nullptr);
        wchar_t text[32] = {};
        TVITEMW read{};
        read.mask = TVIF_TEXT;
        read.hItem = item;
        read.pszText = text;
        read.cchTextMax = 32;
        TreeView_GetItem(tree, &read);
        EXPECT_STREQ(text, page.item);
        TreeView_SelectItem(tree, item);
        EXPECT_EQ(TextOf(options), page.caption);
        for (const auto& other : pages)
            EXPECT_EQ(IsWindowVisible(Page(options, other.templateId)) != FALSE,
                      other.templateId == page.templateId)
                << page.templateId << " shown, " << other.templateId;
        RECT shown{};
        GetWindowRect(Page(options, page.templateId), &shown);
        POINT corner{shown.left, shown.top};
        ScreenToClient(options, &corner);
        EXPECT_EQ(corner.x, Scaled(100));
        EXPECT_EQ(corner.y, 0);
        ExpectSize(exact, shown.right - shown.left, 290, "page width");
        ExpectSize(exact, shown.bottom - shown.top, 300, "page height");
        item = TreeView_GetNextSibling(tree, item);
    }

    // Asked again, the open window comes forward: still one window.
    EXPECT_EQ(Open(), options);
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ClosesSoon());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    // The next opening starts on the first page again.
    options = Open();
    EXPECT_EQ(TextOf(options), L"Opcje/Og\u00f3lne");
    EXPECT_TRUE(IsWindowVisible(Page(options, 104)));
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ClosesSoon());
}

TEST_F(OptionsWindowTest, OkWritesExactlyTheChangesOfEveryPageAndAppliesThemAtOnce) {
    const int columnsBefore = ListColumns();
    ASSERT_TRUE(ListStyle() & LVS_EX_GRIDLINES);
    HWND options = Open();
    ASSERT_NE(options, nullptr);
    HWND general = Page(options, 104);
    HWND monitor = Page(options, 105);
    Type(general, IDC_GEN_NEGOTIATION, L"120");
    EXPECT_EQ(TextOf(GetDlgItem(general, IDC_GEN_NEGOTIATION)), L"90");
    Type(general, IDC_GEN_HANGUP_LEAD, L"33");
    Click(general, IDC_GEN_RUN_AT_WINDOWS_START);
    Click(general, IDC_GEN_SUBTRACT_ADJUST);
    EXPECT_EQ(TextOf(GetDlgItem(general, IDC_GEN_SUBTRACT_ADJUST)), L"Odejmnij");
    Type(monitor, IDC_MONP_INTERVAL, L"15");
    EXPECT_EQ(TextOf(GetDlgItem(monitor, IDC_MONP_INTERVAL)), L"10");
    Click(monitor, IDC_MONP_ON_TOP);
    Click(monitor, IDC_MONP_NEW_UNIT_SIGNAL);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(monitor, IDC_MONP_NEW_UNIT_TEST)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(monitor, IDC_MONP_LIMIT_IN_MONEY)));
    // The monitor window starts above other windows by the default setting.
    HWND monitorWindow = dialog.monitorWindow()->handle();
    EXPECT_TRUE(GetWindowLongW(monitorWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The pages behind the first two, each changed through its own controls.
    Click(Page(options, 106), IDC_LISTP_SHOW_GRID);
    Type(Page(options, 107), IDC_CHG_UNIT_PRICE, L"35");
    Type(Page(options, 107), IDC_CHG_VAT, L"23");
    Click(Page(options, 113), IDC_ANTY_TWO_CONNECTION_ALERT);
    Click(Page(options, 115), IDC_COL_HIDE_ID);

    Click(general, IDC_PAGE_OK);
    EXPECT_TRUE(ClosesSoon());
    EXPECT_TRUE(IsWindowEnabled(main));

    SettingsBlock defaults;
    const auto defaultsFile = folder / "defaults.cfg";
    SaveSettings(defaultsFile, defaults, DiskFiles());
    const auto expected = ReadFileBytes(defaultsFile);
    const auto written = ReadFileBytes(SettingsFile());
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 10038u);
    struct Changed {
        size_t offset;
        uint32_t value;
    };
    // negotiationSeconds, hangUpLeadSeconds, runAtWindowsStart, newUnitSignal, monitorOnTop,
    // transferIntervalSeconds, showGrid, weekdayPeakUnitPrice (the rate shown at first),
    // vatPercent, twoConnectionAlert, subtractDurationAdjust, hideIdColumn.
    const Changed changes[] = {{0, 90}, {8, 33},   {12, 1},   {32, 1},  {40, 0},   {60, 10},
                               {76, 0}, {108, 35}, {104, 23}, {220, 1}, {9982, 1}, {10026, 1}};
    std::vector<uint8_t> patched = *expected;
    for (const Changed& change : changes) {
        EXPECT_EQ(ReadU32(*written, change.offset), change.value) << change.offset;
        for (size_t i = 0; i < 4; ++i)
            patched[change.offset + i] = static_cast<uint8_t>(change.value >> (8 * i));
    }
    EXPECT_TRUE(*written == patched);

    EXPECT_EQ(fakes.registry.RunValue("Taryfon"),
              u"\"" + (folder.path() / "taryfon.exe").u16string() + u"\"");
    EXPECT_FALSE(GetWindowLongW(monitorWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(ListStyle() & LVS_EX_GRIDLINES);
    EXPECT_EQ(ListColumns(), columnsBefore - 1);
    EXPECT_EQ(ListColumns(), static_cast<int>(VisibleListColumns(program.ledger.settings).size()));
}

TEST_F(OptionsWindowTest, AnulujAndOkDuringAConnectionWriteNothing) {
    const SettingsBlock before = program.ledger.settings;
    HWND options = Open();
    ChangeThreePages(options);
    Click(Page(options, 105), IDC_PAGE_CANCEL);
    EXPECT_TRUE(ClosesSoon());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(program.ledger.settings == before);

    program.monitorData.state.connected = 1;
    options = Open();
    ChangeThreePages(options);
    Click(Page(options, 104), IDC_PAGE_OK);
    EXPECT_TRUE(ClosesSoon());
    EXPECT_TRUE(IsWindowEnabled(main));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "Zmiany nie zostaną zapamiętane, ponieważ prowadzony jest monitoring");
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(program.ledger.settings == before);
    program.monitorData.state.connected = 0;
}

bool IsGroupBox(HWND window) {
    return ClassOf(window) == L"Button" &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool AreBuddies(HWND a, HWND b) {
    auto buddyOf = [](HWND spinner) {
        return ClassOf(spinner) == UPDOWN_CLASSW
                   ? reinterpret_cast<HWND>(SendMessageW(spinner, UDM_GETBUDDY, 0, 0))
                   : nullptr;
    };
    return buddyOf(a) == b || buddyOf(b) == a;
}

RECT PlaceIn(HWND parent, HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The room a control's text has: a check box or radio button loses its box and the gap
// after it, a push button its edges, a group box's caption its indent on both sides.
SIZE TextRoom(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    SIZE room{client.right, client.bottom};
    if (ClassOf(control) != L"Button")
        return room;
    switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        room.cx -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        break;
    case BS_GROUPBOX:
        room.cx -= 16;
        break;
    default:
        room.cx -= 6;
        break;
    }
    return room;
}

// Whether the control's text, in its own font, fits the room it has: on one line, or for a
// label or a multi-line button, wrapped at words within its height.
bool TextFits(HWND control) {
    const std::wstring text = TextOf(control);
    const SIZE room = TextRoom(control);
    // A check box hardly wider than its box shows only the box, over a group box's caption.
    if (text.empty() || room.cx < GetSystemMetrics(SM_CXMENUCHECK))
        return true;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const bool wraps = ClassOf(control) == L"Static" || (style & BS_MULTILINE);
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, room.cx, 0};
    DrawTextW(dc, text.c_str(), -1, &needed,
              DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return needed.right <= room.cx && needed.bottom <= room.cy;
}

bool Holds(const RECT& outer, const RECT& inner) {
    RECT common{};
    return IntersectRect(&common, &outer, &inner) && EqualRect(&common, &inner);
}

TEST_F(OptionsWindowTest, EveryPageFitsItsPlaceWithEveryTextShownAndNoOverlaps) {
    HWND options = Open();
    HWND tree = GetDlgItem(options, IDC_OPTIONS_TREE);
    RECT frame{};
    GetClientRect(options, &frame);
    EXPECT_TRUE(Holds(frame, PlaceIn(options, tree))) << "the tree reaches past the window";
    EXPECT_TRUE(Holds(frame, PlaceIn(options, GetDlgItem(options, IDC_OPTIONS_LOGO))));
    HTREEITEM item = TreeView_GetRoot(tree);
    for (int templateId : {104, 105, 106, 107, 112, 113, 114, 115, 116}) {
        ASSERT_NE(item, nullptr);
        TreeView_SelectItem(tree, item);
        item = TreeView_GetNextSibling(tree, item);
        HWND page = Page(options, templateId);
        EXPECT_TRUE(Holds(frame, PlaceIn(options, page)))
            << templateId << " reaches past the window";
        // The tree runs down beside the page, to the same bottom.
        EXPECT_EQ(PlaceIn(options, tree).bottom, PlaceIn(options, page).bottom) << templateId;
        RECT client{};
        GetClientRect(page, &client);
        std::vector<std::pair<HWND, RECT>> controls;
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const RECT place = PlaceIn(page, child);
            const std::wstring where = std::to_wstring(templateId) + L" " +
                                       std::to_wstring(GetDlgCtrlID(child)) + L" \"" +
                                       TextOf(child) + L"\"";
            EXPECT_TRUE(Holds(client, place))
                << Cp1250ToUtf8(Narrow(where)) << " reaches past the page";
            EXPECT_TRUE(TextFits(child)) << Cp1250ToUtf8(Narrow(where)) << " is cut off";
            if (!IsGroupBox(child))
                controls.emplace_back(child, place);
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                RECT overlap{};
                if (AreBuddies(controls[i].first, controls[j].first))
                    continue;
                EXPECT_FALSE(IntersectRect(&overlap, &controls[i].second, &controls[j].second))
                    << templateId << ": " << GetDlgCtrlID(controls[i].first) << " and "
                    << GetDlgCtrlID(controls[j].first);
            }
        }
    }
    SendMessageW(options, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ClosesSoon());
}

} // namespace
} // namespace taryfon
