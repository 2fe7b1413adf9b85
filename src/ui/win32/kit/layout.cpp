/*
 * Measures and converts sizes by asking GDI and the dialog manager. A Layout reads the screen's
 * dots per inch once, when it is made, and both Pixels and MakeFont scale by that number, while
 * DialogUnits and TextSize ask the window again at each call. It keeps the window's handle without
 * owning it.
 */
#include "ui/win32/kit/layout.h"

#include <cwchar>

namespace taryfon {

namespace {

int ScreenDpi() {
    WindowDc screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

} // namespace

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HGDIOBJ WindowFont(HWND window) {
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
    return font ? font : GetStockObject(SYSTEM_FONT);
}

Layout::Layout(HWND window) : window_(window), dpi_(ScreenDpi()) {}

RECT Layout::Pixels(const RECT& at96) const {
    return RECT{Pixels(at96.left), Pixels(at96.top), Pixels(at96.right), Pixels(at96.bottom)};
}

RECT Layout::DialogUnits(const RECT& units) const {
    RECT pixels = units;
    MapDialogRect(window_, &pixels);
    return pixels;
}

SIZE Layout::TextSize(const std::wstring& text, int wrapWidth) const {
    WindowDc dc(window_);
    if (!dc.get())
        return SIZE{0, 0};
    // Declared after `dc`, so it goes first: the old font is back in the context before the
    // context is released.
    Selection selected(dc.get(), WindowFont(window_));
    RECT box{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    const UINT format = DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &box, format);
    return SIZE{box.right - box.left, box.bottom - box.top};
}

Font Layout::MakeFont(const wchar_t* face, int tenthsOfPoint, LONG weight) const {
    LOGFONTW font{};
    // 720 tenths of a point make an inch: 90 tenths at 96 dots per inch give 90 * 96 / 720 = 12
    // pixels. The minus sign asks for that character height, without the internal leading.
    font.lfHeight = -MulDiv(tenthsOfPoint, dpi_, 720);
    font.lfWeight = weight;
    // A zeroed LOGFONT asks for ANSI_CHARSET, which may map "zł" to a Western face.
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&font));
}

} // namespace taryfon
