/*
 * Pins the calendar rules: which years are leap years, how long each month is, and that ValidDate
 * gives a packed date for a real day and nullopt for any other.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

TEST(Dates, MonthLengthsAndLeapYears) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 divides by 400
    // and is a leap year.
    for (int year : {2003, 2004, 1900, 2000, 2100, 1996}) {
        const bool leap = year == 2004 || year == 2000 || year == 1996;
        EXPECT_EQ(IsLeapYear(year), leap) << year;
        for (int month = 1; month <= 12; ++month) {
            const int expected = month == 2 && leap ? 29 : common[month - 1];
            EXPECT_EQ(DaysInMonth(year, month), expected) << month << "." << year;
        }
    }
}

TEST(Dates, AValidDateEndsOnTheLastDayOfItsMonth) {
    EXPECT_EQ(ValidDate(2004, 2, 29), MakePackedDate(2004, 2, 29));
    EXPECT_EQ(ValidDate(2003, 2, 29), std::nullopt);
    EXPECT_EQ(ValidDate(1900, 2, 29), std::nullopt);
    EXPECT_EQ(ValidDate(2000, 2, 29), MakePackedDate(2000, 2, 29));
    EXPECT_EQ(ValidDate(2004, 4, 31), std::nullopt);
    EXPECT_EQ(ValidDate(2004, 12, 31), MakePackedDate(2004, 12, 31));
    EXPECT_EQ(ValidDate(2004, 13, 1), std::nullopt);
    EXPECT_EQ(ValidDate(2004, 1, 0), std::nullopt);
}

} // namespace
} // namespace taryfon
