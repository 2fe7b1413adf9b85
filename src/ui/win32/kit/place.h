#pragma once
// Where the program's windows open: the main window centred on the desktop, every other one
// centred over the window it belongs to; then moved only as far as it takes to keep it
// inside the work area of that window's monitor.

#include <windows.h>

namespace taryfon {

// `window`'s rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window);

// The work area (the screen less the taskbar) of the monitor `window` is on, or nearest to;
// the desktop's work area where the system knows one monitor only.
RECT WorkAreaOf(HWND window);

// Moves `window` by as little as keeps it inside `area`; a window larger than the area keeps
// its top left corner in it. Keeps its size and z-order.
void KeepInside(HWND window, const RECT& area);

// Centres `window` over `over`, inside the work area of `over`'s monitor.
void CentreOver(HWND window, HWND over);

// Centres `window` on the desktop, inside the work area of its monitor.
void CentreOnDesktop(HWND window);

// A modal dialog opening over its owner (which may be none): the owner disabled, the
// program's small icon on the dialog, the dialog centred over the owner.
void OpenOverOwner(HWND dialog, HWND owner);

} // namespace taryfon
