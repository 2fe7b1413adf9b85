/*
 * Checks the calendar functions against dates worked out beforehand: stepping a day, finding a
 * week's Sunday, numbering weekdays, telling free days from working ones, cutting out a month's
 * range and naming days and months. The cases mostly stand in tables that a loop runs through, and
 * a failing date is printed in hexadecimal, in its packed form. NextDay and DayOfWeek have tests
 * of their own and also serve as tools in later ones, so a fault in either shows in several
 * places. The tests share no state and may run in any order.
 */
#include "tariff/calendar.h"

#include "core/cp1250.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

// Takes the day first, as dates are written in Polish, and reorders it for MakePackedDate. All
// three are plain ints, so a swapped pair still compiles: D(3, 5, 2004) is 3 May.
constexpr PackedDate D(int day, int month, int year) {
    return MakePackedDate(year, month, day);
}

TEST(Calendar, NextDayAcrossMonthsYearsAndLeapDays) {
    struct Case {
        PackedDate date, next;
    };
    // The ends of February cover the whole leap rule: 2004 divides by 4 and has a 29th, 1900
    // divides by 100 and has none, 2000 divides by 400 and has one again.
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
    // A Sunday is its own week start. 6 March 2004, a Saturday, is the longest way back, six days
    // over the leap day, and 1 January 2004, a Thursday, goes back into the previous year.
    for (const Case& c : {Case{D(29, 2, 2004), D(29, 2, 2004)}, Case{D(2, 3, 2004), D(29, 2, 2004)},
                          Case{D(1, 1, 2004), D(28, 12, 2003)}, Case{D(6, 3, 2004), D(29, 2, 2004)},
                          Case{D(3, 3, 2003), D(2, 3, 2003)}})
        EXPECT_EQ(WeekStart(c.date), c.sunday) << std::hex << c.date;
}

TEST(Calendar, AWeekBeginsOnTheFirstWhenTheFirstIsASunday) {
    // 1 June 2003, 1 February 2004 and 1 January 2006 were Sundays.
    for (const PackedDate first : {D(1, 6, 2003), D(1, 2, 2004), D(1, 1, 2006)}) {
        // The 1st is a Sunday here, so the 7th is the Saturday of the same week and still leads
        // back to the 1st; the 8th begins the next week.
        for (int day = 1; day <= 7; ++day) {
            const PackedDate date = MakePackedDate(PackedYear(first), PackedMonth(first), day);
            EXPECT_EQ(WeekStart(date), first) << std::hex << date;
        }
        const PackedDate eighth = MakePackedDate(PackedYear(first), PackedMonth(first), 8);
        EXPECT_EQ(WeekStart(eighth), eighth);
    }
    // A month that begins on a Monday looks back to the last day of the one before.
    EXPECT_EQ(WeekStart(D(1, 3, 2004)), D(29, 2, 2004));
    // 1 March 2003 was a Saturday, so the way back is six days into a February of 28.
    EXPECT_EQ(WeekStart(D(1, 3, 2003)), D(23, 2, 2003));
}

// Weekdays count from 0 for Sunday to 6 for Saturday, the numbering ClassifyDay and DayName take
// too. 1 March 1900 depends on that year having no leap day.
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
    // The loop passes the date's own weekday with it, so these rows show the weekday rule and the
    // holiday tables working together.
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
    // 3 January 2004 was a Saturday, yet passed as a Tuesday it is a working day. A caller that
    // moves the date on must therefore move the weekday with it.
    EXPECT_EQ(ClassifyDay(D(3, 1, 2004), 2), DayClass::WorkingDay);
}

// Wednesday, the weekday every date below is classified with, so only the holiday tables
// make a date free.
constexpr int kWednesday = 3;

TEST(Calendar, TheFixedHolidaysOfEveryYear) {
    // Pairs of day and month, in that order.
    const int fixed[][2] = {{1, 1}, {1, 5}, {3, 5}, {15, 8}, {1, 11}, {11, 11}, {25, 12}, {26, 12}};
    // Mostly the days on either side of the holidays. 11.1 and 5.3 are 1.11 and 3.5 with day and
    // month exchanged, so a lookup that mixes the two up fails here.
    const int neighbours[][2] = {{31, 12}, {2, 1},   {30, 4}, {2, 5},   {4, 5},   {14, 8},
                                 {16, 8},  {31, 10}, {2, 11}, {10, 11}, {12, 11}, {24, 12},
                                 {27, 12}, {6, 1},   {1, 6},  {1, 4},   {11, 1},  {5, 3}};
    // The fixed holidays hold outside the years of the moving ones too, as 1999, 2011 and 2026
    // show. A year added here must have no moving holiday among the neighbours: 2002 would fail,
    // because its Easter Monday was 1 April.
    for (int year : {1999, 2003, 2004, 2008, 2011, 2026}) {
        for (const auto& [day, month] : fixed)
            EXPECT_EQ(ClassifyDay(D(day, month, year), kWednesday), DayClass::FreeDay)
                << day << "." << month << "." << year;
        for (const auto& [day, month] : neighbours)
            EXPECT_EQ(ClassifyDay(D(day, month, year), kWednesday), DayClass::WorkingDay)
                << day << "." << month << "." << year;
    }
}

TEST(Calendar, EasterMondayAndCorpusChristiOf2000To2010) {
    // Easter Sunday, then Easter Monday the day after and Corpus Christi 60 days after it:
    // 2000 23.04, 2001 15.04, 2002 31.03, 2003 20.04, 2004 11.04, 2005 27.03, 2006 16.04,
    // 2007 08.04, 2008 23.03, 2009 12.04, 2010 04.04.
    struct Year {
        PackedDate easterMonday, corpusChristi;
    };
    // For 2003, Easter Sunday on 20 April gives Easter Monday on 21 April and, 60 days after the
    // Sunday, Corpus Christi on 19 June.
    const Year years[] = {
        {D(24, 4, 2000), D(22, 6, 2000)}, {D(16, 4, 2001), D(14, 6, 2001)},
        {D(1, 4, 2002), D(30, 5, 2002)},  {D(21, 4, 2003), D(19, 6, 2003)},
        {D(12, 4, 2004), D(10, 6, 2004)}, {D(28, 3, 2005), D(26, 5, 2005)},
        {D(17, 4, 2006), D(15, 6, 2006)}, {D(9, 4, 2007), D(7, 6, 2007)},
        {D(24, 3, 2008), D(22, 5, 2008)}, {D(13, 4, 2009), D(11, 6, 2009)},
        {D(5, 4, 2010), D(3, 6, 2010)},
    };
    for (const Year& y : years) {
        // These two checks guard the table above as well: a mistyped date would hardly fall on a
        // Monday or a Thursday.
        EXPECT_EQ(DayOfWeek(y.easterMonday), 1) << std::hex << y.easterMonday;
        EXPECT_EQ(DayOfWeek(y.corpusChristi), 4) << std::hex << y.corpusChristi;
        for (PackedDate holiday : {y.easterMonday, y.corpusChristi}) {
            EXPECT_TRUE(IsMovingHoliday(holiday)) << std::hex << holiday;
            EXPECT_EQ(ClassifyDay(holiday, kWednesday), DayClass::FreeDay) << std::hex << holiday;
            // The day after must be a working day again, so a holiday that spread over two days
            // would fail.
            const PackedDate next = NextDay(holiday);
            EXPECT_EQ(ClassifyDay(next, kWednesday), DayClass::WorkingDay) << std::hex << next;
        }
    }
    // The day before each: Easter Sunday is free only as a Sunday, the Wednesday before
    // Corpus Christi is a working day.
    const PackedDate before[] = {D(20, 4, 2003), D(18, 6, 2003), D(27, 3, 2005),
                                 D(25, 5, 2005), D(23, 3, 2008), D(21, 5, 2008)};
    for (PackedDate date : before)
        EXPECT_EQ(ClassifyDay(date, kWednesday), DayClass::WorkingDay) << std::hex << date;
    // Outside 2000..2010 no moving date is known.
    const PackedDate unknown[] = {D(5, 4, 1999),  D(3, 6, 1999), D(25, 4, 2011),
                                  D(23, 6, 2011), D(9, 4, 2012), D(7, 6, 2012)};
    // These are the true Easter Mondays and Corpus Christi days of 1999, 2011 and 2012. They fall
    // on Mondays and Thursdays, so their own weekday does not make them free.
    for (PackedDate date : unknown) {
        EXPECT_FALSE(IsMovingHoliday(date)) << std::hex << date;
        EXPECT_EQ(ClassifyDay(date, DayOfWeek(date)), DayClass::WorkingDay) << std::hex << date;
    }
}

TEST(Calendar, EveryMonthHasItsTrueLength) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    struct Year {
        int year, february;
    };
    for (const Year& y : {Year{2003, 28}, Year{2004, 29}, Year{1900, 28}, Year{2000, 29},
                          Year{2100, 28}, Year{2005, 28}}) {
        for (int month = 1; month <= 12; ++month) {
            const int last = month == 2 ? y.february : common[month - 1];
            SCOPED_TRACE(::testing::Message() << month << "." << y.year);
            // With the custom flag off, the range is the calendar month and the start day, here 1,
            // has no effect.
            const DateRange range = MonthRange(month, y.year, false, 1);
            EXPECT_EQ(range.from, D(1, month, y.year));
            EXPECT_EQ(range.to, D(last, month, y.year));
            // This and the check after it pin the length from both sides: a month taken as too
            // short fails here, one taken as too long fails at the step into the next month.
            EXPECT_EQ(NextDay(D(last - 1, month, y.year)), D(last, month, y.year));
            const PackedDate following =
                month == 12 ? D(1, 1, y.year + 1) : D(1, month + 1, y.year);
            EXPECT_EQ(NextDay(D(last, month, y.year)), following);
        }
    }
}

TEST(Calendar, MonthRanges) {
    struct Case {
        int month, year;
        bool custom;
        int startDay;
        PackedDate from, to;
    };
    // A custom month runs from its start day to the day before that day in the next month: from 10
    // December 2003 to 9 January 2004. A start day of 1 gives the plain month, 1 to 30 April. The
    // first row has a start day of 10 but the flag off, and still begins on the 1st.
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
    // DayName writes into its argument and leaves it alone for a number outside 0 to 6. The bad
    // numbers must be tried first, while the starting text is still there to compare with.
    std::string name = "unchanged";
    DayName(7, name);
    EXPECT_EQ(name, "unchanged");
    DayName(-1, name);
    EXPECT_EQ(name, "unchanged");
    DayName(1, name);
    // The names are in code page 1250, so they are converted before being compared with the UTF-8
    // literals.
    EXPECT_EQ(Cp1250ToUtf8(name), "Poniedziałek");
    DayName(3, name);
    EXPECT_EQ(Cp1250ToUtf8(name), "Środa");
    EXPECT_EQ(Cp1250ToUtf8(MonthName(10)), "Październik");
    EXPECT_EQ(Cp1250ToUtf8(MonthName(12)), "Grudzień");
    // Unlike DayName, MonthName returns its text, and a number outside 1 to 12 gives an empty one.
    EXPECT_EQ(MonthName(13), "");
}

// Every name at its number, the first and last of each list included.
TEST(Calendar, EveryDayAndMonthHasItsName) {
    const char* const days[] = {"Niedziela", "Poniedziałek", "Wtorek", "Środa",
                                "Czwartek",  "Piątek",       "Sobota"};
    for (int weekday = 0; weekday < 7; ++weekday) {
        std::string name;
        DayName(weekday, name);
        EXPECT_EQ(Cp1250ToUtf8(name), days[weekday]) << weekday;
    }
    const char* const months[] = {"Styczeń",  "Luty",        "Marzec",   "Kwiecień",
                                  "Maj",      "Czerwiec",    "Lipiec",   "Sierpień",
                                  "Wrzesień", "Październik", "Listopad", "Grudzień"};
    // Months are numbered from 1 and the array from 0, while the weekdays above start at 0 in
    // both.
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(Cp1250ToUtf8(MonthName(month)), months[month - 1]) << month;
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(-1), "");
}

} // namespace
} // namespace taryfon
