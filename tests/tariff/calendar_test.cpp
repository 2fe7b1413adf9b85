#include "tariff/calendar.h"

#include "core/cp1250.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

constexpr PackedDate D(int day, int month, int year) {
    return MakePackedDate(year, month, day);
}

TEST(Calendar, NextDayAcrossMonthsYearsAndLeapDays) {
    struct Case {
        PackedDate date, next;
    };
    for (const Case& c :
         {Case{D(28, 2, 2003), D(1, 3, 2003)}, Case{D(28, 2, 2004), D(29, 2, 2004)},
          Case{D(29, 2, 2004), D(1, 3, 2004)}, Case{D(31, 12, 2005), D(1, 1, 2006)},
          Case{D(30, 4, 2004), D(1, 5, 2004)}, Case{D(28, 2, 1900), D(1, 3, 1900)},
          Case{D(28, 2, 2000), D(29, 2, 2000)}, Case{D(15, 6, 2004), D(16, 6, 2004)}})
        EXPECT_EQ(NextDay(c.date), c.next) << std::hex << c.date;
}

TEST(Calendar, WeekStartIsTheSundayOnOrBefore) {
    struct Case {
        PackedDate date, sunday;
    };
    for (const Case& c : {Case{D(29, 2, 2004), D(29, 2, 2004)}, Case{D(2, 3, 2004), D(29, 2, 2004)},
                          Case{D(1, 1, 2004), D(28, 12, 2003)}, Case{D(6, 3, 2004), D(29, 2, 2004)},
                          Case{D(3, 3, 2003), D(2, 3, 2003)}})
        EXPECT_EQ(WeekStart(c.date), c.sunday) << std::hex << c.date;
}

TEST(Calendar, DayOfWeekIsGregorian) {
    EXPECT_EQ(DayOfWeek(D(26, 9, 2003)), 5);
    EXPECT_EQ(DayOfWeek(D(1, 1, 2000)), 6);
    EXPECT_EQ(DayOfWeek(D(29, 2, 2004)), 0);
    EXPECT_EQ(DayOfWeek(D(22, 12, 2026)), 2);
    EXPECT_EQ(DayOfWeek(D(1, 3, 1900)), 4);
}

TEST(Calendar, DayClasses) {
    struct Case {
        PackedDate date;
        DayClass expected;
    };
    const Case cases[] = {
        {D(26, 12, 2007), DayClass::FreeDay},   // fixed holiday on a Wednesday
        {D(24, 4, 2000), DayClass::FreeDay},    // Easter Monday
        {D(3, 6, 2010), DayClass::FreeDay},     // Corpus Christi, last in the table
        {D(25, 4, 2011), DayClass::WorkingDay}, // Easter Monday after the table ends
        {D(11, 11, 2006), DayClass::FreeDay},   // holiday on a Saturday
        {D(3, 5, 2004), DayClass::FreeDay},
        {D(15, 8, 2005), DayClass::FreeDay},
        {D(2, 5, 2005), DayClass::WorkingDay}, // a Monday between the May holidays
        {D(5, 1, 2004), DayClass::WorkingDay},
        {D(12, 5, 2005), DayClass::WorkingDay}, // an ordinary Thursday
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDay(c.date, DayOfWeek(c.date)), c.expected) << std::hex << c.date;
    // The weekday passed in counts, not the date's own.
    EXPECT_EQ(ClassifyDay(D(5, 1, 2004), 0), DayClass::FreeDay);
    EXPECT_EQ(ClassifyDay(D(3, 1, 2004), 2), DayClass::WorkingDay);
}

TEST(Calendar, MonthRanges) {
    struct Case {
        int month, year;
        bool custom;
        int startDay;
        PackedDate from, to;
    };
    const Case cases[] = {
        {2, 2004, false, 10, D(1, 2, 2004), D(29, 2, 2004)},
        {2, 2003, false, 1, D(1, 2, 2003), D(28, 2, 2003)},
        {12, 2003, true, 10, D(10, 12, 2003), D(9, 1, 2004)},
        {4, 2004, true, 1, D(1, 4, 2004), D(30, 4, 2004)},
        {1, 2004, true, 28, D(28, 1, 2004), D(27, 2, 2004)},
    };
    for (const Case& c : cases) {
        const DateRange range = MonthRange(c.month, c.year, c.custom, c.startDay);
        EXPECT_EQ(range.from, c.from) << c.month << "." << c.year;
        EXPECT_EQ(range.to, c.to) << c.month << "." << c.year;
    }
}

TEST(Calendar, PolishNames) {
    std::string name = "unchanged";
    DayName(7, name);
    EXPECT_EQ(name, "unchanged");
    DayName(-1, name);
    EXPECT_EQ(name, "unchanged");
    DayName(1, name);
    EXPECT_EQ(Cp1250ToUtf8(name), "Poniedziałek");
    DayName(3, name);
    EXPECT_EQ(Cp1250ToUtf8(name), "Środa");
    EXPECT_EQ(Cp1250ToUtf8(MonthName(10)), "Październik");
    EXPECT_EQ(Cp1250ToUtf8(MonthName(12)), "Grudzień");
    EXPECT_EQ(MonthName(13), "");
}

} // namespace
} // namespace taryfon
