// The window kit: the plain-window base survives a handler that throws and a message that
// comes after its window is gone; the placing routine keeps a window inside the work area of
// the monitor of the window it opens over; the layout's sizes follow the screen and the font.

#include "ui/win32/kit/gdi.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/kit/window.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::PumpMessages;
using testing::ThisModule;

// Numbers from WM_APP up are left to applications, so these cannot clash with system messages.
constexpr UINT kThrowingMessage = WM_APP + 1;
constexpr UINT kCountedMessage = WM_APP + 2;

class ProbeWindow : public Window {
public:
    // The window is destroyed here, while the object is still a ProbeWindow, so its last messages
    // still reach the overrides below. The handle is null if a test has already destroyed the
    // window.
    ~ProbeWindow() override {
        if (handle())
            DestroyWindow(handle());
    }
    // A popup without a border, so width and height are those of the whole window. It stays
    // hidden, as WS_VISIBLE is not given.
    HWND Create(HWND owner = nullptr, int width = 200, int height = 100) {
        return CreateOf(ThisModule(), WindowClass{L"TaryfonKitProbe"}, 0, L"probe", WS_POPUP, 0, 0,
                        width, height, owner);
    }

    int created = 0;
    int counted = 0;
    int finals = 0;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_CREATE:
            ++created;
            return 0;
        case kThrowingMessage:
            throw std::runtime_error("a handler failed");
        case kCountedMessage:
            ++counted;
            // A reply other than 0 lets a caller tell a handled message from one that was dropped.
            return 42;
        default:
            return Default(message, wParam, lParam);
        }
    }
    void OnFinalMessage() override { ++finals; }
};

TEST(KitWindow, HasItsHandleFromCreationAndRunsOnAfterAHandlerThrows) {
    ProbeWindow window;
    HWND handle = window.Create();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(window.handle(), handle);
    // WM_CREATE arrives while the window is being created, so it must already have been routed to
    // this object.
    EXPECT_EQ(window.created, 1);

    // The exception must not leave the window procedure; the sender just gets 0.
    EXPECT_EQ(SendMessageW(handle, kThrowingMessage, 0, 0), 0);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(SendMessageW(handle, kCountedMessage, 0, 0), 42);
    EXPECT_EQ(window.counted, 1);
}

TEST(KitWindow, ForgetsItsWindowAtTheLastMessageAndIgnoresLateOnes) {
    ProbeWindow window;
    HWND handle = window.Create();
    ASSERT_NE(handle, nullptr);
    // A message posted before the window goes arrives after it has gone.
    PostMessageW(handle, kCountedMessage, 0, 0);
    DestroyWindow(handle);
    // DestroyWindow sends the closing messages before it returns, so the result can be checked
    // without pumping.
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(window.finals, 1);
    // The handle is dead, so the reply is 0 and not the handler's 42.
    EXPECT_EQ(SendMessageW(handle, kCountedMessage, 0, 0), 0);
    // Gives the message posted earlier its chance to arrive before the counter is read.
    PumpMessages(50);
    EXPECT_EQ(window.counted, 0);
    // A second object of the same class registers nothing again.
    ProbeWindow second;
    EXPECT_NE(second.Create(), nullptr);
}

// In screen coordinates, the same as the work area's, so the two can be compared directly.
RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

class KitPlace : public ::testing::Test {
protected:
    void SetUp() override {
        // The work area leaves out the taskbar and need not start at (0, 0), so the tests count
        // their positions from its edges.
        area = WorkAreaOf(GetDesktopWindow());
        // The 300 x 200 owner is placed 100 in and 50 down, so it needs 400 x 250. A failed
        // assertion here skips the test body.
        ASSERT_GT(area.right - area.left, 400);
        ASSERT_GT(area.bottom - area.top, 300);
        ASSERT_NE(owner.Create(nullptr, 300, 200), nullptr);
        ASSERT_NE(child.Create(owner.handle(), 160, 120), nullptr);
    }
    void PutOwnerAt(int left, int top) {
        // SWP_NOSIZE makes the two zeros for width and height ignored.
        SetWindowPos(owner.handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }

    RECT area{};
    // The owner is declared first so that it is destroyed last: destroying an owner takes its
    // owned windows with it.
    ProbeWindow owner;
    ProbeWindow child;
};

TEST_F(KitPlace, CentresOverTheOwnerWhereTheWorkAreaHasRoom) {
    PutOwnerAt(area.left + 100, area.top + 50);
    CentreOver(child.handle(), owner.handle());
    const RECT place = PlaceOf(child.handle());
    // (300 - 160) / 2 and (200 - 120) / 2 in from the owner's corner.
    EXPECT_EQ(place.left, area.left + 170);
    EXPECT_EQ(place.top, area.top + 90);
    EXPECT_EQ(place.right - place.left, 160);
}

TEST_F(KitPlace, MovesOnlyAsFarAsKeepsTheWindowInsideTheWorkArea) {
    struct Case {
        int ownerLeft;
        int ownerTop;
        int expectedLeft;
        int expectedTop;
    };
    // The furthest left and top at which the 160 x 120 child still fits.
    const int right = area.right - 160;
    const int bottom = area.bottom - 120;
    // Centring adds 70 to the owner's left and 40 to its top. The first case would give area.left
    // - 210 and area.top - 150, the second area.right - 30, the third area.bottom - 10, so each
    // has to be moved back.
    const Case cases[] = {
        // The owner hangs off the top left corner: the child comes to the corner.
        {area.left - 280, area.top - 190, area.left, area.top},
        // Off the right edge only: the top stays centred.
        {area.right - 100, area.top + 50, right, area.top + 90},
        // Off the bottom only: the left stays centred.
        {area.left + 100, area.bottom - 50, area.left + 170, bottom},
    };
    for (const Case& c : cases) {
        PutOwnerAt(c.ownerLeft, c.ownerTop);
        CentreOver(child.handle(), owner.handle());
        const RECT place = PlaceOf(child.handle());
        EXPECT_EQ(place.left, c.expectedLeft) << c.ownerLeft << "," << c.ownerTop;
        EXPECT_EQ(place.top, c.expectedTop) << c.ownerLeft << "," << c.ownerTop;
        EXPECT_EQ(place.right - place.left, 160);
    }
}

TEST_F(KitPlace, AWindowLargerThanTheWorkAreaKeepsItsCornerInIt) {
    // The child becomes 200 pixels wider than the work area, so both sides cannot be inside.
    // Lining up the right edge would put the left one 200 pixels outside; the left edge has to
    // win.
    SetWindowPos(child.handle(), nullptr, 0, 0, area.right - area.left + 200, 100,
                 SWP_NOMOVE | SWP_NOZORDER);
    PutOwnerAt(area.left + 100, area.top + 50);
    CentreOver(child.handle(), owner.handle());
    EXPECT_EQ(PlaceOf(child.handle()).left, area.left);
}

TEST_F(KitPlace, CentresOnTheDesktop) {
    CentreOnDesktop(owner.handle());
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const RECT place = PlaceOf(owner.handle());
    // Measured on the whole desktop, not on the work area; 300 and 200 are the owner's size from
    // SetUp.
    EXPECT_EQ(place.left, (desktop.right - desktop.left - 300) / 2);
    EXPECT_EQ(place.top, (desktop.bottom - desktop.top - 200) / 2);
}

TEST(KitLayout, ScalesFromTheScreenAndMeasuresInTheWindowsFont) {
    ProbeWindow window;
    ASSERT_NE(window.Create(), nullptr);
    const Layout layout(window.handle());
    // A null window gives the context of the whole screen.
    WindowDc screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    EXPECT_EQ(layout.Dpi(), dpi);
    // Sizes are given for 96 dots per inch, so 96 of them make one inch on any screen.
    EXPECT_EQ(layout.Pixels(96), dpi);
    // The edges of a rectangle are scaled too: at 144 dots per inch, 30 becomes 45.
    EXPECT_EQ(layout.Pixels(RECT{10, 20, 30, 40}).right, MulDiv(30, dpi, 96));

    // 9 points are 12 pixels high at 96 dots per inch.
    Font font = layout.MakeFont(L"Tahoma", 90, FW_NORMAL);
    ASSERT_TRUE(font);
    LOGFONTW made{};
    ASSERT_NE(GetObjectW(font.get(), sizeof(made), &made), 0);
    // The size passed, 90, is in tenths of a point. A negative height asks for the character
    // height without the leading above it.
    EXPECT_EQ(made.lfHeight, -MulDiv(9, dpi, 72));
    EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(made.lfWeight, FW_NORMAL);
    EXPECT_STREQ(made.lfFaceName, L"Tahoma");

    // TextSize measures in the font the window holds, so it has to be set before measuring. The
    // window does not own it.
    SendMessageW(window.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    const SIZE one = layout.TextSize(L"Po\u0142\u0105czenie");
    const SIZE two = layout.TextSize(L"Po\u0142\u0105czenie Po\u0142\u0105czenie");
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(two.cx, one.cx);
    EXPECT_EQ(two.cy, one.cy);
    // Wrapped at the width of one word, the two words take two lines.
    const SIZE wrapped = layout.TextSize(L"Po\u0142\u0105czenie Po\u0142\u0105czenie", one.cx + 2);
    // The 2 spare pixels let one word fit the line while two cannot.
    EXPECT_LE(wrapped.cx, one.cx + 2);
    EXPECT_EQ(wrapped.cy, 2 * one.cy);
    // The font is destroyed before the window, being declared later, so the window has to let go
    // of it first.
    SendMessageW(window.handle(), WM_SETFONT, 0, FALSE);
}

// The faces the program names are Wine's own (scripts/wine-env.sh links them into the
// prefix), each with every Polish letter, at this screen's size; the caption buttons draw
// with Marlett.
TEST(KitLayout, TheProgramsFacesAreWinesOwnWithEveryPolishLetter) {
    ProbeWindow window;
    ASSERT_NE(window.Create(), nullptr);
    const Layout layout(window.handle());
    // The nine Polish letters in lower case, then the same nine in capitals.
    const std::wstring letters = L"\u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c"
                                 L"\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b";
    struct Face {
        const wchar_t* name;
        LONG weight;
        bool polish;
    };
    const Face faces[] = {{L"MS Sans Serif", FW_NORMAL, true},
                          {L"MS Sans Serif", FW_BOLD, true},
                          {L"Tahoma", FW_NORMAL, true},
                          {L"Marlett", FW_NORMAL, false}};
    WindowDc dc(window.handle());
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        Font font = layout.MakeFont(face.name, 80, face.weight);
        // Declared after the font, so in each pass it ends before the font it selected is
        // destroyed.
        Selection selected(dc.get(), font.get());
        wchar_t picked[LF_FACESIZE] = {};
        // GDI silently picks another face when the one named is not there, so the name of the face
        // in use is read back.
        GetTextFaceW(dc.get(), LF_FACESIZE, picked);
        EXPECT_STREQ(picked, face.name);
        if (!face.polish)
            continue;
        std::vector<WORD> glyphs(letters.size());
        ASSERT_EQ(GetGlyphIndicesW(dc.get(), letters.c_str(), static_cast<int>(letters.size()),
                                   glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
                  static_cast<DWORD>(letters.size()));
        for (size_t i = 0; i < letters.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF)
                << "no glyph for U+" << std::hex << static_cast<unsigned>(letters[i]);
    }
}

TEST(KitGdi, AHolderGivesItsObjectBackAndHandsItOver) {
    Font held(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                          L"Tahoma"));
    HFONT raw = held.get();
    ASSERT_NE(raw, nullptr);
    Font moved = std::move(held);
    // The first holder must be empty after the move, or both would delete the same font.
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(moved.get(), raw);
    moved.Reset();
    LOGFONTW gone{};
    // GetObjectW returns 0 for a handle that is no longer valid, which shows that Reset really
    // deleted the font.
    EXPECT_EQ(GetObjectW(raw, sizeof(gone), &gone), 0);
}

} // namespace
} // namespace taryfon
