#pragma once
// The notice that an RpModem import left out its oldest lines: a small window of class
// "OknoImportuRPMClass" titled "Import z RPM", centred on the main window, on screen for ten
// seconds while the main window is disabled.

#include <windows.h>

#include <cstdint>

namespace taryfon {

constexpr const wchar_t* kImportWindowClass = L"OknoImportuRPMClass";
constexpr DWORD kImportNoticeMilliseconds = 10000;

// Shows the notice of `lineCount` lines over `mainWindow` for `milliseconds`, then closes it
// and enables the main window again. The thread's messages are dispatched meanwhile, so the
// window paints and the monitor's timer goes on, as under a message box.
void ShowImportWindow(HINSTANCE instance, HWND mainWindow, uint32_t lineCount,
                      DWORD milliseconds = kImportNoticeMilliseconds);

} // namespace taryfon
