#pragma once
// Room for every text of a window made from a template: a label, button or group box whose
// text needs more pixels in its own font than its dialog units give (a wider face, another
// dots per inch) is made as large as its text, and what lies beside it moves aside.

#include <windows.h>

namespace taryfon {

// Makes each visible text control of `parent` (static texts, push buttons, check boxes,
// radio buttons and group boxes) hold its text in its own font. A control that is short
// grows on the side its text is aligned to (both sides when centred; downwards where its
// style wraps) into the free room there: never over a sibling beside it, out of its group
// box or past the parent's edge less the template's margin. Where that room is not enough,
// the siblings wholly beyond the control move on by the pixels still missing, the group
// boxes around it grow with it, and the parent grows as far as its controls then need.
// What fits stays as it is; a second call changes nothing.
void FitControlsToTexts(HWND parent);

} // namespace taryfon
