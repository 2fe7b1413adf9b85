#pragma once
// Placing a window over another.

#include <windows.h>

namespace taryfon {

// Moves `window` so that its centre is that of `over`, keeping its size and z-order.
void CentreOver(HWND window, HWND over);

// A modal dialog opening over its owner (which may be none): the owner disabled, the
// program's small icon on the dialog, the dialog centred over the owner.
void OpenOverOwner(HWND dialog, HWND owner);

} // namespace taryfon
