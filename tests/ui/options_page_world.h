#pragma once
// One options page over in-memory controls, wired as the page dialog wires it: an edit's
// change notification goes to the page's text-change rule.

#include "support/fakes.h"
#include "support/memory_controls.h"
#include "ui/options_pages.h"

#include <functional>
#include <memory>

namespace taryfon::testing {

using PageMaker = std::function<std::unique_ptr<OptionsPage>(const OptionsPageContext&)>;

struct OptionsPageWorld {
    MemoryControls controls;
    SettingsBlock image;
    RecordingMessageBoxes messages;
    ScriptedFileDialogs fileDialogs;
    RecordingSound sound;
    std::unique_ptr<OptionsPage> page;

    static constexpr WindowRef kPageWindow = 0x5150;

    // Makes the page and loads it, as the window does when it creates the page dialog.
    void Open(const PageMaker& make, int currentUserNumber = 0,
              std::optional<std::string> logonName = std::nullopt) {
        OptionsPageContext context{controls, image, messages, fileDialogs, sound, kPageWindow};
        context.currentUserNumber = currentUserNumber;
        context.logonName = std::move(logonName);
        page = make(context);
        controls.onTextChanged = [this](int id) { page->OnTextChanged(id); };
        page->Load();
    }

    // The user types `text` into an edit (the typing limit cuts it) or clicks a control.
    void Type(int id, std::string_view text) {
        const int limit = controls.textLimit(id);
        controls.setText(id, limit > 0 ? text.substr(0, static_cast<size_t>(limit)) : text);
    }
    void Click(int id) { page->OnClick(id); }
    // A check box as the user clicks it: its state flips before the page hears of it.
    void Toggle(int id) {
        controls.setChecked(id, !controls.checked(id));
        page->OnClick(id);
    }
};

} // namespace taryfon::testing
