#pragma once
// Gregorian facts about packed dates that the storage layer needs as well as the calendar.

#include "core/record.h"

#include <optional>

namespace taryfon {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 = Sunday .. 6 = Saturday.
int DayOfWeek(PackedDate date);
// The packed date of a real calendar date (year 1 and later), or nothing.
std::optional<PackedDate> ValidDate(int year, int month, int day);

} // namespace taryfon
