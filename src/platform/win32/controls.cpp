/*
 * Turns calls by control id into window messages and dialog functions for one dialog. Texts change
 * form here: CP1250 passes through Wide on the way to a control and through Narrow on the way
 * back. Little is kept in the object itself; the keyboard filter lives with the edit it
 * subclasses, and the scrolling width of a list box is kept by the box, raised by addLine and
 * reset by clearLines.
 */
#include "platform/win32/controls.h"

#include "platform/win32/system_time.h"
#include "platform/win32/wide.h"

#include <commctrl.h>

namespace taryfon {

namespace {

std::wstring WindowText(HWND window) {
    int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // One more than the length, because GetWindowTextW also writes the ending zero.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(window, text.data(), length + 1);
    // The length asked for beforehand may be larger than the real text, so the count actually
    // copied decides, which also cuts off the zero.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// The characters an edit lets through from the keyboard, kept with its subclass until the
// edit is destroyed.
constexpr UINT_PTR kCharacterFilter = 1;

// Owns the string behind `data`: allowOnlyCharacters allocates it and this procedure deletes it
// when the edit goes away. Only WM_CHAR is filtered, so a text set by the program passes
// untouched.
LRESULT CALLBACK FilterCharacters(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    auto* allowed = reinterpret_cast<std::wstring*>(data);
    if (message == WM_CHAR && wParam != VK_BACK &&
        allowed->find(static_cast<wchar_t>(wParam)) == std::wstring::npos) {
        return 0;
    }
    // The last message a window receives, so nothing can look at the string after it. The subclass
    // is removed before the string it points to is deleted, and the message still goes on to the
    // next procedure.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, FilterCharacters, kCharacterFilter);
        delete allowed;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

LRESULT Win32Controls::Send(int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageW(dialog_, id, message, wParam, lParam);
}

std::string Win32Controls::text(int id) {
    HWND control = GetDlgItem(dialog_, id);
    return control ? Narrow(WindowText(control)) : std::string();
}

void Win32Controls::setText(int id, std::string_view text) {
    SetDlgItemTextW(dialog_, id, Wide(text).c_str());
}

bool Win32Controls::checked(int id) {
    // A three-state box in its indeterminate state reads as not checked.
    return IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
}

void Win32Controls::setChecked(int id, bool checked) {
    CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Win32Controls::enable(int id, bool enabled) {
    if (HWND control = GetDlgItem(dialog_, id)) {
        EnableWindow(control, enabled ? TRUE : FALSE);
    }
}

bool Win32Controls::enabled(int id) {
    HWND control = GetDlgItem(dialog_, id);
    return control && IsWindowEnabled(control);
}

void Win32Controls::show(int id, bool visible) {
    if (HWND control = GetDlgItem(dialog_, id)) {
        ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    }
}

void Win32Controls::limitText(int id, int characters) {
    // The control takes 0 as its largest limit, not as "nothing may be typed".
    Send(id, EM_SETLIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void Win32Controls::allowOnlyCharacters(int id, std::string_view characters) {
    HWND edit = GetDlgItem(dialog_, id);
    if (!edit) {
        return;
    }
    DWORD_PTR earlier = 0;
    // An edit that already has the filter gets its string replaced in place: setting the subclass
    // again with a new string would lose the pointer to the old one.
    if (GetWindowSubclass(edit, FilterCharacters, kCharacterFilter, &earlier)) {
        *reinterpret_cast<std::wstring*>(earlier) = Wide(characters);
        return;
    }
    auto* allowed = new std::wstring(Wide(characters));
    // The edit takes over the string only when the subclass is installed; otherwise no
    // WM_NCDESTROY will reach the filter, and it has to be deleted here.
    if (!SetWindowSubclass(edit, FilterCharacters, kCharacterFilter,
                           reinterpret_cast<DWORD_PTR>(allowed))) {
        delete allowed;
    }
}

void Win32Controls::setSpinnerRange(int id, int low, int high) {
    Send(id, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

int Win32Controls::spinnerPosition(int id) {
    BOOL failed = FALSE;
    LRESULT position = Send(id, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
    return static_cast<int>(position);
}

void Win32Controls::setSpinnerPosition(int id, int position) {
    Send(id, UDM_SETPOS32, 0, static_cast<LPARAM>(position));
}

void Win32Controls::setProgress(int id, int percent) {
    // Sent with each update, so callers can give plain percentages without setting up the bar
    // first.
    Send(id, PBM_SETRANGE32, 0, 100);
    Send(id, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

SystemTime Win32Controls::dateTime(int id) {
    SYSTEMTIME value{};
    // A picker that holds no date (its check box cleared) answers something other than GDT_VALID,
    // and the caller gets a default SystemTime.
    if (Send(id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)) != GDT_VALID) {
        return {};
    }
    return FromSystemTime(value);
}

void Win32Controls::setDateTime(int id, const SystemTime& value) {
    SYSTEMTIME system = ToSystemTime(value);
    Send(id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&system));
}

void Win32Controls::clearLines(int id) {
    Send(id, LB_RESETCONTENT, 0, 0);
    // LB_RESETCONTENT leaves the scrolling width as it was, and WidenListExtentTo only raises it;
    // without this the emptied box would still scroll as far as its old widest line.
    Send(id, LB_SETHORIZONTALEXTENT, 0, 0);
}

namespace {

// A line longer than its list box can be scrolled to (the box has WS_HSCROLL for it): the
// box's scrolling width holds its widest line in the box's own font.
void WidenListExtentTo(HWND list, const std::wstring& line) {
    // Without a device context only the wider scrolling is lost, as addLine has already put the
    // line in the box.
    HDC dc = GetDC(list);
    if (!dc)
        return;
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null for a control that draws in the system font, so that font is
    // measured instead.
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    // The earlier font goes back in before the context is released, so the list's own font does
    // not stay selected in it.
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    // The text is drawn a pixel or two in from the item's edges.
    const LRESULT needed = size.cx + 2 * GetSystemMetrics(SM_CXBORDER) + 2;
    if (needed > SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0))
        SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(needed), 0);
}

} // namespace

void Win32Controls::addLine(int id, std::string_view line) {
    std::wstring wide = Wide(line);
    Send(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    if (HWND list = GetDlgItem(dialog_, id))
        WidenListExtentTo(list, wide);
}

std::vector<std::string> Win32Controls::lines(int id) {
    std::vector<std::string> out;
    // LB_ERR is -1, so a failed count skips the loop and gives an empty result.
    LRESULT count = Send(id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = Send(id, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) {
            break;
        }
        // LB_GETTEXTLEN does not count the ending zero that LB_GETTEXT writes.
        std::wstring line(static_cast<size_t>(length) + 1, L'\0');
        LRESULT copied =
            Send(id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
        line.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
        out.push_back(Narrow(line));
    }
    return out;
}

int Win32Controls::selectedLine(int id) {
    LRESULT selected = Send(id, LB_GETCURSEL, 0, 0);
    // -1 tells the caller that no line is selected.
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void Win32Controls::selectLine(int id, int index) {
    // An index of -1 clears the selection, so a value from selectedLine can be handed back
    // unchanged.
    Send(id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

} // namespace taryfon
