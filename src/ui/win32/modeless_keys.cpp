#include "ui/win32/modeless_keys.h"

#include <algorithm>
#include <vector>

namespace taryfon {

namespace {

// A hook procedure carries no data of its own, so the dialogs of each thread are kept here.
thread_local std::vector<HWND> tDialogs;
thread_local HHOOK tHook = nullptr;

bool IsKey(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

bool IsInside(HWND dialog, HWND window) {
    return window == dialog || IsChild(dialog, window);
}

// A key taken by a dialog becomes a message that does nothing for whoever dispatches it.
LRESULT CALLBACK KeyHook(int code, WPARAM removal, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && IsKey(*message)) {
        for (HWND dialog : tDialogs) {
            if (IsWindowVisible(dialog) && IsInside(dialog, message->hwnd) &&
                IsDialogMessageW(dialog, message)) {
                message->message = WM_NULL;
                break;
            }
        }
    }
    return CallNextHookEx(tHook, code, removal, lParam);
}

} // namespace

void AttachDialogKeys(HWND dialog) {
    if (std::find(tDialogs.begin(), tDialogs.end(), dialog) != tDialogs.end())
        return;
    if (!tHook)
        tHook = SetWindowsHookExW(WH_GETMESSAGE, KeyHook, nullptr, GetCurrentThreadId());
    tDialogs.push_back(dialog);
}

void DetachDialogKeys(HWND dialog) {
    tDialogs.erase(std::remove(tDialogs.begin(), tDialogs.end(), dialog), tDialogs.end());
    if (tDialogs.empty() && tHook) {
        UnhookWindowsHookEx(tHook);
        tHook = nullptr;
    }
}

} // namespace taryfon
