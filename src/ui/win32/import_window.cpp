#include "ui/win32/import_window.h"

#include "core/cp1250.h"
#include "reports/rpmodem_import.h"

#include <string>

namespace taryfon {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 106;

bool RegisterImportWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kImportWindowClass, &windowClass))
        return true;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kImportWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

HWND CreateImportWindow(HINSTANCE instance, HWND mainWindow) {
    RECT main{};
    GetWindowRect(mainWindow, &main);
    const int left = main.left + (main.right - main.left - kWidth) / 2;
    const int top = main.top + (main.bottom - main.top - kHeight) / 2;
    return CreateWindowExW(0, kImportWindowClass, L"Import z RPM", WS_POPUP | WS_CAPTION, left, top,
                           kWidth, kHeight, mainWindow, nullptr, instance, nullptr);
}

void AddNoticeText(HINSTANCE instance, HWND window, uint32_t lineCount) {
    const std::u16string text = Cp1250ToUtf16(ImportNoticeText(lineCount));
    HWND label =
        CreateWindowExW(0, L"STATIC", reinterpret_cast<const wchar_t*>(text.c_str()),
                        WS_CHILD | WS_VISIBLE, 10, 10, 274, 60, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
}

void DispatchFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (DWORD passed = 0; passed < milliseconds; passed = GetTickCount() - start) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
    }
}

} // namespace

void ShowImportWindow(HINSTANCE instance, HWND mainWindow, uint32_t lineCount, DWORD milliseconds) {
    if (!RegisterImportWindowClass(instance))
        return;
    HWND window = CreateImportWindow(instance, mainWindow);
    if (!window)
        return;
    AddNoticeText(instance, window, lineCount);
    EnableWindow(mainWindow, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    DispatchFor(milliseconds);
    EnableWindow(mainWindow, TRUE);
    DestroyWindow(window);
}

} // namespace taryfon
