/*
 * Ties a C++ object to a window through the window's user data. CreateOf passes `this` as the
 * creation parameter, Procedure stores it at WM_NCCREATE, and from then on each message goes to
 * the object's OnMessage. WM_NCDESTROY undoes the tie, so the handle is null again whether the
 * program or the system destroyed the window.
 */
#include "ui/win32/kit/window.h"

#include "ui/win32/kit/trampoline.h"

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
    // A class already registered under this name is used as it is: the icons, style and background
    // of a later WindowClass with the same name have no effect.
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
    Window* arriving =
        message == WM_NCCREATE
            ? static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams)
            : nullptr;
    Window* self = KeptObject(window, GWLP_USERDATA, arriving,
                              [window](Window& kept) { kept.window_ = window; });
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when there is no
    // object yet.
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A handler that throws leaves the message to the system's default; the window runs on.
    LRESULT result = CallGuarded([&] { return self->OnMessage(message, wParam, lParam); },
                                 [&] { return self->Default(message, wParam, lParam); });
    // Slot and handle are cleared first because OnFinalMessage may delete the object; after it
    // only the local `result` is used.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->OnFinalMessage();
    }
    return result;
}

} // namespace taryfon
