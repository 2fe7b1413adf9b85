#include "ui/win32/options_window.h"

#include "platform/win32/wide.h"
#include "program/program.h"
#include "res/resource.h"
#include "ui/options/options_window.h"
#include "ui/win32/dialog.h"
#include "ui/win32/kit/gdi.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/kit/window.h"
#include "ui/win32/main_dialog.h"
#include "ui/win32/modeless_keys.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace taryfon {

namespace {

// At 96 dots per inch: the window, and in its client area the logo, the tree under it and
// the place of the pages right of them. A page larger than its place widens the window.
constexpr int kWindowWidth = 402;
constexpr int kWindowHeight = 310;
constexpr RECT kLogoPlace{0, 0, 100, 24};
constexpr int kLogoHeight = 20;
constexpr int kPageLeft = 100;
constexpr int kPageWidth = 290;
constexpr int kPageHeight = 300;
constexpr DWORD kFrameStyle = WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFrameExStyle = WS_EX_CLIENTEDGE;

// The size a page needs: its template's height, and the width of its controls with the
// indent they keep on the left also on their right (the templates are wider than their
// controls, which keep to the left). A control reaching past the template's bottom counts.
SIZE PageExtent(HWND page) {
    RECT own{};
    GetWindowRect(page, &own);
    LONG left = own.right - own.left;
    LONG right = 0;
    LONG bottom = own.bottom - own.top;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT place = PlaceInParent(child);
        left = std::min(left, std::max<LONG>(place.left, 0));
        right = std::max(right, place.right);
        bottom = std::max(bottom, place.bottom);
    }
    return {right + left, bottom};
}

// A control Tab stops at: visible, enabled and marked as a stop.
bool IsTabStop(HWND control) {
    return IsWindowVisible(control) && IsWindowEnabled(control) &&
           (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP);
}

// The page's own control that holds `window` (itself, or a control it is part of); null when
// the window is not on the page.
HWND ControlOf(HWND page, HWND window) {
    if (!window || !IsChild(page, window))
        return nullptr;
    while (GetParent(window) != page)
        window = GetParent(window);
    return window;
}

// The page's tab stop after `from` in the order of its template (before it, backwards), the
// first (last) one when `from` is null; null past the end. A control that is no stop
// itself, such as the second radio button of a group, goes on from its own place.
HWND NextStop(HWND page, HWND from, bool backwards) {
    std::vector<HWND> order;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    if (backwards)
        std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), from);
    auto stop =
        std::find_if(at == order.end() ? order.begin() : std::next(at), order.end(), IsTabStop);
    return stop == order.end() ? nullptr : *stop;
}

// What the dialog manager does on Tab: an edit reached by the key has its text selected.
void FocusByKey(HWND control) {
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

bool IsDown(int key) {
    return GetKeyState(key) < 0;
}

// What the save changes at once in the main window and the monitor window.
class MainDialogEffects : public OptionsEffects {
public:
    explicit MainDialogEffects(MainDialog& main) : main_(main) {}

    void SetMonitorOnTop(bool onTop) override {
        if (MonitorWindow* monitor = main_.monitorWindow())
            monitor->SetTopmost(onTop);
    }

private:
    MainDialog& main_;
};

class OptionsFrame;

// One page: its template as a child dialog of the options window, every notification passed
// on to the page's rules, "OK" and "Anuluj" to the window.
class OptionsPageDialog : public Dialog {
public:
    OptionsPageDialog(OptionsFrame& frame, int index) : frame_(frame), index_(index) {}

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    OptionsPage* Page();

    OptionsFrame& frame_;
    int index_;
    std::optional<Win32Controls> controls_;
};

// The window itself; it lives from its creation to its last message.
class OptionsFrame : public Window {
public:
    OptionsFrame(HINSTANCE instance, MainDialog& main, Program& program)
        : instance_(instance), main_(main), effects_(main), rules_(program, effects_) {}

    // Makes the window, which takes the frame over at its first message and frees it at
    // its last; a frame whose window was never made is freed here.
    static HWND Create(std::unique_ptr<OptionsFrame> frame);
    OptionsWindow& rules() { return rules_; }
    // A page's "OK" and "Anuluj". The close is posted, so the page that asked is not
    // destroyed under its own handler.
    void SaveAndClose() {
        rules_.SaveOptions();
        RequestClose();
    }
    void RequestClose() { PostMessageW(handle(), WM_CLOSE, 0, 0); }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage() override {
        if (created_)
            delete this;
    }

    void OnCreate();
    void CreateLogo();
    void CreateTree();
    void CreatePages();
    void FitToPages();
    void OnSelectionChanged(HTREEITEM item);
    void OnActivate(bool active);
    void OnClose();

    // The keys of a property sheet, heard before the page dialogs: Tab and Shift+Tab round
    // the tree and the shown page's controls, Ctrl+Tab and Ctrl+PgDn (with Shift, or
    // Ctrl+PgUp, backwards) turn the pages, Escape is "Anuluj".
    bool OnKey(const MSG& message);
    void MoveFocus(bool backwards);
    void TurnPage(int step);
    HWND ShownPage() const;

    HINSTANCE instance_;
    MainDialog& main_;
    MainDialogEffects effects_;
    OptionsWindow rules_;
    // Once the window is made, the frame belongs to it.
    bool created_ = false;
    HWND tree_ = nullptr;
    // Where the focus was when the window was last left; it comes back there.
    HWND lastFocus_ = nullptr;
    // The place every page is shown in: the largest page's size, never below the place's
    // size at 96 dots per inch scaled.
    SIZE pageSize_{};

    Bitmap logo_;
    std::array<HTREEITEM, kOptionsPageCount> treeItems_{};
    std::array<std::unique_ptr<OptionsPageDialog>, kOptionsPageCount> pages_;
};

bool OptionsPageDialog::OnInit() {
    controls_.emplace(handle());
    frame_.rules().CreatePage(index_, *controls_, reinterpret_cast<WindowRef>(handle()));
    AttachDialogKeys(handle());
    // A hidden page takes no focus.
    return false;
}

OptionsPage* OptionsPageDialog::Page() {
    return frame_.rules().page(index_);
}

bool OptionsPageDialog::OnCommand(int id, int code, HWND) {
    OptionsPage* page = Page();
    if (!page)
        return false;
    if (code == BN_CLICKED && id == IDC_PAGE_OK)
        frame_.SaveAndClose();
    else if (code == BN_CLICKED && id == IDC_PAGE_CANCEL)
        frame_.RequestClose();
    else
        return PassCommandToPage(*page, id, code);
    return true;
}

bool OptionsPageDialog::OnNotify(const NMHDR& header, LRESULT& result) {
    OptionsPage* page = Page();
    return page && PassNotifyToPage(*page, header, result);
}

bool OptionsPageDialog::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) {
    switch (message) {
    case DM_GETDEFID:
        // No default button for Enter in an edit: "OK" saves only when it is pressed.
        SetWindowLongPtrW(handle(), DWLP_MSGRESULT, 0);
        result = TRUE;
        return true;
    case WM_DESTROY:
        DetachDialogKeys(handle());
        return false;
    default:
        return false;
    }
}

HWND OptionsFrame::Create(std::unique_ptr<OptionsFrame> frame) {
    const WindowClass windowClass{kOptionsWindowClass, CS_HREDRAW | CS_VREDRAW,
                                  LoadIconW(frame->instance_, MAKEINTRESOURCEW(IDI_IDLE)),
                                  LoadIconW(frame->instance_, MAKEINTRESOURCEW(IDI_IDLE)),
                                  reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)};
    const Layout layout(frame->main_.handle());
    // Sized to its pages once they are made (FitToPages).
    HWND window = frame->CreateOf(frame->instance_, windowClass, kFrameExStyle, L"Ustawienia",
                                  kFrameStyle | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  layout.Pixels(kWindowWidth), layout.Pixels(kWindowHeight),
                                  frame->main_.handle());
    if (!window)
        return nullptr;
    frame.release()->created_ = true;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}

LRESULT OptionsFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom == tree_ && header.code == TVN_SELCHANGEDW)
            OnSelectionChanged(reinterpret_cast<const NMTREEVIEWW&>(header).itemNew.hItem);
        return 0;
    }
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(lastFocus_ && IsWindowVisible(lastFocus_) ? lastFocus_ : tree_);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        DetachWindowKeys(handle());
        // However the window goes (also with the main window at exit), the main window takes
        // input again.
        EnableWindow(main_.handle(), TRUE);
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

void OptionsFrame::OnCreate() {
    EnableWindow(main_.handle(), FALSE);
    AttachWindowKeys(handle(), [this](const MSG& message) { return OnKey(message); });
    CreateLogo();
    CreateTree();
    CreatePages();
    FitToPages();
    CentreOver(handle(), main_.handle());
    TreeView_SelectItem(tree_, treeItems_[0]);
    // The tree shows its selection while it has the focus.
    SetFocus(tree_);
}

// The product's name on a button that does nothing.
void OptionsFrame::CreateLogo() {
    const RECT place = Layout(handle()).Pixels(kLogoPlace);
    HWND logo = CreateWindowExW(WS_EX_STATICEDGE, L"BUTTON", L" ",
                                WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, place.left,
                                place.top, place.right, place.bottom, handle(),
                                reinterpret_cast<HMENU>(IDC_OPTIONS_LOGO), instance_, nullptr);
    // The picture is as wide as its place and 20 high at 96 dots per inch, stretched to the
    // screen's.
    const Layout layout(handle());
    logo_.Reset(static_cast<HBITMAP>(LoadImageW(instance_, MAKEINTRESOURCEW(IDB_PRODUCT_NAME),
                                                IMAGE_BITMAP, layout.Pixels(kLogoPlace.right),
                                                layout.Pixels(kLogoHeight), LR_DEFAULTCOLOR)));
    SendMessageW(logo, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.get()));
}

// Placed under the logo by FitToPages.
void OptionsFrame::CreateTree() {
    tree_ = CreateWindowExW(0, WC_TREEVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS |
                                TVS_HASLINES | TVS_LINESATROOT,
                            0, 0, 0, 0, handle(), reinterpret_cast<HMENU>(IDC_OPTIONS_TREE),
                            instance_, nullptr);
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    for (size_t index = 0; index < kOptionsPageCount; ++index) {
        std::wstring text = Wide(OptionsPageTable()[index].treeText);
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = text.data();
        treeItems_[index] = TreeView_InsertItem(tree_, &insert);
    }
}

// Hidden, in page order; each finds its page by its template's number.
void OptionsFrame::CreatePages() {
    for (size_t index = 0; index < kOptionsPageCount; ++index) {
        pages_[index] = std::make_unique<OptionsPageDialog>(*this, static_cast<int>(index));
        const int templateId = OptionsPageTable()[index].templateId;
        if (HWND page = pages_[index]->CreateModeless(instance_, templateId, handle()))
            SetWindowLongPtrW(page, GWLP_ID, templateId);
    }
}

// The pages' templates are in dialog units, which follow the font and not only the screen:
// the place takes the largest page, and the window and the tree take the place.
void OptionsFrame::FitToPages() {
    const Layout layout(handle());
    pageSize_ = {layout.Pixels(kPageWidth), layout.Pixels(kPageHeight)};
    for (const auto& page : pages_) {
        if (!page->handle())
            continue;
        const SIZE extent = PageExtent(page->handle());
        pageSize_.cx = std::max(pageSize_.cx, extent.cx);
        pageSize_.cy = std::max(pageSize_.cy, extent.cy);
    }
    const int pageLeft = layout.Pixels(kPageLeft);
    RECT outer{0, 0, pageLeft + pageSize_.cx, pageSize_.cy};
    AdjustWindowRectEx(&outer, kFrameStyle, FALSE, kFrameExStyle);
    // At 96 dots per inch with pages that fit, the window keeps its old size.
    const int width = std::max<int>(layout.Pixels(kWindowWidth), outer.right - outer.left);
    const int height = std::max<int>(layout.Pixels(kWindowHeight) + GetSystemMetrics(SM_CYCAPTION) +
                                         GetSystemMetrics(SM_CYBORDER),
                                     outer.bottom - outer.top);
    SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    const int treeTop = layout.Pixels(kLogoPlace.bottom);
    SetWindowPos(tree_, nullptr, 0, treeTop, pageLeft, pageSize_.cy - treeTop, SWP_NOZORDER);
}

void OptionsFrame::OnSelectionChanged(HTREEITEM item) {
    for (size_t index = 0; index < kOptionsPageCount; ++index) {
        if (treeItems_[index] != item)
            continue;
        if (HWND shown = pages_[static_cast<size_t>(rules_.currentPage())]->handle())
            ShowWindow(shown, SW_HIDE);
        if (HWND page = pages_[index]->handle())
            SetWindowPos(page, nullptr, Layout(handle()).Pixels(kPageLeft), 0, pageSize_.cx,
                         pageSize_.cy, SWP_NOZORDER | SWP_SHOWWINDOW);
        SetWindowTextW(handle(), Wide(rules_.SelectPage(static_cast<int>(index))).c_str());
        return;
    }
}

// As a dialog does: the focus is kept while another window is active and given back after.
void OptionsFrame::OnActivate(bool active) {
    if (active) {
        SetFocus(handle());
        return;
    }
    HWND focus = GetFocus();
    if (focus && IsChild(handle(), focus))
        lastFocus_ = focus;
}

bool OptionsFrame::OnKey(const MSG& message) {
    if (message.message != WM_KEYDOWN)
        return false;
    const bool control = IsDown(VK_CONTROL);
    const bool shift = IsDown(VK_SHIFT);
    switch (message.wParam) {
    case VK_TAB:
        if (control)
            TurnPage(shift ? -1 : 1);
        else
            MoveFocus(shift);
        return true;
    case VK_NEXT:
    case VK_PRIOR:
        if (!control)
            return false;
        TurnPage(message.wParam == VK_NEXT ? 1 : -1);
        return true;
    case VK_ESCAPE:
        RequestClose();
        return true;
    default:
        return false;
    }
}

// The round is the tree, then the shown page's tab stops in order, then the tree again.
void OptionsFrame::MoveFocus(bool backwards) {
    HWND page = ShownPage();
    HWND next = page ? NextStop(page, ControlOf(page, GetFocus()), backwards) : nullptr;
    if (next)
        FocusByKey(next);
    else
        SetFocus(tree_);
}

// The tree's selection follows, and with it the page. The focus stays on the tree, or from
// the page that went goes to the first stop of the page that came.
void OptionsFrame::TurnPage(int step) {
    const bool inPage = ShownPage() && IsChild(ShownPage(), GetFocus());
    TreeView_SelectItem(tree_, treeItems_[static_cast<size_t>(rules_.PageAfter(step))]);
    if (!inPage)
        return;
    HWND page = ShownPage();
    if (HWND first = page ? NextStop(page, nullptr, false) : nullptr)
        FocusByKey(first);
    else
        SetFocus(tree_);
}

HWND OptionsFrame::ShownPage() const {
    return pages_[static_cast<size_t>(rules_.currentPage())]->handle();
}

// The main window is enabled before this one goes, so that it becomes the active window.
void OptionsFrame::OnClose() {
    EnableWindow(main_.handle(), TRUE);
    DestroyWindow(handle());
}

} // namespace

bool PassCommandToPage(OptionsPage& page, int id, int code) {
    switch (code) {
    case BN_CLICKED:
        page.OnClick(id);
        return true;
    case EN_CHANGE:
        page.OnTextChanged(id);
        return true;
    case EN_KILLFOCUS:
        page.OnFocusLost(id);
        return true;
    case LBN_SELCHANGE:
        page.OnSelectionChanged(id);
        return true;
    default:
        return false;
    }
}

// True stops the up-down from moving: the page took the step itself.
bool PassNotifyToPage(OptionsPage& page, const NMHDR& header, LRESULT& result) {
    if (header.code != UDN_DELTAPOS)
        return false;
    const auto& step = reinterpret_cast<const NMUPDOWN&>(header);
    result = page.OnSpinnerStep(static_cast<int>(header.idFrom), step.iPos, step.iDelta);
    return true;
}

HWND FindOptionsWindow(HWND mainWindow) {
    for (HWND window = FindWindowExW(nullptr, nullptr, kOptionsWindowClass, nullptr); window;
         window = FindWindowExW(nullptr, window, kOptionsWindowClass, nullptr)) {
        if (GetWindow(window, GW_OWNER) == mainWindow)
            return window;
    }
    return nullptr;
}

void OpenOptionsWindow(HINSTANCE instance, MainDialog& mainDialog, Program& program) {
    if (HWND open = FindOptionsWindow(mainDialog.handle())) {
        SetForegroundWindow(open);
        BringWindowToTop(open);
        return;
    }
    OptionsFrame::Create(std::make_unique<OptionsFrame>(instance, mainDialog, program));
}

} // namespace taryfon
