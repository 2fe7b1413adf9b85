#pragma once
// What the window procedures of the dialog and plain-window bases share: the object kept in
// one of the window's slots from the message that brings it to the window's last message,
// and handlers run so that no exception crosses into the system's code.

#include <windows.h>

#include <exception>

namespace taryfon {

// The object `window` keeps in `slot`. `arriving` (the object a creation message brings) is
// kept only when the window holds none yet, so a later such message from anyone else cannot
// replace it; `attach` is then called with it.
template <typename Object, typename Attach>
Object* KeptObject(HWND window, int slot, Object* arriving, Attach attach) {
    if (arriving && !GetWindowLongPtrW(window, slot)) {
        SetWindowLongPtrW(window, slot, reinterpret_cast<LONG_PTR>(arriving));
        attach(*arriving);
    }
    return reinterpret_cast<Object*>(GetWindowLongPtrW(window, slot));
}

// `handle()`'s answer; `fallback()`'s when it throws. An exception that crossed into the
// system's code would end the program: the handler's failure is written to the debugger.
template <typename Handle, typename Fallback>
auto CallGuarded(Handle handle, Fallback fallback) -> decltype(handle()) {
    try {
        return handle();
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
    } catch (...) {
        OutputDebugStringA("a window handler threw");
    }
    return fallback();
}

} // namespace taryfon
