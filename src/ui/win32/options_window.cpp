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

#include <array>
#include <memory>
#include <optional>

namespace taryfon {

namespace {

constexpr int kWindowWidth = 402;
constexpr int kWindowHeight = 310;
constexpr RECT kLogoPlace{0, 0, 100, 24};
constexpr RECT kTreePlace{0, 24, 100, 300};
constexpr int kPageLeft = 100;
constexpr int kPageWidth = 290;
constexpr int kPageHeight = 300;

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
    void OnSelectionChanged(HTREEITEM item);
    void OnClose();

    HINSTANCE instance_;
    MainDialog& main_;
    MainDialogEffects effects_;
    OptionsWindow rules_;
    // Once the window is made, the frame belongs to it.
    bool created_ = false;
    HWND tree_ = nullptr;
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
    HWND window = frame->CreateOf(frame->instance_, windowClass, WS_EX_CLIENTEDGE, L"Ustawienia",
                                  WS_CAPTION | WS_SYSMENU | WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, layout.Pixels(kWindowWidth),
                                  layout.Pixels(kWindowHeight), frame->main_.handle());
    if (!window)
        return nullptr;
    frame.release()->created_ = true;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // The client area holds the 300-pixel-high tree and pages.
    SetWindowPos(window, nullptr, 0, 0, layout.Pixels(kWindowWidth),
                 layout.Pixels(kWindowHeight) + GetSystemMetrics(SM_CYCAPTION) +
                     GetSystemMetrics(SM_CYBORDER),
                 SWP_NOMOVE | SWP_NOZORDER);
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
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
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
    CentreOver(handle(), main_.handle());
    CreateLogo();
    CreateTree();
    CreatePages();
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
    logo_.Reset(static_cast<HBITMAP>(LoadImageW(instance_, MAKEINTRESOURCEW(IDB_PRODUCT_NAME),
                                                IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    SendMessageW(logo, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.get()));
}

void OptionsFrame::CreateTree() {
    const RECT place = Layout(handle()).Pixels(kTreePlace);
    tree_ = CreateWindowExW(0, WC_TREEVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS |
                                TVS_HASLINES | TVS_LINESATROOT,
                            place.left, place.top, place.right, place.bottom, handle(),
                            reinterpret_cast<HMENU>(IDC_OPTIONS_TREE), instance_, nullptr);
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

void OptionsFrame::OnSelectionChanged(HTREEITEM item) {
    for (size_t index = 0; index < kOptionsPageCount; ++index) {
        if (treeItems_[index] != item)
            continue;
        if (HWND shown = pages_[static_cast<size_t>(rules_.currentPage())]->handle())
            ShowWindow(shown, SW_HIDE);
        const Layout layout(handle());
        if (HWND page = pages_[index]->handle())
            SetWindowPos(page, nullptr, layout.Pixels(kPageLeft), 0, layout.Pixels(kPageWidth),
                         layout.Pixels(kPageHeight), SWP_NOZORDER | SWP_SHOWWINDOW);
        SetWindowTextW(handle(), Wide(rules_.SelectPage(static_cast<int>(index))).c_str());
        return;
    }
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
