#include "ui/win32/kit/fit.h"

#include "ui/win32/kit/gdi.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace taryfon {

namespace {

enum class Kind { Other, Text, Push, Check, Group, Picker };
// The side a control's text grows to: right for left-aligned text, left for right-aligned,
// both for centred.
enum class Growth { Right, Left, Both };

// One child of the window being fitted, its place in the parent's client coordinates.
struct Part {
    HWND window = nullptr;
    Kind kind = Kind::Other;
    Growth growth = Growth::Right;
    bool shown = false;
    bool wraps = false;
    UINT format = 0; // how the control draws its text (DrawText)
    SIZE frame{};    // the window's size less its client area's
    std::wstring text;
    bool textChanged = false;
    RECT place{};
    RECT original{};
};

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}
bool ShareRows(const RECT& a, const RECT& b) {
    return a.top < b.bottom && b.top < a.bottom;
}
bool ShareColumns(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right;
}
bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::wstring ClassName(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return name;
}

void DescribeStatic(LONG style, Part& part) {
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE &&
        type != SS_LEFTNOWORDWRAP)
        return;
    part.kind = Kind::Text;
    part.growth = type == SS_CENTER  ? Growth::Both
                  : type == SS_RIGHT ? Growth::Left
                                     : Growth::Right;
    // A vertically centred text is drawn on one line.
    const bool singleLine = type == SS_SIMPLE || (style & SS_CENTERIMAGE) != 0;
    part.wraps = !singleLine && type != SS_LEFTNOWORDWRAP;
    part.format = DT_EXPANDTABS | (part.wraps ? DT_WORDBREAK : 0U) |
                  (singleLine ? DT_SINGLELINE : 0U) | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0U);
}

void DescribeButton(LONG style, Part& part) {
    const LONG type = style & BS_TYPEMASK;
    if ((style & (BS_BITMAP | BS_ICON)) || type == BS_OWNERDRAW || type == BS_USERBUTTON)
        return;
    const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                       type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
    if (type == BS_GROUPBOX)
        part.kind = Kind::Group;
    else if (check && !(style & BS_PUSHLIKE))
        part.kind = Kind::Check;
    else
        part.kind = Kind::Push;
    const LONG align = style & BS_CENTER;
    if (align == BS_CENTER || (align == 0 && part.kind == Kind::Push))
        part.growth = Growth::Both;
    else
        part.growth = align == BS_RIGHT ? Growth::Left : Growth::Right;
    part.wraps = part.kind != Kind::Group && (style & BS_MULTILINE) != 0;
    part.format = part.wraps ? DT_WORDBREAK : DT_SINGLELINE;
}

// A date picker says itself how wide its fields and its button need it to be (Windows Vista
// and later; older ones answer nothing and are left as they are).
LONG PickerIdealWidth(HWND picker) {
    constexpr UINT kGetIdealSize = DTM_FIRST + 15; // DTM_GETIDEALSIZE
    SIZE ideal{};
    return SendMessageW(picker, kGetIdealSize, 0, reinterpret_cast<LPARAM>(&ideal)) ? ideal.cx : 0;
}

Part Describe(HWND child, HWND parent) {
    Part part;
    part.window = child;
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    // The style, not IsWindowVisible: a dialog is fitted before it is shown.
    part.shown = (style & WS_VISIBLE) != 0;
    RECT window{};
    GetWindowRect(child, &window);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    part.place = part.original = window;
    RECT client{};
    GetClientRect(child, &client);
    part.frame = SIZE{Width(window) - Width(client), Height(window) - Height(client)};
    const std::wstring name = ClassName(child);
    if (_wcsicmp(name.c_str(), L"Static") == 0)
        DescribeStatic(style, part);
    else if (_wcsicmp(name.c_str(), L"Button") == 0)
        DescribeButton(style, part);
    else if (_wcsicmp(name.c_str(), L"SysDateTimePick32") == 0)
        part.kind = Kind::Picker;
    if (part.kind != Kind::Other)
        part.text = WindowText(child);
    return part;
}

class Fitter {
public:
    explicit Fitter(HWND parent) : parent_(parent), layout_(parent), dc_(parent) {
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            parts_.push_back(Describe(child, parent));
        GetClientRect(parent, &client_);
        FindMargins();
    }

    void Run() {
        if (!dc_.get())
            return;
        std::vector<size_t> order;
        for (size_t i = 0; i < parts_.size(); ++i)
            if (ShowsText(parts_[i]))
                order.push_back(i);
        // Left to right, so that room made for one control carries the ones beyond it along.
        std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
            const RECT& x = parts_[a].original;
            const RECT& y = parts_[b].original;
            return x.left != y.left ? x.left < y.left : x.top < y.top;
        });
        ClearBoxesOverCaptions();
        for (size_t i : order)
            Fit(i);
        Apply();
    }

private:
    // A check box alone may stand over the leading spaces of a group box's caption, which
    // then reads as the box's text. The box grows with the screen's DPI and the spaces with
    // the font: the caption takes as many more spaces as keep its words clear of the box.
    void ClearBoxesOverCaptions() {
        for (const Part& box : parts_) {
            if (box.kind != Kind::Check || !box.shown || ShowsText(box))
                continue;
            for (Part& group : parts_)
                if (group.kind == Kind::Group && group.shown && StandsOnCaption(box, group))
                    ClearCaption(group, box.place.left + GetSystemMetrics(SM_CXMENUCHECK) +
                                            layout_.Pixels(2));
        }
    }

    bool StandsOnCaption(const Part& box, const Part& group) {
        const int captionBottom = group.place.top + Metrics(group).tmHeight;
        return box.place.left >= group.place.left && box.place.left < group.place.right &&
               box.place.top < captionBottom && box.place.bottom > group.place.top;
    }

    // Leading spaces before the caption's words until they begin right of `clearOf`.
    void ClearCaption(Part& group, int clearOf) {
        const size_t words = group.text.find_first_not_of(L' ');
        if (words == std::wstring::npos || words == 0)
            return;
        // Group boxes draw their caption 7 pixels in from their left edge.
        constexpr int kCaptionIndent = 7;
        const int missing =
            clearOf - (group.place.left + kCaptionIndent + SpacesWidth(group, words));
        if (missing <= 0)
            return;
        const int space = std::max(1, SpacesWidth(group, 1));
        group.text.insert(0, static_cast<size_t>((missing + space - 1) / space), L' ');
        group.textChanged = true;
    }

    int SpacesWidth(const Part& part, size_t count) {
        Selection selected(dc_.get(), WindowFont(part.window));
        const std::wstring spaces(count, L' ');
        SIZE size{};
        GetTextExtentPoint32W(dc_.get(), spaces.c_str(), static_cast<int>(count), &size);
        return size.cx;
    }

    // A check box the template made too narrow for any text beside its box is a box alone,
    // whose text is never meant to be seen.
    bool ShowsText(const Part& part) {
        if (!part.shown || part.kind == Kind::Other ||
            (part.text.empty() && part.kind != Kind::Picker))
            return false;
        if (part.kind != Kind::Check)
            return true;
        const int beside = Width(part.place) - part.frame.cx - GetSystemMetrics(SM_CXMENUCHECK) -
                           layout_.Pixels(4);
        return beside >= 2 * Metrics(part).tmAveCharWidth;
    }

    // The template's margins: how near its controls come to the parent's edges.
    void FindMargins() {
        int left = INT_MAX, right = INT_MAX, bottom = INT_MAX;
        for (const Part& part : parts_) {
            if (part.kind == Kind::Other)
                continue;
            left = std::min<int>(left, part.place.left - client_.left);
            right = std::min<int>(right, client_.right - part.place.right);
            bottom = std::min<int>(bottom, client_.bottom - part.place.bottom);
        }
        leftMargin_ = left == INT_MAX ? 0 : std::max(left, 0);
        rightMargin_ = right == INT_MAX ? 0 : std::max(right, 0);
        bottomMargin_ = bottom == INT_MAX ? 0 : std::max(bottom, 0);
    }

    // A short control takes the room beside it to show its text on its own lines. One that
    // wraps, where that room is too small, wraps at its width instead when the room below
    // holds the lines or the template made it for several lines (room is then made below);
    // otherwise room is made beside it.
    void Fit(size_t i) {
        Part& part = parts_[i];
        const SIZE line = Needed(part, false);
        if (const int missing = line.cx - Width(part.place); missing > 0) {
            const SIZE wrapped = part.wraps ? Needed(part, true) : line;
            const bool wrapsInPlace = part.wraps && wrapped.cx <= Width(part.place);
            const bool roomBelow = wrapped.cy - Height(part.place) <= FreeBelow(i);
            if (RoomBeside(i) >= missing || !wrapsInPlace ||
                (!roomBelow && !DesignedForLines(part)))
                Widen(i, missing);
        }
        const SIZE now = part.wraps ? Needed(part, true) : line;
        if (now.cy > Height(part.place))
            Deepen(i, now.cy - Height(part.place));
    }

    int RoomBeside(size_t i) const {
        switch (parts_[i].growth) {
        case Growth::Right:
            return FreeRight(i);
        case Growth::Left:
            return FreeLeft(i);
        default:
            return FreeLeft(i) + FreeRight(i);
        }
    }

    // A control the template made tall enough for two lines of its text or more.
    bool DesignedForLines(const Part& part) {
        return Height(part.place) - part.frame.cy >= 2 * Metrics(part).tmHeight;
    }

    TEXTMETRICW Metrics(const Part& part) {
        TEXTMETRICW metrics{};
        Selection selected(dc_.get(), WindowFont(part.window));
        GetTextMetricsW(dc_.get(), &metrics);
        return metrics;
    }

    // The window size the part's text needs: on the lines it has, or wrapped at the width
    // the part has.
    SIZE Needed(const Part& part, bool wrapped) {
        if (part.kind == Kind::Picker)
            return SIZE{std::max<LONG>(PickerIdealWidth(part.window), Width(part.place)),
                        Height(part.place)};
        const SIZE edges = Edges(part);
        Selection selected(dc_.get(), WindowFont(part.window));
        RECT box{0, 0, wrapped ? std::max(1, Width(part.place) - static_cast<int>(edges.cx)) : 0,
                 0};
        const UINT format = wrapped ? part.format : part.format & ~static_cast<UINT>(DT_WORDBREAK);
        DrawTextW(dc_.get(), part.text.c_str(), static_cast<int>(part.text.size()), &box,
                  format | DT_CALCRECT);
        if (part.kind == Kind::Group)
            return SIZE{Width(box) + edges.cx, 0};
        return SIZE{Width(box) + edges.cx, Height(box) + edges.cy};
    }

    // What a control draws around its text, its frame included.
    SIZE Edges(const Part& part) {
        SIZE edges = part.frame;
        switch (part.kind) {
        case Kind::Push:
            // The raised edge and a pixel of room inside it.
            edges.cx += 2 * layout_.Pixels(3);
            edges.cy += 2 * layout_.Pixels(2);
            break;
        case Kind::Check:
            // The box, the gap after it and the focus frame around the text.
            edges.cx += GetSystemMetrics(SM_CXMENUCHECK) + layout_.Pixels(4) + 2;
            break;
        case Kind::Group:
            // The caption is indented by half a line at both ends.
            edges.cx += 2 * (Metrics(part).tmHeight / 2 + 2);
            break;
        default:
            break;
        }
        return edges;
    }

    bool Contains(size_t group, size_t i) const {
        return group != i && parts_[group].kind == Kind::Group &&
               Within(parts_[i].place, parts_[group].place);
    }

    // How far a group box's controls keep from its sides.
    int Inset(size_t group) const {
        int inset = INT_MAX;
        for (size_t j = 0; j < parts_.size(); ++j)
            if (Contains(group, j))
                inset = std::min<int>(inset, parts_[j].place.left - parts_[group].place.left);
        return inset == INT_MAX ? 0 : inset;
    }

    // The space a control keeps from a sibling it grows towards: what it had, at most a few
    // pixels.
    int Spacing(int gap) const { return std::min(gap, layout_.Pixels(3)); }

    int FreeRight(size_t i) const {
        const RECT& me = parts_[i].place;
        int limit = client_.right - rightMargin_;
        for (size_t j = 0; j < parts_.size(); ++j) {
            const RECT& other = parts_[j].place;
            if (j == i)
                continue;
            if (Contains(j, i))
                limit = std::min<int>(limit, other.right - Inset(j));
            else if (ShareRows(me, other) && other.left >= me.right)
                limit = std::min<int>(limit, other.left - Spacing(other.left - me.right));
        }
        return std::max<int>(0, limit - me.right);
    }

    int FreeLeft(size_t i) const {
        const RECT& me = parts_[i].place;
        int limit = client_.left + leftMargin_;
        for (size_t j = 0; j < parts_.size(); ++j) {
            const RECT& other = parts_[j].place;
            if (j == i)
                continue;
            if (Contains(j, i))
                limit = std::max<int>(limit, other.left + Inset(j));
            else if (ShareRows(me, other) && other.right <= me.left)
                limit = std::max<int>(limit, other.right + Spacing(me.left - other.right));
        }
        return std::max<int>(0, me.left - limit);
    }

    int FreeBelow(size_t i) const {
        const RECT& me = parts_[i].place;
        int limit = client_.bottom - bottomMargin_;
        for (size_t j = 0; j < parts_.size(); ++j) {
            const RECT& other = parts_[j].place;
            if (j == i)
                continue;
            if (Contains(j, i))
                limit = std::min<int>(limit, other.bottom - Inset(j));
            else if (ShareColumns(me, other) && other.top >= me.bottom)
                limit = std::min<int>(limit, other.top - Spacing(other.top - me.bottom));
        }
        return std::max<int>(0, limit - me.bottom);
    }

    void Widen(size_t i, int missing) {
        RECT& me = parts_[i].place;
        int left = 0, right = 0;
        const int freeLeft = FreeLeft(i), freeRight = FreeRight(i);
        switch (parts_[i].growth) {
        case Growth::Right:
            right = std::min(missing, freeRight);
            break;
        case Growth::Left:
            left = std::min(missing, freeLeft);
            break;
        case Growth::Both:
            left = std::min(missing / 2, freeLeft);
            right = std::min(missing - left, freeRight);
            left = std::min(missing - right, freeLeft);
            break;
        }
        me.left -= left;
        me.right += right;
        if (const int short_ = missing - left - right; short_ > 0)
            MakeRoomRight(i, short_);
    }

    // Moves on what lies wholly right of the control, and widens the group boxes reaching
    // across its right edge, so that what they held stays inside them.
    void MakeRoomRight(size_t i, int amount) {
        const int edge = parts_[i].place.right;
        for (size_t j = 0; j < parts_.size(); ++j) {
            RECT& other = parts_[j].place;
            if (j == i)
                continue;
            if (other.left >= edge)
                OffsetRect(&other, amount, 0);
            else if (parts_[j].kind == Kind::Group && other.right > edge)
                other.right += amount;
        }
        parts_[i].place.right += amount;
    }

    void Deepen(size_t i, int missing) {
        const int grown = std::min(missing, FreeBelow(i));
        parts_[i].place.bottom += grown;
        if (missing > grown)
            MakeRoomBelow(i, missing - grown);
    }

    void MakeRoomBelow(size_t i, int amount) {
        const int edge = parts_[i].place.bottom;
        for (size_t j = 0; j < parts_.size(); ++j) {
            RECT& other = parts_[j].place;
            if (j == i)
                continue;
            if (other.top >= edge)
                OffsetRect(&other, 0, amount);
            else if (parts_[j].kind == Kind::Group && other.bottom > edge)
                other.bottom += amount;
        }
        parts_[i].place.bottom += amount;
    }

    void Apply() {
        int right = client_.right - rightMargin_, bottom = client_.bottom - bottomMargin_;
        for (const Part& part : parts_) {
            if (part.textChanged)
                SetWindowTextW(part.window, part.text.c_str());
            if (EqualRect(&part.place, &part.original))
                continue;
            SetWindowPos(part.window, nullptr, part.place.left, part.place.top, Width(part.place),
                         Height(part.place), SWP_NOZORDER | SWP_NOACTIVATE);
            right = std::max<int>(right, part.place.right);
            bottom = std::max<int>(bottom, part.place.bottom);
        }
        GrowParent(right - (client_.right - rightMargin_),
                   bottom - (client_.bottom - bottomMargin_));
    }

    // A window of its own not yet shown keeps its centre, one on the screen its corner, and
    // either stays inside the work area; a child grows to the right and down.
    void GrowParent(int wider, int taller) {
        if (wider <= 0 && taller <= 0)
            return;
        RECT place{};
        GetWindowRect(parent_, &place);
        const bool child = (GetWindowLongW(parent_, GWL_STYLE) & WS_CHILD) != 0;
        if (child)
            MapWindowPoints(nullptr, GetParent(parent_), reinterpret_cast<POINT*>(&place), 2);
        else if (!IsWindowVisible(parent_))
            OffsetRect(&place, -wider / 2, -taller / 2);
        SetWindowPos(parent_, nullptr, place.left, place.top, Width(place) + wider,
                     Height(place) + taller, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!child)
            KeepInside(parent_, WorkAreaOf(parent_));
    }

    HWND parent_;
    Layout layout_;
    WindowDc dc_;
    std::vector<Part> parts_;
    RECT client_{};
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
};

} // namespace

void FitControlsToTexts(HWND parent) {
    if (!parent || !IsWindow(parent))
        return;
    Fitter(parent).Run();
}

} // namespace taryfon
