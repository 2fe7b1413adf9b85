// The import notice: its window over the disabled main window, for the time given.

#include "core/cp1250.h"
#include "ui/win32/import_window.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::ThisModule;

// Examines a notice that exists only while ShowImportWindow blocks. A timer set beforehand fires
// in that call's message loop, and its callback copies title, text and sizes into the global
// `seen`, as a timer callback has no parameter for the caller's data. The test reads `seen` after
// the call has returned.
struct Seen {
    HWND notice = nullptr;
    bool mainEnabled = true;
    std::wstring title;
    std::wstring text;
    RECT place{};
    RECT label{};       // the label's client rectangle
    SIZE textWrapped{}; // its text in its font, wrapped at the label's width
};
Seen seen;
HWND mainWindow = nullptr;

void CALLBACK LookAtTheNotice(HWND, UINT, UINT_PTR timer, DWORD) {
    // One look is enough; otherwise the timer would keep firing every 100 ms.
    KillTimer(nullptr, timer);
    seen.notice = FindWindowW(kImportWindowClass, nullptr);
    seen.mainEnabled = IsWindowEnabled(mainWindow) != FALSE;
    if (!seen.notice)
        return;
    wchar_t text[256] = {};
    GetWindowTextW(seen.notice, text, 256);
    seen.title = text;
    HWND label = GetWindow(seen.notice, GW_CHILD);
    GetWindowTextW(label, text, 256);
    seen.text = text;
    GetWindowRect(seen.notice, &seen.place);
    GetClientRect(label, &seen.label);
    HDC dc = GetDC(label);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing: it keeps the width and sets the bottom, but widens the box for a
    // word that is too long, so both sizes are worth checking.
    RECT box{0, 0, seen.label.right, 0};
    DrawTextW(dc, text, -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    seen.textWrapped = SIZE{box.right, box.bottom};
}

TEST(ImportWindow, ShowsTheNoticeOverTheDisabledMainWindowForItsTime) {
    mainWindow = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                 600, 400, nullptr, nullptr, ThisModule(), nullptr);
    ASSERT_NE(mainWindow, nullptr);
    // Without a window the id 0 is ignored and the system picks one, which the callback receives.
    SetTimer(nullptr, 0, 100, LookAtTheNotice);
    const DWORD start = GetTickCount();
    ShowImportWindow(ThisModule(), mainWindow, 3456, 600);
    // Ten milliseconds of slack, because GetTickCount advances in coarse steps.
    EXPECT_GE(GetTickCount() - start, 590u);

    ASSERT_NE(seen.notice, nullptr);
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_EQ(seen.title, L"Import z RPM");
    EXPECT_EQ(seen.text, L"Podczas importu zosta\u0142y usuni\u0119te najstarsze wpisy,\n\r"
                         L"poniewa\u017c max wielko\u015b\u0107 pozycji do importu\n\r"
                         L"wynosi 3000, a wykryto:3456");
    // 300 x 106 at 96 dots per inch, higher when the text needs more lines there.
    HDC screen = GetDC(nullptr);
    // At 120 dots per inch 300 becomes 375, and 106 becomes 133 after rounding.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(seen.place.right - seen.place.left, MulDiv(300, dpi, 96));
    EXPECT_GE(seen.place.bottom - seen.place.top, MulDiv(106, dpi, 96));
    EXPECT_LE(seen.textWrapped.cx, seen.label.right);
    EXPECT_LE(seen.textWrapped.cy, seen.label.bottom);
    // The main window spans 100..700 by 100..500, so its centre is 400, 300.
    EXPECT_NEAR((seen.place.left + seen.place.right) / 2, 400, 1);
    EXPECT_NEAR((seen.place.top + seen.place.bottom) / 2, 300, 1);
    EXPECT_FALSE(IsWindow(seen.notice));
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    DestroyWindow(mainWindow);
}

} // namespace
} // namespace taryfon
