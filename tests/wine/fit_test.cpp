// Fitting a template's controls to their texts: on two dialogs whose texts are too long for
// their dialog units in any face, each short control is measured again here, in its own font
// with GetTextExtentPoint32W and a word wrap of the test's own, and must hold its text; no two
// siblings overlap (group boxes aside); every control stays inside the dialog; what fitted
// keeps its place; a second pass changes nothing; and the dialog procedure fits every dialog.

#include "support/test_dialog.h"
#include "ui/win32/dialog.h"
#include "ui/win32/kit/fit.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::ClassOf;
using testing::InitControlsOnce;
using testing::TextOf;
using testing::ThisModule;

// Checks FitControlsToTexts by comparing control places before and after it runs. The fixture's
// Open creates a template, moves it, notes the places, then fits once; its subclasses pick the
// template and whether it is already on the screen. This bare procedure keeps the Dialog class out
// of those tests, so the noted places are the template's own. Whether a text fits is measured
// separately through GDI, independent of the fitter's arithmetic. The last test goes through
// Dialog instead and makes no fitting call itself.
INT_PTR CALLBACK PlainProcedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// GetWindowRect answers in screen pixels. MapWindowPoints takes the RECT as two points, hence the
// 2, and turns both corners into the parent's client coordinates.
RECT PlaceIn(HWND parent, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Gives the text as it is drawn: an '&' is dropped and the character after it taken as it stands,
// so "A&b" becomes "Ab" and "&&" becomes "&". An '&' at the very end has nothing after it and is
// kept.
std::wstring WithoutPrefixes(const std::wstring& text) {
    std::wstring shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// Measures texts in a control's own font.
class FontOf {
public:
    // A fresh device context holds the system font, so the control's own font must be selected
    // before anything is measured. The font still belongs to the control and is not deleted here.
    // The control has to outlive this object, because the destructor releases the context to it.
    explicit FontOf(HWND control) : control_(control), dc_(GetDC(control)) {
        previous_ =
            SelectObject(dc_, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc_, &metrics_);
    }
    ~FontOf() {
        // The earlier font goes back before the context is released, so the control's font is not
        // left selected in it.
        SelectObject(dc_, previous_);
        ReleaseDC(control_, dc_);
    }
    // Counts the string as given on one line, including any '&'; callers strip prefixes first
    // where they are not drawn.
    int Width(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int LineHeight() const { return metrics_.tmHeight; }
    // The lines `text` takes broken at spaces into lines of at most `width` pixels, and the
    // widest of them.
    std::vector<std::wstring> Wrap(const std::wstring& text, int width) const {
        // Greedy: a word joins the line while the whole still fits. At width 100, with words of
        // 40, 50 and 30 and a space of 5, the first two make 95, the third would make 130, so two
        // lines come out.
        std::vector<std::wstring> lines;
        std::wstring line;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(L' ', start);
            const std::wstring word =
                text.substr(start, end == std::wstring::npos ? end : end - start);
            const std::wstring longer = line.empty() ? word : line + L' ' + word;
            // An empty line takes its word unmeasured, so a single word wider than `width` gets a
            // line of its own instead of looping. ExpectWrappedFits then reports it by its width.
            if (!line.empty() && Width(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            if (end == std::wstring::npos)
                break;
            start = end + 1;
        }
        // The loop pushes a line when the next word overflows it, so the last one is still pending
        // here. An empty text gives one empty line.
        lines.push_back(line);
        return lines;
    }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ previous_;
    TEXTMETRICW metrics_{};
};

SIZE ClientSize(HWND control) {
    // A client rectangle starts at 0,0, so right and bottom are its size. Borders are not part of
    // it, which makes it the room the text really has.
    RECT client{};
    GetClientRect(control, &client);
    return SIZE{client.right, client.bottom};
}

class FitDialog : public ::testing::Test {
protected:
    // The order matters: the places are noted after the move and before the fit, so any difference
    // found later comes from the fitting alone.
    void Open(int templateId, bool shown = false) {
        InitControlsOnce();
        dialog_ = CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(templateId), nullptr,
                                     &PlainProcedure, 0);
        ASSERT_NE(dialog_, nullptr);
        // SWP_NOSIZE makes the zero width and height ignored. With `shown` the window becomes
        // visible here, before the fit, as the fitter treats visible and hidden dialogs
        // differently.
        SetWindowPos(dialog_, nullptr, 200, 150, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : 0));
        before_ = Places();
        GetWindowRect(dialog_, &dialogBefore_);
        FitControlsToTexts(dialog_);
    }
    void TearDown() override {
        // googletest calls TearDown even after a fatal failure in SetUp, when dialog_ may still be
        // null.
        if (dialog_)
            DestroyWindow(dialog_);
    }

    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    RECT Now(int id) const { return PlaceIn(dialog_, Item(id)); }
    // at() throws for a control that was absent when the places were noted, so the lookup relies
    // on the fit keeping the same windows.
    RECT Before(int id) const { return before_.at(Item(id)); }
    RECT DialogPlace() const {
        RECT place{};
        GetWindowRect(dialog_, &place);
        return place;
    }
    // Direct children keyed by handle, in the dialog's client coordinates. A dialog that moves on
    // the screen therefore does not change the places of its controls.
    std::map<HWND, RECT> Places() const {
        std::map<HWND, RECT> places;
        for (HWND child = GetWindow(dialog_, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            places[child] = PlaceIn(dialog_, child);
        return places;
    }

    // `extra` is the width in pixels that the control needs beside its text, such as a check box's
    // square. On failure the message gives the shortage: 120 needed in 112 misses 8 px.
    void ExpectOneLineFits(int id, int extra = 0) const {
        HWND control = Item(id);
        const std::wstring text = WithoutPrefixes(TextOf(control));
        const FontOf font(control);
        const SIZE client = ClientSize(control);
        EXPECT_LE(font.Width(text) + extra, client.cx)
            << "control " << id << " misses " << font.Width(text) + extra - client.cx << " px";
        EXPECT_LE(font.LineHeight(), client.cy) << "control " << id;
    }

    // Wraps at the width the control has now, then asks for height: 3 lines of 13 pixels need a
    // client height of at least 39.
    void ExpectWrappedFits(int id) const {
        HWND control = Item(id);
        const FontOf font(control);
        const SIZE client = ClientSize(control);
        const auto lines = font.Wrap(TextOf(control), client.cx);
        for (const std::wstring& line : lines)
            EXPECT_LE(font.Width(line), client.cx) << "control " << id << ": " << line.size();
        EXPECT_LE(static_cast<int>(lines.size()) * font.LineHeight(), client.cy)
            << "control " << id << " takes " << lines.size() << " lines";
    }

    // No two siblings overlap, group boxes aside, and each lies inside the dialog.
    void ExpectWhole() const {
        RECT client{};
        GetClientRect(dialog_, &client);
        const auto places = Places();
        for (const auto& [control, place] : places) {
            EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right &&
                        place.bottom <= client.bottom)
                << "control " << GetDlgCtrlID(control) << " leaves the dialog";
            if (IsGroup(control))
                continue;
            // Visits a pair from both sides, so one overlap is reported twice. IntersectRect is
            // false for rectangles that merely touch, so controls may stand edge to edge.
            for (const auto& [other, otherPlace] : places) {
                RECT common{};
                if (other != control && !IsGroup(other) &&
                    IntersectRect(&common, &place, &otherPlace))
                    ADD_FAILURE() << "controls " << GetDlgCtrlID(control) << " and "
                                  << GetDlgCtrlID(other) << " overlap";
            }
        }
    }
    // The button type is a number in the low bits, not a flag: BS_AUTOCHECKBOX (3) shares bits
    // with BS_GROUPBOX (7). It has to be masked out and compared whole.
    static bool IsGroup(HWND control) {
        return ClassOf(control) == L"Button" &&
               (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    }

    // Fits the dialog once more and expects identical rectangles, which catches growth that feeds
    // on its own result. Texts are not compared here.
    void ExpectSecondPassChangesNothing() {
        const auto first = Places();
        const RECT dialogFirst = DialogPlace();
        FitControlsToTexts(dialog_);
        for (const auto& [control, place] : Places())
            EXPECT_TRUE(Same(place, first.at(control))) << "control " << GetDlgCtrlID(control);
        EXPECT_TRUE(Same(DialogPlace(), dialogFirst));
    }

    HWND dialog_ = nullptr;
    std::map<HWND, RECT> before_;
    RECT dialogBefore_{};
};

class FitRoomy : public FitDialog {
protected:
    void SetUp() override { Open(IDD_FIT_ROOMY); }
};

// Three edges are held exactly and the right one must move, so growth in any other direction fails
// even if the text then fits.
TEST_F(FitRoomy, ALeftAlignedLabelWidensToTheRight) {
    const RECT was = Before(IDC_FIT_ROOMY_LABEL), now = Now(IDC_FIT_ROOMY_LABEL);
    EXPECT_GT(now.right, was.right);
    EXPECT_EQ(now.left, was.left);
    EXPECT_EQ(now.top, was.top);
    EXPECT_EQ(now.bottom, was.bottom);
    ExpectOneLineFits(IDC_FIT_ROOMY_LABEL);
}

TEST_F(FitRoomy, AWrappingLabelGrowsDownwardsAtItsWidth) {
    const RECT was = Before(IDC_FIT_WRAPPING), now = Now(IDC_FIT_WRAPPING);
    EXPECT_GT(now.bottom, was.bottom);
    EXPECT_EQ(now.top, was.top);
    EXPECT_EQ(now.left, was.left);
    // Both sides stay, so the extra room has to come from lines added below.
    EXPECT_EQ(now.right, was.right);
    ExpectWrappedFits(IDC_FIT_WRAPPING);
}

// The text needs its own width plus the box and a gap: with a 13-pixel check mark, 16 pixels on
// top of the text.
TEST_F(FitRoomy, ACheckBoxMakesRoomForItsBoxAndItsText) {
    const RECT was = Before(IDC_FIT_CHECK), now = Now(IDC_FIT_CHECK);
    EXPECT_EQ(now.left, was.left);
    EXPECT_TRUE(Same(Now(IDC_FIT_WRAPPING_EDIT), Before(IDC_FIT_WRAPPING_EDIT)));
    // The box, a gap of a few pixels, and the text without its '&'.
    ExpectOneLineFits(IDC_FIT_CHECK, GetSystemMetrics(SM_CXMENUCHECK) + 3);
}

TEST_F(FitRoomy, AGroupBoxWidensToHoldItsCaptionBetweenItsIndents) {
    const RECT was = Before(IDC_FIT_CAPTION), now = Now(IDC_FIT_CAPTION);
    EXPECT_EQ(now.left, was.left);
    EXPECT_EQ(now.bottom, was.bottom);
    // The line height serves as the total indent: with a 16-pixel line, 8 pixels on either side of
    // the caption.
    const FontOf font(Item(IDC_FIT_CAPTION));
    // Half a line in from either side.
    ExpectOneLineFits(IDC_FIT_CAPTION, font.LineHeight());
}

TEST_F(FitRoomy, ARightAlignedLabelWidensToTheLeft) {
    const RECT was = Before(IDC_FIT_RIGHT), now = Now(IDC_FIT_RIGHT);
    EXPECT_LT(now.left, was.left);
    // The right edge is the anchor, because that is where a right-aligned text ends.
    EXPECT_EQ(now.right, was.right);
    ExpectOneLineFits(IDC_FIT_RIGHT);
}

TEST_F(FitRoomy, WhatFitsKeepsItsPlaceAndTheDialogItsSize) {
    EXPECT_TRUE(Same(Now(IDC_FIT_FITTING), Before(IDC_FIT_FITTING)));
    // A box without room for a text is not meant to show one.
    EXPECT_TRUE(Same(Now(IDC_FIT_BOX_ALONE), Before(IDC_FIT_BOX_ALONE)));
    EXPECT_TRUE(Same(Now(IDC_FIT_EDGE), Before(IDC_FIT_EDGE)));
    // The labels that grew on this template must have found their room inside it: the dialog's
    // rectangle is equal on all four sides.
    EXPECT_TRUE(Same(DialogPlace(), dialogBefore_));
    ExpectWhole();
    ExpectSecondPassChangesNothing();
}

class FitBoxed : public FitDialog {
protected:
    void SetUp() override { Open(IDD_FIT_BOXED); }
    // Where the caption's words begin: a group box draws its caption 7 pixels in.
    int WordsStart(int groupId) const {
        const std::wstring caption = TextOf(Item(groupId));
        const FontOf font(Item(groupId));
        // The group's left edge, the 7 pixels, then the width of the leading spaces. A group at 10
        // whose 11 spaces are 4 pixels wide starts its words at 10 + 7 + 44 = 61, which clears a
        // box that ends at 58.
        return Now(groupId).left + 7 +
               font.Width(caption.substr(0, caption.find_first_not_of(L' ')));
    }
    int BoxEnd(int checkId) const { return Now(checkId).left + GetSystemMetrics(SM_CXMENUCHECK); }
    // Cuts the leading spaces. The caption must hold something else as well: find_first_not_of
    // would give npos otherwise, and substr would throw.
    static std::wstring Words(const std::wstring& caption) {
        return caption.substr(caption.find_first_not_of(L' '));
    }
};

TEST_F(FitBoxed, ACaptionUnderABoxAloneTakesSpacesUntilItsWordsClearTheBox) {
    EXPECT_GT(WordsStart(IDC_FIT_BOXED_GROUP), BoxEnd(IDC_FIT_BOXED_CHECK));
    // Kept for the comparison after the second pass, since the helper that runs that pass looks at
    // places and not at texts.
    const std::wstring caption = TextOf(Item(IDC_FIT_BOXED_GROUP));
    EXPECT_EQ(Words(caption), L"Pakiet godzinowy");
    ExpectSecondPassChangesNothing();
    EXPECT_EQ(TextOf(Item(IDC_FIT_BOXED_GROUP)), caption) << "a second pass adds no spaces";
}

TEST_F(FitBoxed, ACaptionWhoseSpacesAlreadyClearTheBoxIsKept) {
    // Compares the whole caption with its leading spaces, so both trimming and further padding
    // fail.
    EXPECT_EQ(TextOf(Item(IDC_FIT_SPACED_GROUP)), L"                    Pakiet strefowy");
}

class FitCrowded : public FitDialog {
protected:
    void SetUp() override { Open(IDD_FIT_CROWDED); }
};

TEST_F(FitCrowded, ALabelBesideAnEditMovesItOnAndTheGroupAndDialogWiden) {
    ExpectOneLineFits(IDC_FIT_NAME_LABEL);
    const RECT label = Now(IDC_FIT_NAME_LABEL), edit = Now(IDC_FIT_NAME);
    const RECT editWas = Before(IDC_FIT_NAME);
    // The distance depends on the font, so it is measured once and the other shifts are stated in
    // terms of it. If the edit goes from 60 to 84, the OK button and the dialog's width must both
    // gain 24.
    const int moved = edit.left - editWas.left;
    EXPECT_GT(moved, 0);
    EXPECT_GE(edit.left, label.right);
    // The edit is shifted, not squeezed: its width must be the same as before.
    EXPECT_EQ(edit.right - edit.left, editWas.right - editWas.left);
    // Whatever lies wholly to the right moves along; the group keeps its edge beyond the
    // edit; the dialog widens by as much as it moved.
    EXPECT_EQ(Now(IDC_FIT_OK).left - Before(IDC_FIT_OK).left, moved);
    EXPECT_EQ(Now(IDC_FIT_GROUP).right - edit.right, Before(IDC_FIT_GROUP).right - editWas.right);
    EXPECT_EQ(Now(IDC_FIT_GROUP).left, Before(IDC_FIT_GROUP).left);
    const RECT dialog = DialogPlace();
    EXPECT_GT(dialog.right - dialog.left, dialogBefore_.right - dialogBefore_.left);
    EXPECT_EQ(dialog.right - dialog.left, dialogBefore_.right - dialogBefore_.left + moved);
}

TEST_F(FitCrowded, AWrappingLabelAtTheGroupsFootMovesWhatLiesBelowAndTheGroupDeepens) {
    ExpectWrappedFits(IDC_FIT_NOTE);
    const RECT note = Now(IDC_FIT_NOTE), group = Now(IDC_FIT_GROUP);
    // The downward counterpart of the sideways shift, taken from the control below. The OK button,
    // the group's foot and the dialog's height must change by the same amount.
    const int lower = Now(IDC_FIT_BELOW).top - Before(IDC_FIT_BELOW).top;
    EXPECT_GT(lower, 0);
    EXPECT_EQ(Now(IDC_FIT_OK).top - Before(IDC_FIT_OK).top, lower);
    EXPECT_EQ(Now(IDC_FIT_BELOW).left, Before(IDC_FIT_BELOW).left);
    // The label stays inside its group, as far from its foot as the group's side is from it.
    EXPECT_LE(note.bottom, group.bottom);
    EXPECT_EQ(group.bottom - Before(IDC_FIT_GROUP).bottom, lower);
    // The edit beside it does not lie below it.
    EXPECT_EQ(Now(IDC_FIT_NOTE_EDIT).top, Before(IDC_FIT_NOTE_EDIT).top);
    const RECT dialog = DialogPlace();
    EXPECT_EQ(dialog.bottom - dialog.top, dialogBefore_.bottom - dialogBefore_.top + lower);
}

TEST_F(FitCrowded, LeavesNoOverlapNorAnythingOutsideAndASecondPassChangesNothing) {
    ExpectWhole();
    ExpectSecondPassChangesNothing();
}

TEST_F(FitCrowded, ADialogNotYetShownGrowsAboutItsCentre) {
    const RECT now = DialogPlace();
    // Left plus right is twice the centre. Growth by an odd number cannot be halved: from 200..500
    // by 25 gives 188..513, and the sum goes from 700 to 701, hence the tolerance of 1.
    EXPECT_NEAR(now.left + now.right, dialogBefore_.left + dialogBefore_.right, 1);
    EXPECT_NEAR(now.top + now.bottom, dialogBefore_.top + dialogBefore_.bottom, 1);
}

class FitCrowdedShown : public FitDialog {
protected:
    // Shown before the fit, which is the one difference from FitCrowded; the growth must then go
    // right and down instead of about the centre.
    void SetUp() override { Open(IDD_FIT_CROWDED, true); }
};

TEST_F(FitCrowdedShown, ADialogOnTheScreenKeepsItsCornerAndGrowsRightAndDown) {
    const RECT now = DialogPlace();
    EXPECT_EQ(now.left, dialogBefore_.left);
    EXPECT_EQ(now.top, dialogBefore_.top);
    EXPECT_GT(now.right, dialogBefore_.right);
    EXPECT_GT(now.bottom, dialogBefore_.bottom);
}

// The dialog procedure fits its dialog after the dialog's own start.
class LabelSettingDialog : public Dialog {
protected:
    bool OnInit() override {
        // Set during init and longer than its field, so the label can fit afterwards only if the
        // dialog procedure fits after OnInit has returned.
        SetDlgItemTextW(handle(), IDC_FIT_FITTING,
                        L"Tekst ustawiony przy otwarciu, d\u0142u\u017cszy ni\u017c pole");
        return true;
    }
};

TEST(FitInDialog, EveryDialogIsFittedWithTheTextsItSetAtItsStart) {
    InitControlsOnce();
    LabelSettingDialog dialog;
    ASSERT_NE(dialog.CreateModeless(ThisModule(), IDD_FIT_ROOMY, nullptr), nullptr);
    HWND label = GetDlgItem(dialog.handle(), IDC_FIT_FITTING);
    // The font objects are declared after `dialog` and so are destroyed before it, releasing their
    // contexts first.
    const FontOf font(label);
    EXPECT_LE(font.Width(TextOf(label)), ClientSize(label).cx);
    HWND check = GetDlgItem(dialog.handle(), IDC_FIT_CHECK);
    const FontOf checkFont(check);
    EXPECT_LE(checkFont.Width(WithoutPrefixes(TextOf(check))), ClientSize(check).cx);
}

} // namespace
} // namespace taryfon
