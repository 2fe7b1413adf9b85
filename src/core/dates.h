#pragma once
// Gregorian facts about packed dates that the storage layer needs as well as the calendar.

#include "core/record.h"

namespace taryfon {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 = Sunday .. 6 = Saturday.
int DayOfWeek(PackedDate date);

} // namespace taryfon
