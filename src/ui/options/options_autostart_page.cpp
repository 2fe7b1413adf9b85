/*
 * Shows one program entry at a time in a shared set of fields, with radio buttons to pick which.
 * Titles and paths reach the current entry through OnTextChanged as they change, while the flags
 * are read from the check boxes on a click and again before another entry is shown. currentEntry_,
 * counted from 1, decides where all these writes land, so it may change only between storing the
 * old entry and loading the new one.
 */
#include "ui/options/options_autostart_page.h"

#include "core/cp1250.h"
#include "res/resource.h"
#include "ui/options/options_pages.h"
#include "ui/options/texts.h"

#include <filesystem>
#include <optional>

namespace taryfon {
namespace {

constexpr int kEntryCount = static_cast<int>(kAutoStartCount);
constexpr int kFlagIds[] = {IDC_AUTO_DONT_RUN, IDC_AUTO_RUN_AT_START, IDC_AUTO_RUN_AFTER_CONNECT};

// Relies on consecutive radio button ids: entry 3 is IDC_AUTO_ENTRY_1 + 2. IsRadio and OnClick
// count on the same run.
int RadioOf(int entry) {
    return IDC_AUTO_ENTRY_1 + entry - 1;
}

bool IsRadio(int id) {
    return id >= IDC_AUTO_ENTRY_1 && id < IDC_AUTO_ENTRY_1 + kEntryCount;
}

} // namespace

void AutoStartPage::LoadControls() {
    copy_ = image().autoStartEntries;
    for (int number = 1; number <= kEntryCount; ++number) {
        // An entry without a title leaves the button the caption it already has.
        const std::string_view title = FieldText(copy_[static_cast<size_t>(number - 1)].title);
        if (!title.empty())
            controls().setText(RadioOf(number), title);
    }
    currentEntry_ = 1;
    LoadEntry();
    controls().limitText(IDC_AUTO_TITLE, kAutoStartTitleChars);
    controls().limitText(IDC_AUTO_PATH, kAutoStartPathChars);
}

void AutoStartPage::LoadEntry() {
    for (int number = 1; number <= kEntryCount; ++number)
        controls().setChecked(RadioOf(number), number == currentEntry_);
    // Each text raises its change rule, which stores it back into this entry.
    const AutoStartEntry shown = entry();
    // Filled from a copy, so storing the path back into the entry cannot alter the values still to
    // be shown.
    controls().setText(IDC_AUTO_PATH, FieldText(shown.path));
    controls().setText(IDC_AUTO_TITLE, FieldText(shown.title));
    controls().setChecked(IDC_AUTO_DONT_RUN, shown.dontRun == 1);
    controls().setChecked(IDC_AUTO_RUN_AT_START, shown.runAtProgramStart == 1);
    controls().setChecked(IDC_AUTO_RUN_AFTER_CONNECT, shown.runAfterConnect == 1);
}

void AutoStartPage::StoreEntryFlags() {
    entry().dontRun = controls().checked(IDC_AUTO_DONT_RUN) ? 1 : 0;
    entry().runAtProgramStart = controls().checked(IDC_AUTO_RUN_AT_START) ? 1 : 0;
    entry().runAfterConnect = controls().checked(IDC_AUTO_RUN_AFTER_CONNECT) ? 1 : 0;
}

// A name the settings file cannot hold, or one too long for the entry, would no longer name
// the chosen file: it is refused and the entry keeps its path.
void AutoStartPage::ChooseProgramFile() {
    const std::optional<std::filesystem::path> chosen = context().fileDialogs.OpenFile(
        context().owner, "-= Wybierz plik =-", "exe Files|*.exe|All Files|*.*",
        std::filesystem::path(Cp1250ToUtf16(FieldText(entry().path))));
    if (!chosen)
        return;
    const std::optional<std::string> name = context().fileDialogs.SettingsName(*chosen);
    if (!name || name->size() > static_cast<size_t>(kAutoStartPathChars)) {
        context().messages.Info(context().owner, UnstorablePathMessage());
        return;
    }
    SetFieldText(entry().path, *name);
}

void AutoStartPage::OnClick(int id) {
    if (id == IDC_AUTO_CHOOSE) {
        ChooseProgramFile();
        // Also runs after a cancelled or refused choice and then shows the unchanged path.
        controls().setText(IDC_AUTO_PATH, FieldText(entry().path));
    } else if (id == IDC_AUTO_DONT_RUN || id == IDC_AUTO_RUN_AT_START ||
               id == IDC_AUTO_RUN_AFTER_CONNECT) {
        // The boxes must be settled first, because StoreEntryFlags reads them back.
        ChooseOnly(id);
        StoreEntryFlags();
    } else if (IsRadio(id)) {
        SwitchToEntry(id - IDC_AUTO_ENTRY_1 + 1);
    }
}

void AutoStartPage::OnTextChanged(int id) {
    if (id == IDC_AUTO_PATH) {
        SetFieldText(entry().path, controls().text(IDC_AUTO_PATH));
    } else if (id == IDC_AUTO_TITLE) {
        // Cut here as well, because LoadControls fills the title before it limits the field.
        const std::string title = controls().text(IDC_AUTO_TITLE).substr(0, kAutoStartTitleChars);
        SetFieldText(entry().title, title);
        controls().setText(RadioOf(currentEntry_), title);
    }
}

void AutoStartPage::Store(SettingsBlock& target) {
    // The controls need no reading here, as each change has already been stored in copy_.
    target.autoStartEntries = copy_;
}

// The three boxes act as one choice: the clicked one on (even when it was on), the others off.
void AutoStartPage::ChooseOnly(int flagId) {
    for (const int id : kFlagIds)
        controls().setChecked(id, id == flagId);
}

void AutoStartPage::SwitchToEntry(int number) {
    // Must come before currentEntry_ moves, or the old entry's boxes would be stored into the new
    // entry.
    StoreEntryFlags();
    currentEntry_ = number;
    LoadEntry();
}

std::unique_ptr<OptionsPage> MakeAutoStartPage(const OptionsPageContext& context) {
    return std::make_unique<AutoStartPage>(context);
}

} // namespace taryfon
