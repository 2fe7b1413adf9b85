/*
 * Converts packed dates to a running day count to find weekdays, and checks year, month and day
 * against the Gregorian leap rule before packing them.
 */
#include "core/dates.h"

namespace taryfon {
namespace {

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
long DayNumber(long year, long month, long day) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last in the counted year.
    if (month <= 2) {
        --year;
        month += 12;
    }
    // The term with 153 gives the days before the month: 0 for March, 31 for April, 61 for May.
    return 365L * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day;
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

int DayOfWeek(PackedDate date) {
    // 2 January 2000 was a Sunday.
    const long offset =
        DayNumber(PackedYear(date), PackedMonth(date), PackedDay(date)) - DayNumber(2000, 1, 2);
    // The remainder is negative for earlier dates: 1 January 2000 has offset -1 and gives 6,
    // Saturday.
    return static_cast<int>(((offset % 7) + 7) % 7);
}

std::optional<PackedDate> ValidDate(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return MakePackedDate(year, month, day);
}

} // namespace taryfon
