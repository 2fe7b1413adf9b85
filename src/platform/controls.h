#pragma once
// What a dialog's logic needs of its controls, addressed by their ids from res/resource.h.
// The Win32 side implements it over GetDlgItem and the control messages; tests use an
// in-memory version that behaves as Win32 does where the logic depends on it (setting an
// edit's text raises its change notification; an up-down writes its buddy's text).
// Texts are CP1250.

#include "core/record.h"

#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

class Controls {
public:
    virtual ~Controls() = default;

    virtual std::string text(int id) = 0;
    virtual void setText(int id, std::string_view text) = 0;

    virtual bool checked(int id) = 0;
    virtual void setChecked(int id, bool checked) = 0;
    virtual void enable(int id, bool enabled) = 0;
    virtual bool enabled(int id) = 0;
    virtual void show(int id, bool visible) = 0;
    // Edits: what the keyboard may put in. A text the program sets is never cut or filtered.
    // At most `characters` characters can be typed or pasted (EM_LIMITTEXT).
    virtual void limitText(int /*id*/, int /*characters*/) {}
    // Only these characters and backspace reach the edit from the keyboard; every other
    // character typed is dropped.
    virtual void allowOnlyCharacters(int /*id*/, std::string_view /*characters*/) {}

    // Up-down controls.
    virtual void setSpinnerRange(int id, int low, int high) = 0;
    virtual int spinnerPosition(int id) = 0;
    virtual void setSpinnerPosition(int id, int position) = 0;

    // Date-time pickers.
    virtual SystemTime dateTime(int id) = 0;
    virtual void setDateTime(int id, const SystemTime& value) = 0;

    // List boxes.
    virtual void clearLines(int id) = 0;
    virtual void addLine(int id, std::string_view line) = 0;
    virtual std::vector<std::string> lines(int id) = 0;
    virtual int selectedLine(int id) = 0;
    virtual void selectLine(int id, int index) = 0;

    // Progress bars, 0..100.
    virtual void setProgress(int /*id*/, int /*percent*/) {}
};

} // namespace taryfon
