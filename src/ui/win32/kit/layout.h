#pragma once
// Sizes from the font and the screen: dialog units to pixels, the size a text takes in a
// window's own font, the screen's dots per inch, fonts from points, and the places of the
// plain windows' controls (given as pixels at 96 dots per inch) at the screen's size.

#include "ui/win32/kit/gdi.h"

#include <windows.h>

#include <string>

namespace taryfon {

// The text a window shows (its window text).
std::wstring WindowText(HWND window);
// The font a window draws its text in (WM_GETFONT); the system font where it has none.
HGDIOBJ WindowFont(HWND window);

// The dots per inch a window's sizes are reckoned from.
constexpr int kDesignDpi = 96;

class Layout {
public:
    // The layout of `window` (a dialog for DialogUnits, any window for the rest).
    explicit Layout(HWND window);

    // The screen's dots per logical inch, 96 at normal size.
    int Dpi() const { return dpi_; }
    // A length given in pixels at 96 dots per inch, at the screen's.
    int Pixels(int at96) const { return MulDiv(at96, dpi_, kDesignDpi); }
    RECT Pixels(const RECT& at96) const;
    // A rectangle in the dialog's units, in pixels (MapDialogRect).
    RECT DialogUnits(const RECT& units) const;
    // The width and height `text` takes in the window's own font (WM_GETFONT), wrapped at
    // `wrapWidth` pixels when that is more than zero, on one line otherwise.
    SIZE TextSize(const std::wstring& text, int wrapWidth = 0) const;
    // A font of `tenthsOfPoint` tenths of a point at the screen's dots per inch, of the
    // default character set (so the mapper picks a face that has the Polish letters).
    Font MakeFont(const wchar_t* face, int tenthsOfPoint, LONG weight) const;

private:
    HWND window_;
    int dpi_;
};

} // namespace taryfon
