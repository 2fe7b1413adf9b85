#pragma once
// One options page over in-memory controls, wired as the page dialog wires it: an edit's
// change notification goes to the page's text-change rule.

#include "support/fakes.h"
#include "support/memory_controls.h"
#include "ui/options/options_pages.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // A radio button of `group`: it is selected and the others cleared, then the click.
    void ClickRadio(int id, std::initializer_list<int> group) {
        for (int member : group)
            controls.setChecked(member, member == id);
        page->OnClick(id);
    }
    // The user empties the field and types `keys`, each as a key press.
    void Retype(int id, std::string_view keys) {
        controls.setText(id, "");
        controls.typeText(id, keys);
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& message : messages.shown)
            texts.push_back(message.text);
        return texts;
    }
    // The ids of `ids` that are enabled.
    std::vector<int> enabledAmong(std::initializer_list<int> ids) {
        std::vector<int> enabled;
        for (int id : ids)
            if (controls.enabled(id))
                enabled.push_back(id);
        return enabled;
    }
    // The image as the save leaves it: the page's part stored over the image it loaded from.
    SettingsBlock stored() {
        SettingsBlock out = image;
        page->Store(out);
        return out;
    }
};

} // namespace taryfon::testing
