// The About box 109 run modally over an owner window and driven from inside its own loop:
// its place, fonts and links, the links' marks and colours as the pointer moves, a press
// opening the link's target through the shell, and each way of ending it.

#include "platform/win32/wide.h"
#include "res/resource.h"
#include "support/fakes.h"
#include "ui/main/about_links.h"
#include "ui/win32/about_box.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace taryfon {
namespace {

using testing::InitControlsOnce;
using testing::ThisModule;

constexpr COLORREF kRedText = RGB(255, 0, 0);
constexpr COLORREF kBlueText = RGB(0, 0, 200);

// Runs `steps` inside the box's modal loop once the box is open. Should the steps leave it
// open, the box is ended after a few seconds and `forced` says so.
class Driver {
public:
    // A timer callback gets no pointer of the caller's, so what it needs is kept in static
    // members.
    static inline std::function<void(HWND)> steps;
    static inline bool forced = false;
    static inline bool ran = false;

    // Timers without a window are delivered through the thread's message queue, so the box's own
    // modal loop calls Look and Force. That is how the steps get to run while AboutBox::Run is
    // still blocking its caller. Start must therefore be called on the thread that runs the box,
    // and before it.
    static void Start(std::function<void(HWND)> toRun) {
        steps = std::move(toRun);
        forced = false;
        ran = false;
        SetTimer(nullptr, 0, 20, &Driver::Look);
        SetTimer(nullptr, 0, 5000, &Driver::Force);
    }
    static void Stop() {
        KillTimers();
        steps = {};
    }

private:
    static inline UINT_PTR look_ = 0;
    static inline UINT_PTR force_ = 0;

    // TRUE goes on to the next window and FALSE ends the search with the handle stored through
    // `result`. A box that is not visible yet is passed over, so the steps do not begin before it
    // is shown.
    static BOOL CALLBACK IsBox(HWND window, LPARAM result) {
        wchar_t caption[64] = {};
        GetWindowTextW(window, caption, 64);
        if (std::wstring(caption) != L"INFO - Taryfon" || !IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    static HWND FindBox() {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Driver::IsBox, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        look_ = timer;
        HWND box = FindBox();
        // Until the box is up the timer simply ticks again 20 ms later.
        if (!box || ran)
            return;
        // The timer is killed and `ran` set before the steps, so that a step which handles
        // messages cannot start them a second time.
        KillTimer(nullptr, timer);
        ran = true;
        steps(box);
    }
    static void CALLBACK Force(HWND, UINT, UINT_PTR timer, DWORD) {
        force_ = timer;
        KillTimer(nullptr, timer);
        if (HWND box = FindBox()) {
            forced = true;
            // The value -2 differs from IDOK, so a forced end also shows in the result of Run.
            EndDialog(box, -2);
        }
    }
    static void KillTimers() {
        if (look_)
            KillTimer(nullptr, look_);
        if (force_)
            KillTimer(nullptr, force_);
        look_ = force_ = 0;
    }
};

// The centre is in screen coordinates. Halving whole pixels can lose half a pixel, which is why
// the centring test allows a difference of 1.
POINT CentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

struct LinkPaint {
    INT_PTR brush;
    COLORREF text;
    COLORREF background;
};

// Asks the box for a label's colours the way the label does when it paints, but with a memory DC,
// so nothing has to be drawn on the screen. The brush is the message's result; the two colours are
// read back from the DC.
LinkPaint PaintOf(HWND box, int id) {
    HDC dc = CreateCompatibleDC(nullptr);
    // An odd colour set beforehand shows whether the box really set its own: if it left the DC
    // alone, RGB(1, 2, 3) would come back.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(1, 2, 3));
    LinkPaint paint{};
    paint.brush = SendMessageW(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    paint.text = GetTextColor(dc);
    paint.background = GetBkColor(dc);
    DeleteDC(dc);
    return paint;
}

// The message is sent straight to the window and handled before the call returns, while the real
// pointer stays where SetUp put it.
void MoveOver(HWND window) {
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        // A new display starts with the pointer in its middle, where the box will stand:
        // out of the way, so no link is armed before a test moves the pointer itself.
        SetCursorPos(1, 1);
        owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED | WS_VISIBLE, 100, 80, 600,
                                450, nullptr, nullptr, ThisModule(), nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        Driver::Stop();
        DestroyWindow(owner);
    }
    // Runs the box with `steps` inside it; the steps are to end it.
    INT_PTR Run(std::function<void(HWND)> steps) {
        Driver::Start(std::move(steps));
        AboutBox box(shell);
        INT_PTR result = box.Run(ThisModule(), owner);
        // The steps capture the test's locals by reference, so they are dropped before those go
        // out of scope.
        Driver::Stop();
        return result;
    }
    // The click makes the modal loop end after the steps have returned, so it comes last in them.
    void PressOk(HWND box) { SendMessageW(GetDlgItem(box, IDC_ABOUT_OK), BM_CLICK, 0, 0); }

    HWND owner = nullptr;
    testing::RecordingShell shell;
};

TEST_F(AboutBoxTest, OpensCentredOverItsDisabledOwnerWithTheLinksAndFonts) {
    Run([&](HWND box) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_NEAR(CentreOf(box).x, CentreOf(owner).x, 1);
        EXPECT_NEAR(CentreOf(box).y, CentreOf(owner).y, 1);
        EXPECT_NE(SendMessageW(box, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(SendDlgItemMessageW(box, IDC_ABOUT_TITLE, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FIXED_FONT)));
        for (int id : AboutLinkIds()) {
            SCOPED_TRACE(id);
            HWND label = GetDlgItem(box, id);
            wchar_t text[128] = {};
            GetWindowTextW(label, text, 128);
            EXPECT_EQ(std::wstring(text), Wide(AboutLinkText(id)));
            EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0),
                      reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
            EXPECT_EQ(LinkStateOf(label), 0u);
            // With the cursor cleared first, finding the hand afterwards proves that the label's
            // WM_SETCURSOR handling set it.
            SetCursor(nullptr);
            SendMessageW(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            EXPECT_EQ(GetCursor(), LoadCursorW(ThisModule(), MAKEINTRESOURCEW(IDCUR_HAND)));
        }
        PressOk(box);
    });
    EXPECT_FALSE(Driver::forced);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(AboutBoxTest, LinksArmOverTheBoxTurnRedUnderThePointerAndBlueAgain) {
    Run([&](HWND box) {
        HWND mail = GetDlgItem(box, IDC_ABOUT_MAIL_LINK);
        EXPECT_EQ(PaintOf(box, IDC_ABOUT_MAIL_LINK).text, kBlueText);
        // Not armed yet: the pointer on the link changes nothing.
        MoveOver(mail);
        EXPECT_EQ(LinkStateOf(mail), 0u);
        for (int i = 0; i < 4; ++i)
            MoveOver(box);
        for (int id : AboutLinkIds()) {
            // 0x001 marks a link as armed, with its text still blue. After the pointer comes onto
            // it the state is 0x100 in place of 0x001, not both bits together.
            EXPECT_EQ(LinkStateOf(GetDlgItem(box, id)), 0x001u) << id;
            EXPECT_EQ(PaintOf(box, id).text, kBlueText) << id;
        }
        MoveOver(mail);
        EXPECT_EQ(LinkStateOf(mail), 0x100u);
        const LinkPaint hot = PaintOf(box, IDC_ABOUT_MAIL_LINK);
        EXPECT_EQ(hot.text, kRedText);
        // The face colour behind the text and in the brush lets the label blend into the dialog.
        EXPECT_EQ(hot.background, GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(hot.brush, reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_3DFACE)));
        // The red belongs to the link under the pointer; its neighbour stays blue.
        EXPECT_EQ(PaintOf(box, IDC_ABOUT_SECOND_PAGE_LINK).text, kBlueText);
        MoveOver(box);
        EXPECT_EQ(LinkStateOf(mail), 0x001u);
        EXPECT_EQ(PaintOf(box, IDC_ABOUT_MAIL_LINK).text, kBlueText);
        // Other labels keep the default colours.
        EXPECT_NE(PaintOf(box, IDC_ABOUT_TITLE).text, kBlueText);
        PressOk(box);
    });
    EXPECT_FALSE(Driver::forced);
}

TEST_F(AboutBoxTest, APressOnALinkOpensItsTargetThroughTheShell) {
    HWND shown = nullptr;
    Run([&](HWND box) {
        // The box is gone when the expectations below run, so its handle is kept here, merely as a
        // value to compare with the recorded owner.
        shown = box;
        for (int id :
             {IDC_ABOUT_PRODUCT_PAGE_LINK, IDC_ABOUT_SECOND_PAGE_LINK, IDC_ABOUT_MAIL_LINK})
            SendDlgItemMessageW(box, id, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PressOk(box);
    });
    ASSERT_EQ(shell.opened.size(), 3u);
    EXPECT_EQ(shell.opened[0].path.wstring(), Wide(AboutLinkTarget(IDC_ABOUT_PRODUCT_PAGE_LINK)));
    EXPECT_EQ(shell.opened[1].path.wstring(), Wide(AboutLinkTarget(IDC_ABOUT_SECOND_PAGE_LINK)));
    // The mail label shows the bare address, and the shell is given it with "mailto:" in front.
    EXPECT_EQ(shell.opened[2].path.wstring(),
              L"mailto:" + Wide(AboutLinkText(IDC_ABOUT_MAIL_LINK)));
    EXPECT_EQ(shell.opened[0].owner, reinterpret_cast<WindowRef>(shown));
}

TEST_F(AboutBoxTest, EitherOkEscapeOrTheCloseBoxEndsItAndFreesTheOwner) {
    struct Way {
        const char* name;
        std::function<void(HWND)> end;
    };
    const Way ways[] = {
        {"OK at the right",
         [](HWND box) { SendMessageW(GetDlgItem(box, IDC_ABOUT_OK), BM_CLICK, 0, 0); }},
        {"OK at the left",
         [](HWND box) { SendMessageW(GetDlgItem(box, IDC_ABOUT_OK_LEFT), BM_CLICK, 0, 0); }},
        {"Escape",
         [](HWND box) {
             // The dialog's loop turns Escape into a cancel while taking the key from the queue,
             // so the key has to be posted; a sent one would go past that step. It must be
             // addressed to the box or one of its controls, hence the OK button when nothing has
             // the focus.
             HWND focus = GetFocus() ? GetFocus() : GetDlgItem(box, IDC_ABOUT_OK);
             PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
         }},
        {"close box", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new box is opened for each way, and Start resets `forced`, so one way's failure does
        // not colour the next.
        EXPECT_EQ(Run(way.end), IDOK);
        EXPECT_FALSE(Driver::forced);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

} // namespace
} // namespace taryfon
