// The measures of fit_check.h on small windows made here, whose faults are known by their
// geometry: what the ring reports on the program's windows is only as good as these.

#include "fit_check.h"
#include "wine_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::ThisModule;

// One control of a fixture, its place in pixels from the parent's top left corner. The style
// leaves out WS_CHILD, which MakeWindow adds, but must name WS_VISIBLE itself: a case that omits
// it gets a hidden control.
struct Child {
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    int x, y, width, height;
};

// One row of the table: the controls to make and what CheckWindow must say of them. A case is
// built to have one fault at most, as a single text is compared with a single line.
struct Case {
    const char* name;
    std::vector<Child> children;
    // The fault expected (a part of its line), or none when empty.
    std::string fault;
};

// A 300 x 200 window holding `children` in the dialog font; the texts' boxes are tall enough
// for one line of it at 192 DPI.
HWND MakeWindow(const std::vector<Child>& children) {
    InitControlsOnce();
    // A popup with no border or caption has a client area of the full 300 x 200, so the children's
    // coordinates and the expected overhangs can be worked out from these numbers alone. It is
    // shown because a child counts as visible only while its parent is.
    HWND parent = CreateWindowExW(0, L"Static", L"fixture", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200,
                                  nullptr, nullptr, ThisModule(), nullptr);
    auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    int id = 100;
    for (const Child& c : children) {
        // For a child window the menu argument carries the control id, so the children are
        // numbered from 100 in the order of the table, and a fault line can be traced back to its
        // control.
        HWND child =
            CreateWindowExW(0, c.className, c.text, WS_CHILD | c.style, c.x, c.y, c.width, c.height,
                            parent, reinterpret_cast<HMENU>(INT_PTR{id++}), ThisModule(), nullptr);
        // Without this the control would draw in the system font. The font is a stock object, so
        // nobody has to delete it, and one handle serves all the children.
        SendMessageW(child, WM_SETFONT, font, FALSE);
    }
    return parent;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    return all;
}

TEST(FitCheck, FindsEachKindOfFaultAndOnlyThose) {
    const DWORD shown = WS_VISIBLE;
    // Keeps the text on one line, so lack of width shows as "too narrow". A Static with plain
    // `shown` wraps at spaces instead, and lack of room shows as "too low" unless a single word is
    // wider than the box.
    const DWORD line = shown | SS_LEFTNOWORDWRAP;
    // The numbers follow from the rectangles. Statics at x 0 to 50 and 40 to 90, y 0 to 40 and 10
    // to 50, share 10 x 30 px; with the second at x 50 they only touch, which is no fault. A
    // control at 290, 190 of 50 x 40 ends at 340, 230, so 40 px right of the window and 30 px
    // below it.
    const Case cases[] = {
        {"a line with room", {{L"Static", L"Abc", line, 0, 0, 200, 40}}, ""},
        {"a line too narrow", {{L"Static", L"Abc", line, 0, 0, 5, 40}}, "px too narrow"},
        {"a line too low", {{L"Static", L"Abc", line, 0, 0, 200, 3}}, "px too low"},
        {"wrapped words in room", {{L"Static", L"word word word", shown, 0, 0, 60, 150}}, ""},
        {"wrapped words too low",
         {{L"Static", L"word word word", shown, 0, 0, 60, 10}},
         "px too low"},
        {"a long word in a wrapping static",
         {{L"Static", L"Najdłuższewyrazy", shown, 0, 0, 20, 150}},
         "px too narrow"},
        {"one line in the middle does not wrap",
         {{L"Static", L"word word word", shown | SS_CENTERIMAGE, 0, 0, 60, 150}},
         "px too narrow"},
        {"controls side by side",
         {{L"Static", L"a", line, 0, 0, 50, 40}, {L"Static", L"b", line, 50, 0, 50, 40}},
         ""},
        {"controls overlapping",
         {{L"Static", L"a", line, 0, 0, 50, 40}, {L"Static", L"b", line, 40, 10, 50, 40}},
         "overlap by 10 x 30 px"},
        {"a hidden control overlapping",
         {{L"Static", L"a", line, 0, 0, 50, 40},
          {L"Static", L"b", SS_LEFTNOWORDWRAP, 40, 10, 50, 40}},
         ""},
        {"a group box around a control",
         {{L"Button", L"Grupa", shown | BS_GROUPBOX, 0, 0, 200, 100},
          {L"Static", L"a", line, 10, 20, 50, 40}},
         ""},
        {"a control outside its window",
         {{L"Static", L"a", line, 290, 190, 50, 40}},
         "40 px right of it 30 px below it"},
        {"a push button too narrow",
         {{L"Button", L"Anuluj", shown, 0, 0, 20, 30}},
         "px too narrow"},
        {"a check box's text beside its box",
         {{L"Button", L"Zaznacz wszystkie", shown | BS_AUTOCHECKBOX, 0, 0, 60, 40}},
         "px too narrow"},
        {"a check box alone", {{L"Button", L"Check1", shown | BS_AUTOCHECKBOX, 0, 0, 16, 20}}, ""},
        {"a box alone on a caption's leading spaces",
         {{L"Button", L"          Grupa", shown | BS_GROUPBOX, 0, 0, 290, 100},
          {L"Button", L"Check1", shown | BS_AUTOCHECKBOX, 6, 0, 16, 20}},
         ""},
        {"a box alone on a caption's words",
         {{L"Button", L" Grupa", shown | BS_GROUPBOX, 0, 0, 200, 100},
          {L"Button", L"Check1", shown | BS_AUTOCHECKBOX, 6, 0, 16, 20}},
         "stands on the words of group box"},
        {"an edit too narrow for its text",
         {{L"Edit", L"1234567890", shown | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 30, 24}},
         "px too narrow"},
    };
    for (const Case& c : cases) {
        HWND window = MakeWindow(c.children);
        const std::vector<std::string> faults = fit::CheckWindow(window, "fixture");
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << c.name << ":\n" << Joined(faults);
        } else {
            // Exactly one line, so a second, unexpected fault fails the case too. ASSERT leaves
            // the test here, which keeps faults[0] from being read in an empty vector.
            ASSERT_EQ(faults.size(), 1u) << c.name << ":\n" << Joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.name << ": " << faults[0];
        }
        // Destroys the children as well, so the next case starts from a new window.
        DestroyWindow(window);
    }
}

// A column as wide as the list view draws its text, header and cells alike.
TEST(FitCheck, MeasuresEachListColumnByItsHeaderAndCells) {
    HWND window = MakeWindow({{WC_LISTVIEWW, L"", WS_VISIBLE | LVS_REPORT, 0, 0, 290, 190}});
    HWND list = GetWindow(window, GW_CHILD);
    const wchar_t* titles[] = {L"Lp.", L"Odebrano"};
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW add{};
        add.mask = LVCF_TEXT | LVCF_WIDTH;
        add.pszText = const_cast<wchar_t*>(titles[column]);
        // Two columns of 400 px run far past the 290 px list, which scrolls: a column is judged by
        // its texts, not by the list's width.
        add.cx = 400;
        ListView_InsertColumn(list, column, &add);
    }
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.pszText = const_cast<wchar_t*>(L"1");
    // The row has to exist before the text of its second column can be set.
    ListView_InsertItem(list, &row);
    ListView_SetItemText(list, 0, 1, const_cast<wchar_t*>(L"238.42 MB odebranych"));
    EXPECT_TRUE(fit::CheckWindow(window, "fixture").empty())
        << Joined(fit::CheckWindow(window, "fixture"));

    // The list's own measure of the cell, and the 12 px it draws around a text.
    const int cell = ListView_GetStringWidth(list, L"238.42 MB odebranych");
    const int header = ListView_GetStringWidth(list, L"Odebrano");
    // The header must be the narrower text: then a column just too narrow for the cell still holds
    // the header, and one fault is expected below, not two.
    ASSERT_GT(cell, header);
    ListView_SetColumnWidth(list, 1, cell + 12);
    EXPECT_TRUE(fit::CheckWindow(window, "fixture").empty());
    // One pixel less than the width that just passed, so the fault must read exactly 1 px.
    ListView_SetColumnWidth(list, 1, cell + 11);
    const std::vector<std::string> short1 = fit::CheckWindow(window, "fixture");
    ASSERT_EQ(short1.size(), 1u) << Joined(short1);
    EXPECT_NE(short1[0].find("cell \"238.42 MB odebranych\" is cut: 1 px too narrow"),
              std::string::npos)
        << short1[0];

    // Only the 12 px around a text are left, so header and cell are both cut. The header's fault
    // is expected first.
    ListView_SetColumnWidth(list, 1, 12);
    const std::vector<std::string> faults = fit::CheckWindow(window, "fixture");
    ASSERT_EQ(faults.size(), 2u) << Joined(faults);
    EXPECT_NE(faults[0].find("header \"Odebrano\" is cut"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("row 0 cell \"238.42 MB odebranych\" is cut"), std::string::npos)
        << faults[1];
    DestroyWindow(window);
}

} // namespace
} // namespace taryfon
