/*
 * Ties the controls of the List page to the user slots and the list options in the settings image.
 * Loading fills the fields and picks a user to show; later choices, from the list box or the Id
 * up-down, also go through SelectUser, which sets the slot that adding and deleting act on. Text
 * changes keep typedName_ in step with the name field, so both actions can test the name without
 * reading the control. After either one the list box is rebuilt from the slots.
 */
#include "ui/options/options_list_page.h"

#include "core/format.h"
#include "reports/list_period.h"
#include "reports/rpmodem_import.h"
#include "res/resource.h"
#include "ui/options/options_fields.h"
#include "ui/options/options_pages.h"
#include "ui/options/texts.h"

#include <algorithm>
#include <array>

namespace taryfon {
namespace {

// In the order the save copies them, after the month start day.
constexpr std::array kListFlags{
    FlagField{IDC_LISTP_CUSTOM_MONTH_START, &SettingsBlock::customMonthStart},
    FlagField{IDC_LISTP_RECALC_ON_MONTH, &SettingsBlock::recalcOnMonthChange},
    FlagField{IDC_LISTP_RECALC_ON_USER, &SettingsBlock::recalcOnUserChange},
    FlagField{IDC_LISTP_EDIT_ALL_DATA, &SettingsBlock::editAllConnectionData},
    FlagField{IDC_LISTP_AUTO_DETECT_USER, &SettingsBlock::autoDetectUser},
    FlagField{IDC_LISTP_LIST_ALL_USERS, &SettingsBlock::listAllUsers},
    FlagField{IDC_LISTP_SHOW_GRID, &SettingsBlock::showGrid},
};

constexpr int kUserCount = static_cast<int>(kUserSlotCount);

} // namespace

void ListPage::LoadControls() {
    controls().setSpinnerRange(IDC_LISTP_MONTH_START_DAY_SPIN, 1, kLastMonthStartDay);
    controls().setText(IDC_LISTP_MONTH_START_DAY, FormatUnsigned(image().monthStartDay));
    LoadFlags(controls(), image(), kListFlags);
    // Must follow LoadFlags, because it reads the check box that call has just set.
    EnableMonthStartDay();

    controls().limitText(IDC_LISTP_USER_NAME, kUserNameChars);
    controls().setText(IDC_LISTP_USER_NAME, FieldText(image().user(1).name));
    const int current = context().currentUserNumber;
    // A number of 0 (nobody recognised) or one outside the slots falls back to user 1.
    const int shown = current >= 1 && current <= kUserCount ? current : 1;
    SelectUser(shown);
    controls().setSpinnerRange(IDC_LISTP_USER_ID_SPIN, 1, kUserCount);
    // SelectUser does not move the up-down, so it is put on the same user here; otherwise the
    // first step would start from another number.
    controls().setSpinnerPosition(IDC_LISTP_USER_ID_SPIN, shown);
    FillUserList();
}

void ListPage::SelectUser(int number) {
    if (number < 1 || number > kUserCount)
        return;
    editedUser_ = number;
    // Numbers count from 1 and are shown as letters: 3 gives 'A' + 2, which is "C".
    controls().setText(IDC_LISTP_USER_ID, std::string(1, static_cast<char>('A' + number - 1)));
    // Setting the edit raises a text change, which brings typedName_ to this name as well.
    controls().setText(IDC_LISTP_USER_NAME, FieldText(image().user(number).name));
}

void ListPage::FillUserList() {
    controls().clearLines(IDC_LISTP_USERS);
    // Free slots are skipped, so a line's index does not give its user number; OnSelectionChanged
    // reads the letter in the line instead.
    for (int number = 1; number <= kUserCount; ++number)
        if (!image().user(number).isFree())
            controls().addLine(IDC_LISTP_USERS,
                               UserFilterText(image(), static_cast<uint32_t>(number)));
}

void ListPage::OnClick(int id) {
    switch (id) {
    case IDC_LISTP_ADD_USER:
        AddUser();
        break;
    case IDC_LISTP_DELETE_USER:
        DeleteUser();
        break;
    case IDC_LISTP_CUSTOM_MONTH_START:
        EnableMonthStartDay();
        break;
    default:
        break;
    }
}

void ListPage::OnTextChanged(int id) {
    if (id == IDC_LISTP_MONTH_START_DAY)
        LimitMonthStartDay();
    if (id == IDC_LISTP_USER_NAME)
        typedName_ = controls().text(IDC_LISTP_USER_NAME).substr(0, kUserNameChars);
}

// A line reads "[C] name": its second character is the user's Id letter. The up-down keeps
// its own position.
void ListPage::OnSelectionChanged(int id) {
    if (id != IDC_LISTP_USERS)
        return;
    const int selected = controls().selectedLine(IDC_LISTP_USERS);
    const std::vector<std::string> lines = controls().lines(IDC_LISTP_USERS);
    if (selected < 0 || selected >= static_cast<int>(lines.size()))
        return;
    const std::string& line = lines[static_cast<size_t>(selected)];
    // The same reading of an Id letter as the import's.
    if (line.size() >= 2)
        SelectUser(static_cast<int>(RpModemUser(line[1])));
}

// The Id up-down does not write its edit, which shows a letter: the page takes the step.
bool ListPage::OnSpinnerStep(int id, int position, int delta) {
    if (id != IDC_LISTP_USER_ID_SPIN)
        return false;
    // The ends do not wrap: at user 10 a step of 1 gives 11, which is clamped back to 10.
    const int next = std::clamp(position + delta, 1, kUserCount);
    controls().setSpinnerPosition(IDC_LISTP_USER_ID_SPIN, next);
    SelectUser(next);
    return true;
}

void ListPage::Store(SettingsBlock& target) {
    target.monthStartDay = ReadNumberField(controls(), IDC_LISTP_MONTH_START_DAY);
    StoreFlags(controls(), target, kListFlags);
}

bool ListPage::NameIsTaken() const {
    const auto& slots = context().image.userSlots;
    // The edited slot is compared too, so adding the name it already holds is refused like any
    // other duplicate.
    return std::any_of(slots.begin(), slots.end(), [this](const UserSlot& slot) {
        return TextEquals(typedName_, FieldText(slot.name));
    });
}

bool ListPage::IsLoggedOnUser(std::string_view name) const {
    // Without a logon name nobody counts as logged on, and DeleteUser refuses nothing.
    return context().logonName && TextEquals(*context().logonName, name);
}

void ListPage::AddUser() {
    if (NameIsTaken()) {
        context().messages.Info(0, NameTakenMessage());
        return;
    }
    // With all ten slots taken an empty name is taken by none; storing it would free the slot.
    if (typedName_.empty()) {
        context().messages.Info(0, NoNameMessage());
        return;
    }
    // The selected slot takes the name whether it was free or not; in a used slot it replaces the
    // old name.
    SetFieldText(image().user(editedUser_).name, typedName_);
    FillUserList();
}

// Neither the name typed nor the name the slot holds may be the logon name: the field may
// have been edited since the slot was selected.
void ListPage::DeleteUser() {
    if (IsLoggedOnUser(typedName_) || IsLoggedOnUser(FieldText(image().user(editedUser_).name))) {
        context().messages.Info(0, LoggedOnUserMessage());
        return;
    }
    // The qualifier is needed: inside the class the plain name finds this member, not the function
    // that works on the image.
    taryfon::DeleteUser(image(), editedUser_);
    // The text change raised here empties typedName_, while editedUser_ stays, so a name added
    // next goes into the same slot.
    controls().setText(IDC_LISTP_USER_NAME, "");
    FillUserList();
}

void ListPage::EnableMonthStartDay() {
    const bool custom = controls().checked(IDC_LISTP_CUSTOM_MONTH_START);
    controls().enable(IDC_LISTP_MONTH_START_DAY, custom);
    controls().enable(IDC_LISTP_MONTH_START_DAY_SPIN, custom);
}

void ListPage::LimitMonthStartDay() {
    // A typed 31 becomes 28; the change raised by setText then finds 28 and goes no further.
    if (ReadNumberField(controls(), IDC_LISTP_MONTH_START_DAY) > kLastMonthStartDay)
        controls().setText(IDC_LISTP_MONTH_START_DAY, FormatUnsigned(kLastMonthStartDay));
}

std::unique_ptr<OptionsPage> MakeListPage(const OptionsPageContext& context) {
    return std::make_unique<ListPage>(context);
}

} // namespace taryfon
