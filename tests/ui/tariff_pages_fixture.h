#pragma once
// One options page over in-memory controls, with the clicks and typing of a user.

#include "support/fakes.h"
#include "support/memory_controls.h"
#include "ui/options_page.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon::testing {

class PageFixture {
public:
    using Maker = std::function<std::unique_ptr<OptionsPage>(const OptionsPageContext&)>;

    MemoryControls controls;
    SettingsBlock image;
    RecordingMessageBoxes messages;
    ScriptedFileDialogs fileDialogs;
    RecordingSound sound;
    std::unique_ptr<OptionsPage> page;

    // Creates the page over `image` and loads it, as WM_INITDIALOG does.
    void Open(const Maker& make) {
        page = make({controls, image, messages, fileDialogs, sound, 0});
        controls.onTextChanged = [this](int id) { page->OnTextChanged(id); };
        page->Load();
    }

    // A check box: its state flips, then the page hears of the click.
    void ClickBox(int id) {
        controls.setChecked(id, !controls.checked(id));
        page->OnClick(id);
    }
    // A radio button of `group`: it is selected and the others cleared, then the click.
    void ClickRadio(int id, std::initializer_list<int> group) {
        for (int member : group)
            controls.setChecked(member, member == id);
        page->OnClick(id);
    }
    // The user empties the field and types `keys`.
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

    SettingsBlock stored() {
        SettingsBlock out = image;
        page->Store(out);
        return out;
    }
};

} // namespace taryfon::testing
