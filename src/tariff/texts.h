#pragma once
// The Polish texts of the calendar, each written once, in UTF-8, here; they are handed out
// as CP1250 bytes.

#include <string>

namespace taryfon {

// The name of a day of the week, 0 Sunday .. 6 Saturday; an empty text for any other number.
const std::string& WeekdayName(int weekday);
// The name of a month, 1 January .. 12 December; an empty text for any other number.
const std::string& MonthNameText(int month);

} // namespace taryfon
