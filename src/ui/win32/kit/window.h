#pragma once
// The base of the program's plain (non-dialog) windows: its class registered once, the
// object kept in the window from WM_NCCREATE to WM_NCDESTROY, and each message handed to one
// virtual handler. No exception a handler throws leaves the window procedure.

#include <windows.h>

namespace taryfon {

// What a window class is made of; the procedure is always the kit's own.
struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HBRUSH background = nullptr;
};

class Window {
public:
    Window() = default;
    // Destroys the window when it is still there. By then the subclass is gone and its
    // handlers no longer run: a subclass whose handlers must see the window's last messages
    // destroys it in its own destructor.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return window_; }

protected:
    // Registers `windowClass` (once per module) and creates the window with this object in
    // it; null when either fails. The object has its handle from WM_NCCREATE on.
    HWND CreateOf(HINSTANCE instance, const WindowClass& windowClass, DWORD exStyle,
                  const wchar_t* title, DWORD style, int left, int top, int width, int height,
                  HWND owner);

    // Every message the window gets; returns what the window procedure returns. Handlers
    // leave what they do not handle to Default.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return Default(message, wParam, lParam);
    }
    // After the window's last message, with the handle already cleared: an object that owns
    // itself may delete itself here.
    virtual void OnFinalMessage() {}

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const {
        return DefWindowProcW(window_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

} // namespace taryfon
