#pragma once
// The main window's toolbar as values: its buttons left to right, the size of its pictures
// and the tooltip text of each command. The Win32 side builds the toolbar from these.

#include <array>
#include <cstdint>

namespace taryfon {

// Pictures are 45 x 35 pixels side by side in one strip; picture k starts at column 45k.
constexpr int kToolbarPictureWidth = 45;
constexpr int kToolbarPictureHeight = 35;
// The strip is registered as twelve pictures, of which the buttons use 0..8.
constexpr int kToolbarRegisteredPictures = 12;
constexpr int kToolbarTipInitialDelayMs = 500;
constexpr int kToolbarTipReshowDelayMs = 1000;

// One entry of the toolbar: a button with its picture and command, or a separator.
struct ToolbarEntry {
    bool separator;
    int picture;
    int commandId;
};

const std::array<ToolbarEntry, 11>& ToolbarEntries();

// The tooltip text of a toolbar command (CP1250), or null for any other id.
const char* ToolbarTooltip(int commandId);

// A picture's size in pixels from its size in hundredths of a millimetre and the screen's
// pixels per logical inch, rounded to the nearest pixel.
int HimetricToPixels(int64_t himetric, int pixelsPerInch);

} // namespace taryfon
