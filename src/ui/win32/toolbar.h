#pragma once
// The main window's toolbar: nine picture buttons between two separators across the top,
// with tooltips. Its pictures come from "taryfon.bmp" in the program directory when the
// system's picture loader can read it, else from the built-in strip (bitmap 2010).

#include "ui/win32/kit/gdi.h"

#include <windows.h>

#include <filesystem>

namespace taryfon {

class Layout;

// The picture strip at its natural size in a bitmap compatible with the screen, its
// background from pixel (1, 1) painted in the button-face colour. Null when neither the
// file nor the built-in strip could be loaded.
HBITMAP LoadToolbarStrip(HINSTANCE instance, const std::filesystem::path& programDirectory);

// The size of one picture and one button, 45 x 35 pixels at 96 dots per inch.
SIZE ToolbarPictureSize(const Layout& layout);

// `strip` (pictures of 45 x 35 pixels side by side, as drawn for 96 dots per inch) with each
// picture stretched to `picture`, in a new bitmap; `strip` itself is deleted. At 45 x 35,
// `strip` as it is.
HBITMAP ScaleToolbarStrip(HBITMAP strip, SIZE picture);

// Answers the toolbar's request for a tooltip text (the ANSI or the wide variant) with the
// text of the button's command; false for any other notification or an id without a text.
bool AnswerToolbarTooltip(const NMHDR& header);

class Toolbar {
public:
    Toolbar() = default;
    ~Toolbar();
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Builds the toolbar as a child of `mainWindow`. A toolbar built before is destroyed
    // first, so after a system colour change a new one takes the new button colour.
    // Returns the toolbar window, or null when it could not be created.
    HWND SetUp(HWND mainWindow, HINSTANCE instance, const std::filesystem::path& programDirectory);
    // Fits the toolbar to its window's width (after every size change of the window).
    void Fit();
    void Destroy();

    HWND handle() const { return window_; }

private:
    HWND window_ = nullptr;
    Bitmap strip_;
};

} // namespace taryfon
