/*
 * Runs the About box and makes plain labels behave as links. Each label is subclassed with a
 * pointer to the box, and its link state is kept in the label's own user data, where both the
 * mouse handling and the painting find it. A pointer move changes the state and invalidates the
 * label; the repaint then sends WM_CTLCOLORSTATIC, and LinkColours picks the colour from the
 * state.
 */
#include "ui/win32/about_box.h"

#include "platform/win32/wide.h"
#include "res/resource.h"
#include "ui/win32/kit/place.h"

namespace taryfon {

namespace {

constexpr UINT_PTR kLinkSubclass = 1;

void SetLinkState(HWND label, LinkState state) {
    SetWindowLongPtrW(label, GWLP_USERDATA, static_cast<LONG_PTR>(state));
}

bool IsLink(int id) {
    for (int link : AboutLinkIds()) {
        if (link == id)
            return true;
    }
    return false;
}

} // namespace

LinkState LinkStateOf(HWND label) {
    return static_cast<LinkState>(GetWindowLongPtrW(label, GWLP_USERDATA));
}

// The owner and the cursor are set before the modal loop starts, because OnInit and the link
// messages use them.
INT_PTR AboutBox::Run(HINSTANCE instance, HWND owner) {
    owner_ = owner;
    hand_ = LoadCursorW(instance, MAKEINTRESOURCEW(IDCUR_HAND));
    return RunModal(instance, IDD_ABOUT, owner);
}

bool AboutBox::OnInit() {
    OpenOverOwner(handle(), owner_);
    AttachLinks();
    SetFonts();
    return true;
}

void AboutBox::AttachLinks() {
    for (int id : AboutLinkIds()) {
        HWND label = GetDlgItem(handle(), id);
        SetWindowTextW(label, Wide(AboutLinkText(id)).c_str());
        SetLinkState(label, 0);
        // The labels keep this box's address, so the box must outlive them.
        SetWindowSubclass(label, &AboutBox::LinkProcedure, kLinkSubclass,
                          reinterpret_cast<DWORD_PTR>(this));
    }
}

// Stock fonts belong to the system and are not deleted.
void AboutBox::SetFonts() {
    SendDlgItemMessageW(handle(), IDC_ABOUT_TITLE, WM_SETFONT,
                        reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    for (int id : AboutLinkIds())
        SendDlgItemMessageW(handle(), id, WM_SETFONT,
                            reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

// The owner is enabled before the box ends; were it still disabled then, Windows could activate
// another program's window instead.
void AboutBox::Close() {
    if (owner_)
        EnableWindow(owner_, TRUE);
    End(IDOK);
}

// Moves over the box's bare surface arrive here; those over a link go to OnLinkMessage.
bool AboutBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CTLCOLORSTATIC) {
        result = LinkColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        return result != 0;
    }
    if (message == WM_MOUSEMOVE) {
        OnPointerOverBox();
        return true;
    }
    return false;
}

// One link a movement: the first one not armed is armed and drawn blue again.
void AboutBox::OnPointerOverBox() {
    std::array<LinkState, kAboutLinkCount> states{};
    for (int i = 0; i < kAboutLinkCount; ++i)
        states[i] = LinkStateOf(GetDlgItem(handle(), AboutLinkIds()[i]));
    // Returns the place of the one link whose state it changed, or a negative number when there is
    // nothing to redraw.
    const int changed = taryfon::PointerOnBox(states);
    if (changed < 0)
        return;
    HWND label = GetDlgItem(handle(), AboutLinkIds()[changed]);
    SetLinkState(label, states[changed]);
    InvalidateRect(label, nullptr, TRUE);
}

// Zero tells OnMessage that the control is not a link, so it keeps the default colours. The brush
// is a system one and must not be deleted.
INT_PTR AboutBox::LinkColours(HDC dc, HWND control) {
    if (!IsLink(GetDlgCtrlID(control)))
        return 0;
    SetTextColor(dc, LinkTextColour(LinkStateOf(control)));
    SetBkColor(dc, GetSysColor(COLOR_3DFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_3DFACE));
}

LRESULT CALLBACK AboutBox::LinkProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclass, DWORD_PTR box) {
    // The subclass is taken off as the label dies, and the message still goes on to the default
    // procedure.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(label, &AboutBox::LinkProcedure, subclass);
    else if (reinterpret_cast<AboutBox*>(box)->OnLinkMessage(label, message))
        return message == WM_SETCURSOR ? TRUE : 0;
    return DefSubclassProc(label, message, wParam, lParam);
}

// The hand over a link; an armed link turns red under the pointer; a press opens it.
bool AboutBox::OnLinkMessage(HWND label, UINT message) {
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(hand_);
        return true;
    case WM_MOUSEMOVE: {
        LinkState state = LinkStateOf(label);
        // Redrawn just when the state changes, so moving along a link does not make it flicker.
        if (PointerOnLink(state)) {
            SetLinkState(label, state);
            InvalidateRect(label, nullptr, TRUE);
        }
        return true;
    }
    case WM_LBUTTONDOWN:
        shell_.Open(reinterpret_cast<WindowRef>(handle()),
                    std::filesystem::path(Wide(AboutLinkTarget(GetDlgCtrlID(label)))));
        return true;
    default:
        return false;
    }
}

void RunAboutBox(HINSTANCE instance, HWND owner, Shell& shell) {
    AboutBox box(shell);
    box.Run(instance, owner);
}

} // namespace taryfon
