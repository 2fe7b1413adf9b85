#pragma once
// The keys of a modeless dialog: the main window runs in the system's modal dialog loop,
// which hands Escape, Enter and Tab to its own dialog only. A hook on this thread gives
// them to the modeless dialogs attached here as well, and to the windows that keep keys of
// their own.

#include <windows.h>

#include <functional>

namespace taryfon {

void AttachDialogKeys(HWND dialog);
void DetachDialogKeys(HWND dialog);

// Hears a key pressed in its window; true when it took the key, which then goes nowhere.
using KeyHandler = std::function<bool(const MSG&)>;
// A window holding dialogs of its own (the options window and its pages) hears every key
// pressed in it before the dialogs inside it do.
void AttachWindowKeys(HWND window, KeyHandler handler);
void DetachWindowKeys(HWND window);

} // namespace taryfon
