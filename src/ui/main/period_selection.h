#pragma once
// The period and user below the main window's list: the two date pickers "Od dnia:" and
// "Do dnia:", the month selector that sets both to an accounting month and steps across
// years, and the user selector. The month and user spinners do not write into their edits;
// the program writes the month name and the user text itself.

#include "core/record.h"
#include "core/settings.h"
#include "reports/list_period.h"
#include "tariff/calendar.h"

#include <string>

namespace taryfon {

class Controls;

// "     wszyscy" for 0, else "[B] name" with the name from user slot n (CP1250).
std::string UserSelectorText(const SettingsBlock& settings, uint32_t user);

// Both pickers to the accounting month `month` (1..12) of the year the "Od dnia:" picker
// holds. Only the pickers' dates change; their times of day stay.
void SetMonthPeriod(Controls& controls, const SettingsBlock& settings, int month);

// While the main window opens: both pickers to today, then to the accounting month that
// contains today, read back into the period. Returns that month.
int InitPeriod(Controls& controls, const SettingsBlock& settings, const SystemTime& today,
               ListPeriod& period);

// The month's name in its text and the spinner on it, range 0..13.
void ShowMonth(Controls& controls, int month);

// The filter starts on the user the start-up found (all users with `listAllUsers`); the
// user spinner stands on that user either way.
void InitUserSelection(Controls& controls, const SettingsBlock& settings,
                       uint32_t currentUserNumber, ListPeriod& period);

// Reads both pickers into the period, as every list rebuild does first.
void ReadPeriod(Controls& controls, ListPeriod& period);

// The final position of the month spinner; 0 and 13 step into the previous or next year.
// Returns true when the list is to be rebuilt now (`recalcOnMonthChange`).
bool OnMonthSpinner(Controls& controls, const SettingsBlock& settings, int position);

// The final position of the user spinner. Returns true when the list is to be rebuilt now
// (`recalcOnUserChange`).
bool OnUserSpinner(Controls& controls, const SettingsBlock& settings, int position,
                   ListPeriod& period);

} // namespace taryfon
