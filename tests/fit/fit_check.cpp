/*
 * Walks the child controls of a window, and those of dialogs nested in it, and lists in words
 * where something is cut, overlaps or lies outside its parent. CheckWindow starts a Walk, whose
 * Window method checks the place of each visible child, then hands it to a checker for its class;
 * the pairwise checks run once the children are gathered. The text checkers work out the room a
 * control leaves for text and compare it with what DrawText measures in the control's font. Faults
 * gather in the Walk, while the number of controls seen is kept beside it for LastControlCount.
 */
#include "fit_check.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace taryfon::fit {
namespace {

// Shared by all walks in the process: CheckWindow sets it to 0 and Walk::Window adds to it, nested
// dialogs included, so it tells of the latest check alone.
int controlCount = 0;

// What a list view draws beside a cell's or a header's text.
constexpr int kColumnPadding = 12;

// The length Windows reports may be larger than the text, so the buffer takes that length plus the
// terminator and is then cut to the count really copied. A window without text gives an empty
// string.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// A class name longer than 63 characters comes back cut, as the buffer also holds the terminator.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The case is ignored, as Windows itself ignores it in class names.
bool IsClass(HWND window, const wchar_t* name) {
    return _wcsicmp(ClassOf(window).c_str(), name) == 0;
}

LONG StyleOf(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

// Reads the control's own style bit. IsWindowVisible would also ask for visible parents, and then
// a window that is not on the screen would seem to have no controls to check.
bool IsShown(HWND window) {
    return (StyleOf(window) & WS_VISIBLE) != 0;
}

// The button kinds are numbers in the low bits of the style, not separate flags, so they are
// masked and compared whole. BS_GROUPBOX is 7 and BS_AUTOCHECKBOX is 3: a plain bit test would
// take one for the other.
bool IsGroupBox(HWND window) {
    return IsClass(window, L"Button") && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}

// #32770 is the class Windows gives its standard dialogs. A child of this class makes Walk::Window
// go one level deeper.
bool IsDialog(HWND window) {
    return ClassOf(window) == L"#32770";
}

// Direct children only, from the top of the z-order down. Grandchildren are reached when Window
// calls itself for a nested dialog.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// WM_GETFONT answers null when the control draws in the system font, hence the stock font. In both
// cases the handle is borrowed and must not be deleted here.
HFONT FontOf(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The extent DrawText gives `text` in `font`: on one line, or wrapped at `wrapWidth` (a word
// longer than that line makes the extent wider than it).
SIZE Measure(HWND control, HFONT font, const std::wstring& text, UINT format, int wrapWidth) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    // A room may have shrunk to zero or below once its edges were taken off, so the wrapping width
    // is kept at 1 or more. For one line the starting width does not matter, as DrawText sets the
    // right side itself.
    RECT box{0, 0, (format & DT_WORDBREAK) ? std::max(wrapWidth, 1) : 0, 0};
    // DT_CALCRECT draws nothing and only resizes the box: one line moves its right side, while
    // wrapped text moves its bottom and widens it only for a word that does not fit.
    DrawTextW(dc, text.c_str(), -1, &box, format | DT_CALCRECT | DT_EXPANDTABS);
    // The earlier font goes back in before the release, so that the device context does not leave
    // with the control's font selected.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {box.right - box.left, box.bottom - box.top};
}

TEXTMETRICW MetricsOf(HWND control, HFONT font) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return metrics;
}

// The part of a control's client rectangle its text may take, and how the control draws it.
struct Room {
    int width = 0;
    int height = 0;
    UINT format = DT_SINGLELINE;
    // Cleared for controls whose text may run on below their window, such as a scrolling edit, and
    // for lists, where only the width of a line matters.
    bool checkHeight = true;
    // How much narrower than the width it says it needs the control is, when it says so.
    std::optional<int> idealLack;
};

// One Walk serves one CheckWindow call, and its faults build up over all the nested levels.
class Walk {
public:
    // `where` is the path put before each fault; a nested dialog adds its id to it, as in
    // "name/dialog 120". Rectangles are in the client coordinates of `window`, so those of
    // different levels must not be compared.
    void Window(HWND window, const std::string& where) {
        std::vector<std::pair<HWND, RECT>> placed;
        RECT client{};
        GetClientRect(window, &client);
        for (HWND child : Children(window)) {
            if (!IsShown(child))
                continue;
            ++controlCount;
            RECT place = PlaceIn(child, window);
            Inside(child, place, client, where);
            // Group boxes are meant to surround other controls and an empty rectangle covers
            // nothing, so neither takes part in the overlap check.
            if (!IsGroupBox(child) && place.right > place.left && place.bottom > place.top)
                placed.emplace_back(child, place);
            // The nested dialog was itself counted and checked for its place as a child; its own
            // caption is not measured, only what it holds.
            if (IsDialog(child)) {
                Window(child, where + "/dialog " + std::to_string(GetDlgCtrlID(child)));
                continue;
            }
            Control(child, where);
        }
        // Both checks compare siblings with each other, so they come after the loop. Hidden
        // children take no part in them either.
        Apart(placed, where);
        CaptionsClearOfBoxes(window, where);
    }

    std::vector<std::string> faults;

private:
    // Window rectangles come in screen coordinates. Mapping both corners into the parent's client
    // area makes them comparable with its GetClientRect.
    static RECT PlaceIn(HWND child, HWND parent) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    std::string Named(HWND control, const std::string& where) const {
        std::ostringstream line;
        line << where << ": control " << GetDlgCtrlID(control) << " (" << Utf8(ClassOf(control))
             << ")";
        return line.str();
    }

    // Each difference is the number of pixels by which the child passes that edge, so 0 still
    // counts as inside. In a client area 200 px wide, a child from 150 to 205 gives right = 5 and
    // left = -150, and only "5 px right of it" is reported.
    void Inside(HWND child, const RECT& place, const RECT& client, const std::string& where) {
        const int left = client.left - place.left;
        const int top = client.top - place.top;
        const int right = place.right - client.right;
        const int bottom = place.bottom - client.bottom;
        if (left <= 0 && top <= 0 && right <= 0 && bottom <= 0)
            return;
        std::ostringstream line;
        line << Named(child, where) << " \"" << Utf8(TextOf(child))
             << "\" lies outside its parent:";
        if (left > 0)
            line << " " << left << " px left of it";
        if (top > 0)
            line << " " << top << " px above it";
        if (right > 0)
            line << " " << right << " px right of it";
        if (bottom > 0)
            line << " " << bottom << " px below it";
        faults.push_back(line.str());
    }

    // Null for anything but an up-down. As the windows in `placed` are real handles, null matches
    // none of them in Apart.
    static HWND BuddyOf(HWND window) {
        if (!IsClass(window, UPDOWN_CLASSW))
            return nullptr;
        return reinterpret_cast<HWND>(SendMessageW(window, UDM_GETBUDDY, 0, 0));
    }

    void Apart(const std::vector<std::pair<HWND, RECT>>& placed, const std::string& where) {
        for (size_t i = 0; i < placed.size(); ++i) {
            // Starting after i compares each pair once and no control with itself.
            for (size_t j = i + 1; j < placed.size(); ++j) {
                HWND a = placed[i].first;
                HWND b = placed[j].first;
                // An up-down stands on its edit's right border by design.
                if (BuddyOf(a) == b || BuddyOf(b) == a)
                    continue;
                RECT overlap{};
                // Rectangles that merely touch do not intersect: one ending at x = 50 and one
                // starting there share no pixel.
                if (!IntersectRect(&overlap, &placed[i].second, &placed[j].second))
                    continue;
                std::ostringstream line;
                line << Named(a, where) << " \"" << Utf8(TextOf(a)) << "\" and control "
                     << GetDlgCtrlID(b) << " (" << Utf8(ClassOf(b)) << ") \"" << Utf8(TextOf(b))
                     << "\" overlap by " << overlap.right - overlap.left << " x "
                     << overlap.bottom - overlap.top << " px";
                faults.push_back(line.str());
            }
        }
    }

    // A check box alone over a group box's caption stands on its leading spaces: the box
    // ends before the caption's words begin (drawn at least one average letter in).
    void CaptionsClearOfBoxes(HWND window, const std::string& where) {
        for (HWND group : Children(window)) {
            if (!IsShown(group) || !IsGroupBox(group))
                continue;
            const std::wstring caption = TextOf(group);
            const size_t words = caption.find_first_not_of(L' ');
            // Words at the very start mean that no place was kept for a box, and a blank or empty
            // caption has no words to cover.
            if (words == 0 || words == std::wstring::npos)
                continue;
            const HFONT font = FontOf(group);
            const TEXTMETRICW metrics = MetricsOf(group, font);
            const RECT frame = PlaceIn(group, window);
            // With the frame at 10, an average letter of 6 px and leading spaces of 18 px, the
            // words start at 34. A box at 12 whose mark is 15 px wide ends at 27 and stays clear;
            // one at 25 ends at 40 and is reported as 6 px over.
            const int wordsStart =
                frame.left + metrics.tmAveCharWidth +
                Measure(group, font, caption.substr(0, words), DT_SINGLELINE | DT_NOPREFIX, 0).cx;
            for (HWND box : Children(window)) {
                if (!IsShown(box) || !IsBoxAlone(box))
                    continue;
                const RECT place = PlaceIn(box, window);
                // Only a box that starts within the frame's width and touches the caption's line,
                // the top tmHeight pixels of the frame, can cover the words.
                if (place.left < frame.left || place.left >= frame.right ||
                    place.top >= frame.top + metrics.tmHeight || place.bottom <= frame.top)
                    continue;
                // The end of the drawn box, not of the control, which may reach a little further
                // with nothing in it.
                const int boxEnd = place.left + GetSystemMetrics(SM_CXMENUCHECK);
                if (boxEnd > wordsStart) {
                    std::ostringstream line;
                    line << Named(box, where) << " stands on the words of group box "
                         << GetDlgCtrlID(group) << " \"" << Utf8(caption) << "\" by "
                         << boxEnd - wordsStart << " px";
                    faults.push_back(line.str());
                }
            }
        }
    }

    // A check box with no room for one letter beside its box.
    static bool IsBoxAlone(HWND control) {
        if (!IsClass(control, L"Button"))
            return false;
        // Radio buttons are left out; the four kinds below are the check boxes.
        const LONG kind = StyleOf(control) & BS_TYPEMASK;
        if (kind != BS_CHECKBOX && kind != BS_AUTOCHECKBOX && kind != BS_3STATE &&
            kind != BS_AUTO3STATE)
            return false;
        RECT client{};
        GetClientRect(control, &client);
        const int aveChar = MetricsOf(control, FontOf(control)).tmAveCharWidth;
        // The same sum as in ButtonRoom, which measures no caption for such a box; change both
        // together. With a 15 px mark and a 6 px letter, a 20 px control leaves 20 - 15 - 3 - 1 =
        // 1 px and is alone, while a 30 px one leaves 11 and is not.
        return client.right - GetSystemMetrics(SM_CXMENUCHECK) - aveChar / 2 - 1 < aveChar;
    }

    // Chooses the checker by the whole class name, so a control registered under another name
    // falls to the last branch and is measured by its window text.
    void Control(HWND control, const std::string& where) {
        if (IsClass(control, WC_LISTVIEWW)) {
            Columns(control, where);
        } else if (IsClass(control, WC_TREEVIEWW)) {
            TreeItems(control, where);
        } else if (IsClass(control, L"ComboBox")) {
            ComboItems(control, where);
        } else if (IsClass(control, L"ListBox")) {
            ListBoxItems(control, where);
        } else if (IsClass(control, UPDOWN_CLASSW) || IsClass(control, TOOLBARCLASSNAMEW) ||
                   IsClass(control, TRACKBAR_CLASSW) || IsClass(control, PROGRESS_CLASSW) ||
                   IsClass(control, L"ScrollBar")) {
            // No text is measured for these kinds, but Window has already counted them and checked
            // their place and overlaps.
            return;
        } else {
            Text(control, where);
        }
    }

    void Text(HWND control, const std::string& where) {
        const std::wstring text = TextOf(control);
        if (text.empty())
            return;
        Room room;
        // False means that the control shows no text that could be measured, which is not a fault.
        if (!RoomOf(control, room))
            return;
        Fits(control, FontOf(control), text, room, where);
    }

    // Reports the pixels `text` lacks in `room`, measured in `font`.
    void Fits(HWND control, HFONT font, const std::wstring& text, const Room& room,
              const std::string& where, const std::string& what = "") {
        // The width of the room matters to the measuring only when the format wraps. Wrapped text
        // in too narrow a control therefore shows up mostly as missing height: two lines of 13 px
        // in a room 16 px high are 10 px too low.
        SIZE need = Measure(control, font, text, room.format, room.width);
        int wide = need.cx - room.width;
        // The control's own answer replaces the measured width, and need.cx follows it so that the
        // message adds up: an ideal of 110 in a width of 95 reads 15 px too narrow, needs 110, has
        // 95.
        if (room.idealLack) {
            wide = *room.idealLack;
            need.cx = room.width + wide;
        }
        const int high = room.checkHeight ? need.cy - room.height : 0;
        if (wide <= 0 && high <= 0)
            return;
        std::ostringstream line;
        line << Named(control, where) << what << " \"" << Utf8(text) << "\" is cut:";
        if (wide > 0)
            line << " " << wide << " px too narrow (needs " << need.cx << ", has " << room.width
                 << ")";
        if (high > 0)
            line << " " << high << " px too low (needs " << need.cy << ", has " << room.height
                 << ")";
        faults.push_back(line.str());
    }

    // Starts from the whole client area, which the class's own function then narrows. A class
    // without one keeps the full area and the single-line format of Room.
    static bool RoomOf(HWND control, Room& room) {
        RECT client{};
        GetClientRect(control, &client);
        room.width = client.right;
        room.height = client.bottom;
        if (IsClass(control, L"Static"))
            return StaticRoom(control, room);
        if (IsClass(control, L"Button"))
            return ButtonRoom(control, room);
        if (IsClass(control, L"Edit"))
            return EditRoom(control, room);
        if (IsClass(control, DATETIMEPICK_CLASSW))
            return PickerRoom(control, room);
        return true;
    }

    // SS_LEFT, SS_CENTER and SS_RIGHT wrap their words; SS_CENTERIMAGE puts one line in the
    // middle; the picture kinds and owner drawing have no text to measure.
    static bool StaticRoom(HWND control, Room& room) {
        const LONG style = StyleOf(control);
        const LONG kind = style & SS_TYPEMASK;
        const bool wraps = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
        if (!wraps && kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP)
            return false;
        // SS_CENTERIMAGE takes precedence over wrapping, so a long text is then measured as one
        // line and reported by its width.
        room.format = (wraps && !(style & SS_CENTERIMAGE)) ? DT_WORDBREAK : DT_SINGLELINE;
        // Without SS_NOPREFIX an ampersand marks the access key and takes no width of its own:
        // "A&B" is measured as "AB".
        if (style & SS_NOPREFIX)
            room.format |= DT_NOPREFIX;
        return true;
    }

    // A push button's text stands inside its 3-D edge and focus rectangle; a check box's and
    // a radio button's beside the box and a gap; a group box's caption on its top line
    // between the frame's corners.
    static bool ButtonRoom(HWND control, Room& room) {
        const LONG style = StyleOf(control);
        const LONG kind = style & BS_TYPEMASK;
        if (kind == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON)))
            return false;
        const TEXTMETRICW metrics = MetricsOf(control, FontOf(control));
        const int edgeX = GetSystemMetrics(SM_CXEDGE) + 1;
        const int edgeY = GetSystemMetrics(SM_CYEDGE) + 1;
        // BS_PUSHLIKE makes a check box or radio button look like a push button, so it gets the
        // push button's edges and not the place of a mark.
        const bool push =
            kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE);
        room.format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        if (push) {
            room.width -= 2 * edgeX;
            room.height -= 2 * edgeY;
        } else if (kind == BS_GROUPBOX) {
            room.width -= 2 * metrics.tmAveCharWidth;
            // Set again because a group box keeps its caption on one line even if BS_MULTILINE
            // made the format wrap above.
            room.format = DT_SINGLELINE;
        } else {
            room.width -= GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2 + 1;
            // A box without room for one letter is a box alone: its caption is not shown.
            if (room.width < metrics.tmAveCharWidth)
                return false;
        }
        return true;
    }

    // An edit draws inside its margins; a multi-line one without horizontal scrolling wraps,
    // and one with a vertical scroll bar may be taller than its window.
    static bool EditRoom(HWND control, Room& room) {
        const LONG style = StyleOf(control);
        // The answer packs the left margin into the low word and the right one into the high word.
        const auto margins = static_cast<DWORD>(SendMessageW(control, EM_GETMARGINS, 0, 0));
        room.width -= LOWORD(margins) + HIWORD(margins);
        room.format = DT_NOPREFIX | DT_SINGLELINE;
        // With either horizontal scrolling style the lines run on sideways instead of wrapping,
        // and they are measured at full length.
        if ((style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL)))
            room.format = DT_NOPREFIX | DT_WORDBREAK;
        if ((style & ES_MULTILINE) && (style & WS_VSCROLL))
            room.checkHeight = false;
        return true;
    }

    // A date picker's fields stand left of its drop-down button or its up-down; where the
    // picker can tell the width it needs (DTM_GETIDEALSIZE), that width is the room's.
    static bool PickerRoom(HWND control, Room& room) {
        constexpr UINT kGetIdealSize = DTM_FIRST + 15;
        // The width of a scroll bar is the least taken for the button; a wider visible child of
        // the picker, such as its up-down, raises it.
        int button = GetSystemMetrics(SM_CXVSCROLL);
        for (HWND child : Children(control)) {
            RECT place{};
            if (IsShown(child) && GetWindowRect(child, &place))
                button = std::max<int>(button, place.right - place.left);
        }
        room.width -= button + 2 * GetSystemMetrics(SM_CXEDGE);
        room.format = DT_NOPREFIX | DT_SINGLELINE;
        SIZE ideal{};
        // A picker that does not know the message answers 0, and the estimate above then stands.
        if (SendMessageW(control, kGetIdealSize, 0, reinterpret_cast<LPARAM>(&ideal)) &&
            ideal.cx > 0) {
            RECT place{};
            GetWindowRect(control, &place);
            // The ideal size covers the whole control with its button, so it is compared with the
            // whole window width and not with the narrowed room. A picker wider than its ideal
            // gives a negative lack, which Fits takes as enough.
            room.width = place.right - place.left;
            room.idealLack = ideal.cx - room.width;
        }
        return true;
    }

    // A drop-down's text, and each of its choices once chosen, stand left of its button.
    void ComboItems(HWND combo, const std::string& where) {
        RECT client{};
        GetClientRect(combo, &client);
        Room room;
        room.width =
            client.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE) - 2;
        room.format = DT_NOPREFIX | DT_SINGLELINE;
        room.checkHeight = false;
        const HFONT font = FontOf(combo);
        const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        // An error answer to the count is negative, so the loop then does not run.
        for (LRESULT item = 0; item < count; ++item) {
            const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, item, 0);
            // Skips empty choices and also the negative answer for an error, which must not become
            // a buffer size.
            if (length <= 0)
                continue;
            // CB_GETLBTEXT writes a terminator as well but does not count it in its answer, so the
            // string grows by one and is then cut back.
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            text.resize(static_cast<size_t>(
                SendMessageW(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
            Fits(combo, font, text, room, where, " choice " + std::to_string(item));
        }
    }

    void ListBoxItems(HWND list, const std::string& where) {
        const LONG style = StyleOf(list);
        // Without LBS_HASSTRINGS an owner-drawn box stores item data instead of strings, and
        // LB_GETTEXT would hand that back in place of text.
        if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS))
            return;
        RECT client{};
        GetClientRect(list, &client);
        Room room;
        // The scrolling width below can only widen this room: a box that never had one set answers
        // 0, and the client width remains.
        room.width = client.right - 2;
        // A box that scrolls sideways shows a longer line whole within its scrolling width.
        if (style & WS_HSCROLL)
            room.width = std::max<int>(
                room.width, static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0)) - 2);
        room.format = DT_NOPREFIX | DT_SINGLELINE;
        room.checkHeight = false;
        const HFONT font = FontOf(list);
        const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT item = 0; item < count; ++item) {
            const auto length = SendMessageW(list, LB_GETTEXTLEN, item, 0);
            if (length <= 0)
                continue;
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            text.resize(static_cast<size_t>(
                SendMessageW(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
            Fits(list, font, text, room, where, " item " + std::to_string(item));
        }
    }

    // A tree item's text rectangle, as the tree lays it out, ends inside the tree.
    void TreeItems(HWND tree, const std::string& where) {
        RECT client{};
        GetClientRect(tree, &client);
        // The first item is the one at the top of the scrolled view, but the next ones go on
        // through the expanded items past the bottom edge, which is why the loop stops itself
        // there.
        for (HTREEITEM item = TreeView_GetFirstVisible(tree); item;
             item = TreeView_GetNextVisible(tree, item)) {
            // TVM_GETITEMRECT takes the item's handle in the first bytes of the rectangle and then
            // overwrites them with its answer. The handle therefore has to be written again for
            // each item. TRUE asks for the text alone, without the icon and indent.
            RECT text{};
            *reinterpret_cast<HTREEITEM*>(&text) = item;
            if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)))
                continue;
            if (text.top >= client.bottom)
                break;
            // The label serves only the message, so cutting it at 127 characters does not change
            // what is found.
            wchar_t label[128] = {};
            TVITEMW read{};
            read.mask = TVIF_TEXT;
            read.hItem = item;
            read.pszText = label;
            read.cchTextMax = 128;
            TreeView_GetItem(tree, &read);
            if (text.right > client.right)
                faults.push_back(Named(tree, where) + " item \"" + Utf8(label) + "\" is cut: " +
                                 std::to_string(text.right - client.right) + " px too narrow");
        }
    }

    // Reads at most 127 characters, and a longer title is measured by that part.
    static std::wstring HeaderText(HWND list, int column) {
        wchar_t text[128] = {};
        LVCOLUMNW read{};
        read.mask = LVCF_TEXT;
        read.pszText = text;
        read.cchTextMax = 128;
        ListView_GetColumn(list, column, &read);
        return text;
    }

    static std::wstring CellText(HWND list, int row, int column) {
        wchar_t text[256] = {};
        ListView_GetItemText(list, row, column, text, 256);
        return text;
    }

    int TextWidth(HWND window, HFONT font, const std::wstring& text) {
        return Measure(window, font, text, DT_NOPREFIX | DT_SINGLELINE, 0).cx;
    }

    // `need` already includes the padding. Every cell that does not fit adds its own fault, so one
    // narrow column can give a line for each row in sight.
    void Column(HWND list, const std::string& where, int column, const std::wstring& text, int need,
                const std::string& what) {
        const int width = ListView_GetColumnWidth(list, column);
        if (need <= width)
            return;
        std::ostringstream line;
        line << Named(list, where) << " column " << column << " \""
             << Utf8(HeaderText(list, column)) << "\" " << what << " \"" << Utf8(text)
             << "\" is cut: " << need - width << " px too narrow (needs " << need << ", has "
             << width << ")";
        faults.push_back(line.str());
    }

    // Each column holds its header and the cell of every row in sight, with the padding the
    // list view draws around a text.
    void Columns(HWND list, const std::string& where) {
        HWND header = ListView_GetHeader(list);
        // A list without a header control has no columns to check, and nothing is reported for it.
        const int columns = header ? Header_GetItemCount(header) : 0;
        const HFONT listFont = FontOf(list);
        // The header is a window of its own and may have another font than the rows.
        const HFONT headerFont = header ? FontOf(header) : listFont;
        const int first = ListView_GetTopIndex(list);
        // The count per page covers whole rows only, so one more is added for a row partly in
        // sight. With the top at 5 and 10 rows a page, a list of 100 is read from row 5 to 15, and
        // a list of 12 from 5 to 11.
        const int last =
            std::min(ListView_GetItemCount(list), first + ListView_GetCountPerPage(list) + 1);
        for (int column = 0; column < columns; ++column) {
            // The item column of a list whose rows start in its second column is kept at 0.
            if (column == 0 && ListView_GetColumnWidth(list, 0) == 0)
                continue;
            const std::wstring title = HeaderText(list, column);
            if (!title.empty())
                Column(list, where, column, title,
                       TextWidth(header, headerFont, title) + kColumnPadding, "header");
            for (int row = first; row < last; ++row) {
                const std::wstring cell = CellText(list, row, column);
                if (!cell.empty())
                    Column(list, where, column, cell,
                           TextWidth(list, listFont, cell) + kColumnPadding,
                           "row " + std::to_string(row) + " cell");
            }
        }
    }
};

} // namespace

std::string Utf8(const std::wstring& text) {
    // WideCharToMultiByte fails on a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only asks for the size. As the length is given, no terminator is counted, and
    // a letter outside ASCII takes more than one byte: "łk" needs 3.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// `name` begins the path of each fault, and an empty result means that none was found. Call it
// from the process that owns the window: the list and tree messages pass plain pointers, which
// Windows does not carry over to another process.
std::vector<std::string> CheckWindow(HWND window, const std::string& name) {
    controlCount = 0;
    Walk walk;
    walk.Window(window, name);
    return walk.faults;
}

// Counts visible children, nested dialogs and their controls among them, but not the checked
// window itself. It is 0 before the first check.
int LastControlCount() {
    return controlCount;
}

} // namespace taryfon::fit
