#pragma once
// Whether a window reads whole: every text of its controls measured in the control's own
// font against the room the control gives it, its controls inside it and apart, and every
// list column as wide as its texts. The measures are taken here with DrawText and the
// system metrics, never with the program's own layout code, so they judge that code.

#include <windows.h>

#include <string>
#include <vector>

namespace taryfon::fit {

// Walks the controls of `window` and of the dialogs inside it (an options page) and returns
// one line for each fault: "<name>: control <id> (<class>) "<text>": 7 px too narrow".
std::vector<std::string> CheckWindow(HWND window, const std::string& name);

// The number of visible controls the last CheckWindow looked at, so a test can tell that
// it looked at the window it meant.
int LastControlCount();

// The text in UTF-8, for the failure lines.
std::string Utf8(const std::wstring& text);

} // namespace taryfon::fit
