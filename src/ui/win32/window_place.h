#pragma once
// Placing a window over another.

#include <windows.h>

namespace taryfon {

// Moves `window` so that its centre is that of `over`, keeping its size and z-order.
void CentreOver(HWND window, HWND over);

} // namespace taryfon
