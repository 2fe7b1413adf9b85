#include "ui/win32/modeless_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace taryfon {

namespace {

struct KeyWindow {
    HWND window;
    KeyHandler handler;
};

// A hook procedure carries no data of its own, so the windows of each thread are kept here.
thread_local std::vector<HWND> tDialogs;
thread_local std::vector<KeyWindow> tKeyWindows;
thread_local HHOOK tHook = nullptr;

bool IsKey(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

bool IsInside(HWND dialog, HWND window) {
    return window == dialog || IsChild(dialog, window);
}

bool TakenByWindow(const MSG& message) {
    for (size_t index = 0; index < tKeyWindows.size(); ++index) {
        // A copy: the handler may attach or detach windows.
        const KeyWindow entry = tKeyWindows[index];
        if (IsWindowVisible(entry.window) && IsInside(entry.window, message.hwnd) &&
            entry.handler(message))
            return true;
    }
    return false;
}

bool TakenByDialog(MSG& message) {
    for (HWND dialog : tDialogs) {
        if (IsWindowVisible(dialog) && IsInside(dialog, message.hwnd) &&
            IsDialogMessageW(dialog, &message))
            return true;
    }
    return false;
}

// A key taken by a window or a dialog becomes a message that does nothing for whoever
// dispatches it.
LRESULT CALLBACK KeyHook(int code, WPARAM removal, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && IsKey(*message) &&
        (TakenByWindow(*message) || TakenByDialog(*message)))
        message->message = WM_NULL;
    return CallNextHookEx(tHook, code, removal, lParam);
}

void HookIfNeeded() {
    if (!tHook)
        tHook = SetWindowsHookExW(WH_GETMESSAGE, KeyHook, nullptr, GetCurrentThreadId());
}

void UnhookIfUnused() {
    if (tDialogs.empty() && tKeyWindows.empty() && tHook) {
        UnhookWindowsHookEx(tHook);
        tHook = nullptr;
    }
}

} // namespace

void AttachDialogKeys(HWND dialog) {
    if (std::find(tDialogs.begin(), tDialogs.end(), dialog) != tDialogs.end())
        return;
    HookIfNeeded();
    tDialogs.push_back(dialog);
}

void DetachDialogKeys(HWND dialog) {
    tDialogs.erase(std::remove(tDialogs.begin(), tDialogs.end(), dialog), tDialogs.end());
    UnhookIfUnused();
}

void AttachWindowKeys(HWND window, KeyHandler handler) {
    DetachWindowKeys(window);
    HookIfNeeded();
    tKeyWindows.push_back({window, std::move(handler)});
}

void DetachWindowKeys(HWND window) {
    std::erase_if(tKeyWindows, [window](const KeyWindow& entry) { return entry.window == window; });
    UnhookIfUnused();
}

} // namespace taryfon
