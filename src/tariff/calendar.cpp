/*
 * Steps through packed dates and sorts days into free and working ones, and gives names and month
 * limits. ClassifyDay combines the weekday it is handed with the fixed holidays here and the
 * moving ones from the header's table. No state is kept between calls.
 */
#include "tariff/calendar.h"

#include "tariff/texts.h"

#include <algorithm>

namespace taryfon {
namespace {

struct DayMonth {
    int day;
    int month;
};

// Day first, then month: {3, 5} is 3 May.
constexpr DayMonth kFixedHolidays[] = {{1, 1},  {1, 5},   {3, 5},   {15, 8},
                                       {1, 11}, {11, 11}, {25, 12}, {26, 12}};

} // namespace

PackedDate NextDay(PackedDate date) {
    const int year = PackedYear(date), month = PackedMonth(date), day = PackedDay(date);
    if (month == 12 && day == 31)
        return MakePackedDate(year + 1, 1, 1);
    if (day + 1 <= DaysInMonth(year, month))
        return MakePackedDate(year, month, day + 1);
    return MakePackedDate(year, month + 1, 1);
}

PackedDate WeekStart(PackedDate date) {
    const int weekday = DayOfWeek(date);
    const int year = PackedYear(date), month = PackedMonth(date), day = PackedDay(date);
    if (weekday == 0)
        return date;
    if (day - weekday >= 1)
        return MakePackedDate(year, month, day - weekday);
    const int prevYear = month == 1 ? year - 1 : year;
    const int prevMonth = month == 1 ? 12 : month - 1;
    // The week began in the previous month: Wednesday 2 March 2005 gives 28 + 2 - 3, Sunday 27
    // February.
    return MakePackedDate(prevYear, prevMonth, DaysInMonth(prevYear, prevMonth) + day - weekday);
}

bool IsMovingHoliday(PackedDate date) {
    // The search needs kMovingHolidays in ascending order, so a new date must go in at its place.
    return std::binary_search(std::begin(kMovingHolidays), std::end(kMovingHolidays), date);
}

DayClass ClassifyDay(PackedDate date, int weekday) {
    if (weekday == 0 || weekday == 6)
        return DayClass::FreeDay;
    for (const DayMonth& holiday : kFixedHolidays)
        if (holiday.day == PackedDay(date) && holiday.month == PackedMonth(date))
            return DayClass::FreeDay;
    return IsMovingHoliday(date) ? DayClass::FreeDay : DayClass::WorkingDay;
}

void DayName(int weekday, std::string& out) {
    if (weekday >= 0 && weekday <= 6)
        out = WeekdayName(weekday);
}

std::string MonthName(int month) {
    return MonthNameText(month);
}

DateRange MonthRange(int month, int year, bool customMonthStart, int monthStartDay) {
    if (!customMonthStart || monthStartDay <= 1)
        return {MakePackedDate(year, month, 1),
                MakePackedDate(year, month, DaysInMonth(year, month))};
    const int nextYear = month == 12 ? year + 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    // With a start day of 10, June runs from 10 June to 9 July, and December ends in January of
    // the next year.
    return {MakePackedDate(year, month, monthStartDay),
            MakePackedDate(nextYear, nextMonth, monthStartDay - 1)};
}

} // namespace taryfon
