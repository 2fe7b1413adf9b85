/*
 * Implements Controls for a single dialog window given at construction. Controls are looked up by
 * id at each call and no control handle is kept, so a control created or replaced later is still
 * found under its id.
 */
#pragma once
// The controls of one dialog, over GetDlgItem and the control messages.

#include "platform/controls.h"

#include <windows.h>

namespace taryfon {

class Win32Controls : public Controls {
public:
    // Takes the handle without owning it: the dialog has to exist whenever a method is called, and
    // destroying it stays with its creator.
    explicit Win32Controls(HWND dialog) : dialog_(dialog) {}

    std::string text(int id) override;
    void setText(int id, std::string_view text) override;

    bool checked(int id) override;
    void setChecked(int id, bool checked) override;
    void enable(int id, bool enabled) override;
    bool enabled(int id) override;
    void show(int id, bool visible) override;
    void limitText(int id, int characters) override;
    void allowOnlyCharacters(int id, std::string_view characters) override;

    void setSpinnerRange(int id, int low, int high) override;
    int spinnerPosition(int id) override;
    void setSpinnerPosition(int id, int position) override;

    SystemTime dateTime(int id) override;
    void setDateTime(int id, const SystemTime& value) override;

    void clearLines(int id) override;
    void addLine(int id, std::string_view line) override;
    std::vector<std::string> lines(int id) override;
    int selectedLine(int id) override;
    void selectLine(int id, int index) override;
    void setProgress(int id, int percent) override;

private:
    // Shared path for the messages that need only the id; the result keeps the meaning the message
    // gives it.
    LRESULT Send(int id, UINT message, WPARAM wParam, LPARAM lParam);

    HWND dialog_;
};

} // namespace taryfon
