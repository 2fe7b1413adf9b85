#pragma once
// The AutoStart page of the options window: the six programs the launcher opens when the
// program starts or a connection is made. The page edits a working copy of the six entries
// taken when it loads; only `Store` copies it back, whole.

#include "ui/options/options_page.h"

#include <array>
#include <string>

namespace taryfon {

constexpr int kAutoStartTitleChars = 12;
constexpr int kAutoStartPathChars = static_cast<int>(kPathBytes) - 1;

class AutoStartPage : public OptionsPage {
public:
    explicit AutoStartPage(const OptionsPageContext& context) : OptionsPage(context) {}

    void OnClick(int id) override;
    void OnTextChanged(int id) override;
    void Store(SettingsBlock& target) override;

    // Entry `currentEntry` into the controls: its radio button, path, title and flags.
    void LoadEntry();
    // The three check boxes into the current entry's flags.
    void StoreEntryFlags();
    // The open-file dialog over the current entry's path; a file it confirms becomes the path.
    void ChooseProgramFile();

    const std::array<AutoStartEntry, kAutoStartCount>& autoStartCopy() const { return copy_; }
    int currentEntry() const { return currentEntry_; }

protected:
    void LoadControls() override;

private:
    AutoStartEntry& entry() { return copy_[static_cast<size_t>(currentEntry_ - 1)]; }
    void ChooseOnly(int flagId);
    void SwitchToEntry(int number);

    std::array<AutoStartEntry, kAutoStartCount> copy_{};
    int currentEntry_ = 1;
};

} // namespace taryfon
