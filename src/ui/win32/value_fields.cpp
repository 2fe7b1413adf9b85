/*
 * Measures the width a field needs for its text and places the field at that width, around its
 * original centre and within given limits.
 */
#include "ui/win32/value_fields.h"

#include "ui/win32/kit/layout.h"

#include <algorithm>
#include <string>

namespace taryfon {
namespace {

// Either side of a text, at 96 dots per inch, so that it never touches the field's edge.
constexpr int kTextMargin = 3;

int BorderWidth(HWND window) {
    RECT outside{};
    RECT inside{};
    GetWindowRect(window, &outside);
    GetClientRect(window, &inside);
    return (outside.right - outside.left) - (inside.right - inside.left);
}

} // namespace

int WidthForText(HWND field) {
    const Layout layout(field);
    return layout.TextSize(WindowText(field)).cx + 2 * layout.Pixels(kTextMargin) +
           BorderWidth(field);
}

void WidenWithin(HWND field, const RECT& original, int width, int left, int right) {
    width = std::max<int>(original.right - original.left, std::min(width, right - left));
    // For an original from 100 to 150, a width of 90 and limits 0 and 140, x is 125 - 45 = 80 and
    // is then moved to 50. If the original is wider than the limits, it keeps its width and
    // centre, as clamp needs ordered bounds.
    int x = (original.left + original.right) / 2 - width / 2;
    if (right - left >= width)
        x = std::clamp(x, left, right - width);
    SetWindowPos(field, nullptr, x, original.top, width, original.bottom - original.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace taryfon
