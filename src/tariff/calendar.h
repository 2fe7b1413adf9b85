#pragma once
// Day classes, holidays, day and month names, and the dates a month covers.

#include "core/dates.h"
#include "core/record.h"
#include "core/settings.h"

#include <string>

namespace taryfon {

enum class DayClass { WorkingDay, FreeDay };

PackedDate NextDay(PackedDate date);
// The Sunday on or before the date.
PackedDate WeekStart(PackedDate date);
// The weekday is the one stored in the record, not recomputed.
DayClass ClassifyDay(PackedDate date, int weekday);
bool IsMovingHoliday(PackedDate date);

// Both names are CP1250 texts. DayName leaves `out` unchanged for a number outside 0..6.
void DayName(int weekday, std::string& out);
std::string MonthName(int month);

struct DateRange {
    PackedDate from = 0;
    PackedDate to = 0;
};

DateRange MonthRange(int month, int year, bool customMonthStart, int monthStartDay);

// Easter Monday and Corpus Christi of 2000..2010, in date order.
constexpr PackedDate kMovingHolidays[] = {
    MakePackedDate(2000, 4, 24), MakePackedDate(2000, 6, 22), MakePackedDate(2001, 4, 16),
    MakePackedDate(2001, 6, 14), MakePackedDate(2002, 4, 1),  MakePackedDate(2002, 5, 30),
    MakePackedDate(2003, 4, 21), MakePackedDate(2003, 6, 19), MakePackedDate(2004, 4, 12),
    MakePackedDate(2004, 6, 10), MakePackedDate(2005, 3, 28), MakePackedDate(2005, 5, 26),
    MakePackedDate(2006, 4, 17), MakePackedDate(2006, 6, 15), MakePackedDate(2007, 4, 9),
    MakePackedDate(2007, 6, 7),  MakePackedDate(2008, 3, 24), MakePackedDate(2008, 5, 22),
    MakePackedDate(2009, 4, 13), MakePackedDate(2009, 6, 11), MakePackedDate(2010, 4, 5),
    MakePackedDate(2010, 6, 3),
};

} // namespace taryfon
