/*
 * Turns the month and user selectors into picker dates, a user filter and their texts. The year on
 * show is kept only in the "Od dnia:" picker, so a step into another year moves that picker first
 * and SetMonthPeriod then takes the year from it. The spinner handlers do not rebuild the list;
 * they tell the caller whether to. A month change leaves the ListPeriod dates as they were until
 * ReadPeriod copies them from the pickers.
 */
#include "ui/main/period_selection.h"

#include "platform/controls.h"
#include "res/resource.h"
#include "tariff/calendar.h"

namespace taryfon {
namespace {

// The picker's present value is the starting point, so that its time of day survives and only the
// date part is replaced.
void SetPickerDate(Controls& controls, int id, PackedDate date) {
    SystemTime time = controls.dateTime(id);
    UnpackDate(time, date);
    controls.setDateTime(id, time);
}

PackedDate PickerDate(Controls& controls, int id) {
    return PackDate(controls.dateTime(id));
}

// The "Od dnia:" picker to day 1 of its month, `years` years away.
void MoveFromPickerByYears(Controls& controls, int years) {
    // Day 1 exists in every month: 29.02.2004 moved by -1 with its day kept would be 29.02.2003,
    // which is no date.
    const SystemTime from = controls.dateTime(IDC_MAIN_FROM_DATE);
    SetPickerDate(controls, IDC_MAIN_FROM_DATE, MakePackedDate(from.year + years, from.month, 1));
}

void SelectMonth(Controls& controls, const SettingsBlock& settings, int month) {
    controls.setText(IDC_MAIN_MONTH_TEXT, MonthName(month));
    SetMonthPeriod(controls, settings, month);
}

} // namespace

std::string UserSelectorText(const SettingsBlock& settings, uint32_t user) {
    return user == 0 ? "     " + UserFilterText(settings, user) : UserFilterText(settings, user);
}

void SetMonthPeriod(Controls& controls, const SettingsBlock& settings, int month) {
    // Read before the pickers are written, since the first write below replaces the date that
    // holds the year.
    const int year = controls.dateTime(IDC_MAIN_FROM_DATE).year;
    const int startDay = MonthStartDay(settings.customMonthStart, settings.monthStartDay);
    const DateRange range = MonthRange(month, year, startDay != 1, startDay);
    SetPickerDate(controls, IDC_MAIN_FROM_DATE, range.from);
    SetPickerDate(controls, IDC_MAIN_TO_DATE, range.to);
}

int InitPeriod(Controls& controls, const SettingsBlock& settings, const SystemTime& today,
               ListPeriod& period) {
    controls.setDateTime(IDC_MAIN_FROM_DATE, today);
    controls.setDateTime(IDC_MAIN_TO_DATE, today);
    const AccountingMonth shown = AccountingMonthOf(settings, today);
    // SetMonthPeriod takes its year from the picker. With today in January 2005 and December 2004
    // as the accounting month, it would otherwise select December 2005.
    if (shown.year != today.year)
        SetPickerDate(controls, IDC_MAIN_FROM_DATE, MakePackedDate(shown.year, shown.month, 1));
    SetMonthPeriod(controls, settings, shown.month);
    ReadPeriod(controls, period);
    return shown.month;
}

void ShowMonth(Controls& controls, int month) {
    controls.setText(IDC_MAIN_MONTH_TEXT, MonthName(month));
    controls.setSpinnerRange(IDC_MAIN_MONTH_SPIN, 0, 13);
    controls.setSpinnerPosition(IDC_MAIN_MONTH_SPIN, month);
}

void InitUserSelection(Controls& controls, const SettingsBlock& settings,
                       uint32_t currentUserNumber, ListPeriod& period) {
    // Filter 0 stands for all users. Only the value 1 of the setting selects it; any other value
    // starts on the current user.
    period.listUserFilter = settings.listAllUsers == 1 ? 0 : currentUserNumber;
    controls.setText(IDC_MAIN_USER_TEXT, UserSelectorText(settings, period.listUserFilter));
    controls.setSpinnerRange(IDC_MAIN_USER_SPIN, 0, 10);
    controls.setSpinnerPosition(IDC_MAIN_USER_SPIN, static_cast<int>(currentUserNumber));
}

void ReadPeriod(Controls& controls, ListPeriod& period) {
    period.periodFrom = PickerDate(controls, IDC_MAIN_FROM_DATE);
    period.periodTo = PickerDate(controls, IDC_MAIN_TO_DATE);
}

// January 2004 stepped down arrives as position 0: the picker goes to 01.01.2003, the month
// becomes 12, and December 2003 is selected. December 2004 stepped up arrives as 13 and gives
// January 2005 in the same way. Positions outside 0..13 change nothing and ask for no rebuild.
bool OnMonthSpinner(Controls& controls, const SettingsBlock& settings, int position) {
    if (position < 0 || position > 13)
        return false;
    int month = position;
    if (position == 0) {
        MoveFromPickerByYears(controls, -1);
        month = 12;
    } else if (position == 13) {
        MoveFromPickerByYears(controls, 1);
        month = 1;
    }
    // The spinner goes back among the real months, so that the next step counts on from December
    // or January and not from 0 or 13.
    if (month != position)
        controls.setSpinnerPosition(IDC_MAIN_MONTH_SPIN, month);
    SelectMonth(controls, settings, month);
    return settings.recalcOnMonthChange == 1;
}

bool OnUserSpinner(Controls& controls, const SettingsBlock& settings, int position,
                   ListPeriod& period) {
    // Checked before the cast below, which would turn a negative position into a huge user number.
    if (position < 0 || position > static_cast<int>(kUserSlotCount))
        return false;
    period.listUserFilter = static_cast<uint32_t>(position);
    controls.setText(IDC_MAIN_USER_TEXT, UserSelectorText(settings, period.listUserFilter));
    return settings.recalcOnUserChange == 1;
}

} // namespace taryfon
