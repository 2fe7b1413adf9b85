#pragma once
// Fields whose texts grow with the figures they show (totals, statistics, the budget line):
// the width such a field needs for its text on one line, and its place widened to that
// within the room it may take.

#include "ui/win32/kit/place.h"

#include <windows.h>

namespace taryfon {

// The width of `field`'s window that shows its text on one line in its own font: the text,
// a margin either side and whatever border the field draws.
int WidthForText(HWND field);

// `field` `width` wide (never narrower than `original`), centred where `original` is and
// kept between `left` and `right` (its parent's client coordinates), with `original`'s top
// and height.
void WidenWithin(HWND field, const RECT& original, int width, int left, int right);

} // namespace taryfon
