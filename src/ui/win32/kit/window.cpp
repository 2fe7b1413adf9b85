#include "ui/win32/kit/window.h"

#include <exception>

namespace taryfon {

Window::~Window() {
    if (window_) {
        DestroyWindow(window_);
    }
}

HWND Window::CreateOf(HINSTANCE instance, const WindowClass& windowClass, DWORD exStyle,
                      const wchar_t* title, DWORD style, int left, int top, int width, int height,
                      HWND owner) {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof(registered);
    if (!GetClassInfoExW(instance, windowClass.name, &registered)) {
        registered.style = windowClass.style;
        registered.lpfnWndProc = &Window::Procedure;
        registered.hInstance = instance;
        registered.hIcon = windowClass.icon;
        registered.hIconSm = windowClass.smallIcon;
        registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        registered.hbrBackground = windowClass.background;
        registered.lpszClassName = windowClass.name;
        if (!RegisterClassExW(&registered)) {
            return nullptr;
        }
    }
    return CreateWindowExW(exStyle, windowClass.name, title, style, left, top, width, height, owner,
                           nullptr, instance, this);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the window's own WM_NCCREATE carries its object.
    if (message == WM_NCCREATE && !GetWindowLongPtrW(window, GWLP_USERDATA)) {
        auto* self =
            static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->window_ = window;
        }
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = self->DispatchGuarded(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->OnFinalMessage();
    }
    return result;
}

// An exception that crossed into the system's code would end the program: the message is
// left to the system's default instead, and the window runs on.
LRESULT Window::DispatchGuarded(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return OnMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
    } catch (...) {
        OutputDebugStringA("a window handler threw");
    }
    return Default(message, wParam, lParam);
}

} // namespace taryfon
