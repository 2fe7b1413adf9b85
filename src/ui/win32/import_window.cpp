/*
 * Shows a timed notice while the thread's messages keep flowing. ShowImportWindow creates the
 * window hidden, adds the text, which may make the window taller, and only then centres and shows
 * it. DispatchFor then holds the call until the time is up, with the main window disabled so that
 * it takes no mouse or keyboard input.
 */
#include "ui/win32/import_window.h"

#include "core/cp1250.h"
#include "reports/rpmodem_import.h"
#include "ui/win32/kit/layout.h"
#include "ui/win32/kit/place.h"
#include "ui/win32/kit/window.h"

#include <string>

namespace taryfon {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 106;
// The text's left, top, width and height.
constexpr RECT kTextPlace{10, 10, 274, 60};

// The notice has no rules of its own: every message goes to the system's default.
class ImportNotice : public Window {
public:
    ~ImportNotice() override {
        if (handle())
            DestroyWindow(handle());
    }

    HWND Create(HINSTANCE instance, HWND mainWindow) {
        const Layout layout(mainWindow);
        HWND window = CreateOf(
            instance,
            WindowClass{kImportWindowClass, 0, nullptr, nullptr, GetSysColorBrush(COLOR_BTNFACE)},
            0, L"Import z RPM", WS_POPUP | WS_CAPTION, 0, 0, layout.Pixels(kWidth),
            layout.Pixels(kHeight), mainWindow);
        return window;
    }
};

// The text wrapped at its place's width; when its lines need more height than the place
// has, the label and the window grow by the difference.
void AddNoticeText(HINSTANCE instance, HWND window, uint32_t lineCount) {
    const std::u16string utf16 = Cp1250ToUtf16(ImportNoticeText(lineCount));
    const std::wstring text(utf16.begin(), utf16.end());
    const RECT place = Layout(window).Pixels(kTextPlace);
    HWND label =
        CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, place.left, place.top,
                        place.right, place.bottom, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    // In this place, right and bottom hold a width and a height. Text 75 pixels high in a place of
    // 60 gives 15, which both the label and the window gain.
    const int missing = Layout(label).TextSize(text, place.right).cy - place.bottom;
    if (missing <= 0)
        return;
    SetWindowPos(label, nullptr, 0, 0, place.right, place.bottom + missing,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame{};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + missing, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DispatchFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    for (DWORD passed = 0; passed < milliseconds; passed = GetTickCount() - start) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Sleeps until new input or the end of the time; passed is below milliseconds here, so the
        // difference cannot wrap into a huge wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
    }
}

} // namespace

void ShowImportWindow(HINSTANCE instance, HWND mainWindow, uint32_t lineCount, DWORD milliseconds) {
    ImportNotice notice;
    HWND window = notice.Create(instance, mainWindow);
    if (!window)
        return;
    AddNoticeText(instance, window, lineCount);
    CentreOver(window, mainWindow);
    EnableWindow(mainWindow, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    DispatchFor(milliseconds);
    // Enabled before the notice goes, because a disabled window cannot take the activation back
    // and Windows could bring another program forward.
    EnableWindow(mainWindow, TRUE);
    DestroyWindow(window);
}

} // namespace taryfon
