#pragma once
// The keys of a modeless dialog: the main window runs in the system's modal dialog loop,
// which hands Escape, Enter and Tab to its own dialog only. A hook on this thread gives
// them to the modeless dialogs attached here as well.

#include <windows.h>

namespace taryfon {

void AttachDialogKeys(HWND dialog);
void DetachDialogKeys(HWND dialog);

} // namespace taryfon
