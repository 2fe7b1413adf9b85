/*
 * Checks how the main window's month and user spinners, its two date pickers and the period used
 * by the list work together. Open() wires a spinner hook and runs the initialisation; after that a
 * test steps a spinner or sets a picker and compares the controls with the period. These two can
 * differ on purpose: a month step moves the pickers at once, but the period's dates follow only
 * when ReadPeriod runs, which the hook does when a handler asks for a rebuild. The user filter
 * takes the other path and changes with the step itself.
 */
#include "ui/main/period_selection.h"

#include "core/cp1250.h"
#include "res/resource.h"
#include "support/memory_controls.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace taryfon {
namespace {

using testing::MemoryControls;

// The time of day is deliberately not midnight, so a test can tell whether a picker kept its time
// when only its date was set.
SystemTime Day(int year, int month, int day) {
    SystemTime time;
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint16_t>(month);
    time.day = static_cast<uint16_t>(day);
    time.hour = 9;
    time.minute = 41;
    return time;
}

// The main window's period and user selectors, wired as the window procedure wires them:
// the final position of a spinner step goes to the handlers.
class PeriodSelection : public ::testing::Test {
protected:
    MemoryControls controls;
    SettingsBlock settings;
    ListPeriod period;
    // Counts the rebuilds asked for by the spinner handlers. Open() doesn't reset it, so the count
    // runs on over several openings in one test.
    int rebuilds = 0;

    // May be called repeatedly in a test to start again with another day or changed settings. The
    // user is initialised first, then the period, and the month that InitPeriod returns is shown
    // last.
    void Open(const SystemTime& today, uint32_t currentUser = 0) {
        controls.onSpinnerScrolled = [this](int id, int position) {
            bool rebuild = false;
            if (id == IDC_MAIN_MONTH_SPIN)
                rebuild = OnMonthSpinner(controls, settings, position);
            if (id == IDC_MAIN_USER_SPIN)
                rebuild = OnUserSpinner(controls, settings, position, period);
            // Without a rebuild the period is left alone, even though the handler may already have
            // moved the pickers.
            if (rebuild) {
                ReadPeriod(controls, period);
                ++rebuilds;
            }
        };
        InitUserSelection(controls, settings, currentUser, period);
        const int month = InitPeriod(controls, settings, today, period);
        ShowMonth(controls, month);
    }
    // Reads only the controls, never the period, so comparing both shows whether they agree.
    std::string Shown() {
        return Cp1250ToUtf8(controls.text(IDC_MAIN_MONTH_TEXT)) + " " +
               Pickers(IDC_MAIN_FROM_DATE) + " - " + Pickers(IDC_MAIN_TO_DATE);
    }
    std::string Pickers(int id) {
        const SystemTime t = controls.dateTime(id);
        char text[32];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
        return text;
    }
};

TEST_F(PeriodSelection, CalendarMonthsRunFromTheFirstToTheLastDay) {
    // A packed date has the year in the upper 16 bits, then a byte each for month and day:
    // 0x07D4021D is 0x07D4 = 2004, 02 and 0x1D = 29, the leap day.
    struct Case {
        SystemTime today;
        const char* shown;
        PackedDate from, to;
    } cases[] = {
        {Day(2004, 2, 17), "Luty 01.02.2004 - 29.02.2004", 0x07D40201, 0x07D4021D},
        {Day(2003, 2, 1), "Luty 01.02.2003 - 28.02.2003", 0x07D30201, 0x07D3021C},
        {Day(2004, 4, 30), "Kwiecień 01.04.2004 - 30.04.2004", 0x07D40401, 0x07D4041E},
        {Day(2003, 12, 31), "Grudzień 01.12.2003 - 31.12.2003", 0x07D30C01, 0x07D30C1F},
    };
    for (const Case& c : cases) {
        Open(c.today);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(period.periodFrom, c.from) << std::hex << period.periodFrom;
        EXPECT_EQ(period.periodTo, c.to) << std::hex << period.periodTo;
    }
}

TEST_F(PeriodSelection, AnAccountingMonthStartsOnItsDayAndContainsToday) {
    settings.customMonthStart = 1;
    settings.monthStartDay = 10;
    // The 5th comes before the start day 10, so today belongs to the period that began on 10
    // December. It takes its name and spinner position, 12, from the month it starts in, though it
    // ends in January.
    Open(Day(2004, 1, 5));
    EXPECT_EQ(Shown(), "Grudzień 10.12.2003 - 09.01.2004");
    EXPECT_EQ(controls.spinnerPosition(IDC_MAIN_MONTH_SPIN), 12);
    EXPECT_EQ(period.periodFrom, MakePackedDate(2003, 12, 10));
    EXPECT_EQ(period.periodTo, MakePackedDate(2004, 1, 9));

    // The start day itself already belongs to the new period.
    Open(Day(2004, 1, 10));
    EXPECT_EQ(Shown(), "Styczeń 10.01.2004 - 09.02.2004");

    // The start day is ignored while the custom start is off.
    settings.customMonthStart = 0;
    Open(Day(2004, 1, 5));
    EXPECT_EQ(Shown(), "Styczeń 01.01.2004 - 31.01.2004");
}

// A start day no month has counts as the 28th, and 0 as the 1st; the settings keep it.
TEST_F(PeriodSelection, AStoredStartDayOutsideEveryMonthIsTakenAsTheNearestOne) {
    settings.customMonthStart = 1;
    // With 31 stored the start counts as the 28th: the 30th falls in the period from 28 March, the
    // 5th still in the one from 28 February. 0xFFFFFFFF guards the unsigned reading; taken as a
    // signed number it would be -1 and end up at the 1st.
    const struct {
        uint32_t stored;
        int todayDay;
        const char* shown;
    } cases[] = {
        {0, 5, "Marzec 01.03.2004 - 31.03.2004"},
        {28, 27, "Luty 28.02.2004 - 27.03.2004"},
        {29, 28, "Marzec 28.03.2004 - 27.04.2004"},
        {31, 30, "Marzec 28.03.2004 - 27.04.2004"},
        {31, 5, "Luty 28.02.2004 - 27.03.2004"},
        {255, 30, "Marzec 28.03.2004 - 27.04.2004"},
        {0xFFFFFFFF, 30, "Marzec 28.03.2004 - 27.04.2004"},
    };
    for (const auto& c : cases) {
        settings.monthStartDay = c.stored;
        Open(Day(2004, 3, c.todayDay));
        EXPECT_EQ(Shown(), c.shown) << c.stored << " on day " << c.todayDay;
        // The limit applies only while the period is worked out and isn't written back.
        EXPECT_EQ(settings.monthStartDay, c.stored);
    }
}

TEST_F(PeriodSelection, StepsAcrossTheYearInBothDirections) {
    settings.customMonthStart = 1;
    settings.monthStartDay = 15;
    Open(Day(2003, 12, 20));
    EXPECT_EQ(Shown(), "Grudzień 15.12.2003 - 14.01.2004");
    // Going from position 12 to 1 also has to carry the year, from 15.12.2003 to 15.01.2004.
    controls.stepSpinner(IDC_MAIN_MONTH_SPIN, +1);
    EXPECT_EQ(Shown(), "Styczeń 15.01.2004 - 14.02.2004");
    EXPECT_EQ(controls.spinnerPosition(IDC_MAIN_MONTH_SPIN), 1);

    settings.customMonthStart = 0;
    Open(Day(2004, 1, 20));
    controls.stepSpinner(IDC_MAIN_MONTH_SPIN, -1);
    EXPECT_EQ(Shown(), "Grudzień 01.12.2003 - 31.12.2003");
    EXPECT_EQ(controls.spinnerPosition(IDC_MAIN_MONTH_SPIN), 12);
    // The year changes only when a step crosses the turn of the year, so this second step stays in
    // 2003.
    controls.stepSpinner(IDC_MAIN_MONTH_SPIN, -1);
    EXPECT_EQ(Shown(), "Listopad 01.11.2003 - 30.11.2003");
}

TEST_F(PeriodSelection, AMonthChangeRebuildsOnlyWhenTheSettingAsks) {
    Open(Day(2004, 3, 2));
    const ListPeriod before = period;
    controls.stepSpinner(IDC_MAIN_MONTH_SPIN, +1);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(period.periodFrom, before.periodFrom) << "the list keeps the old period";

    settings.recalcOnMonthChange = 1;
    // The second step leads from April to May. The period jumps from March straight to May,
    // because the step to April never reached it.
    controls.stepSpinner(IDC_MAIN_MONTH_SPIN, +1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(period.periodFrom, MakePackedDate(2004, 5, 1));
}

TEST_F(PeriodSelection, APickerChangedByHandCountsAtTheNextRebuild) {
    Open(Day(2004, 3, 2));
    // Setting a picker doesn't go through the spinner hook, so nothing reads the period until the
    // explicit call below.
    controls.setDateTime(IDC_MAIN_FROM_DATE, Day(2004, 2, 20));
    EXPECT_EQ(period.periodFrom, MakePackedDate(2004, 3, 1));
    ReadPeriod(controls, period);
    EXPECT_EQ(period.periodFrom, MakePackedDate(2004, 2, 20));
    EXPECT_EQ(Cp1250ToUtf8(controls.text(IDC_MAIN_MONTH_TEXT)), "Marzec");
    // Only the date of a picker is set; its time of day stays.
    EXPECT_EQ(controls.dateTime(IDC_MAIN_TO_DATE).hour, 9);
}

TEST_F(PeriodSelection, UserTexts) {
    SetFieldText(settings.user(3).name, "Ala");
    // Number 0 means all users and has no letter; 1 to 10 map to A to J, so 3 gives C and 10 gives
    // J. A user without a name keeps the bracketed letter and the space after it.
    EXPECT_EQ(UserSelectorText(settings, 0), "     wszyscy");
    EXPECT_EQ(UserSelectorText(settings, 2), "[B] ");
    EXPECT_EQ(UserSelectorText(settings, 3), "[C] Ala");
    EXPECT_EQ(UserSelectorText(settings, 10), "[J] ");
}

TEST_F(PeriodSelection, TheUserFilterStartsOnTheCurrentUserOrOnAll) {
    SetFieldText(settings.user(3).name, "Ola");
    Open(Day(2004, 3, 2), 3);
    EXPECT_EQ(period.listUserFilter, 3u);
    EXPECT_EQ(controls.text(IDC_MAIN_USER_TEXT), "[C] Ola");

    settings.listAllUsers = 1;
    Open(Day(2004, 3, 2), 3);
    EXPECT_EQ(period.listUserFilter, 0u);
    EXPECT_EQ(controls.text(IDC_MAIN_USER_TEXT), "     wszyscy");
    // The filter is 0, yet the spinner stands on the current user 3, so the next step up gives
    // user 4 and not user 1.
    EXPECT_EQ(controls.spinnerPosition(IDC_MAIN_USER_SPIN), 3);
    controls.stepSpinner(IDC_MAIN_USER_SPIN, +1);
    EXPECT_EQ(period.listUserFilter, 4u);
    EXPECT_EQ(controls.text(IDC_MAIN_USER_TEXT), "[D] ");
    // The filter has already changed although no rebuild was asked for.
    EXPECT_EQ(rebuilds, 0);

    settings.recalcOnUserChange = 1;
    controls.stepSpinner(IDC_MAIN_USER_SPIN, -4);
    EXPECT_EQ(period.listUserFilter, 0u);
    EXPECT_EQ(rebuilds, 1);
}

// The user selector runs from all users to user 10 ("J") and no further.
TEST_F(PeriodSelection, TheUserSpinnerReachesUserTenAndStopsThere) {
    SetFieldText(settings.user(10).name, "Zenon");
    Open(Day(2004, 3, 2), 9);
    controls.stepSpinner(IDC_MAIN_USER_SPIN, +1);
    EXPECT_EQ(period.listUserFilter, 10u);
    EXPECT_EQ(controls.text(IDC_MAIN_USER_TEXT), "[J] Zenon");
    // A step past the end leaves both the filter and the position at 10.
    controls.stepSpinner(IDC_MAIN_USER_SPIN, +1);
    EXPECT_EQ(period.listUserFilter, 10u);
    EXPECT_EQ(controls.spinnerPosition(IDC_MAIN_USER_SPIN), 10);
    // Eleven down from 10 would be -1; the selector stops at 0, all users.
    controls.stepSpinner(IDC_MAIN_USER_SPIN, -11);
    EXPECT_EQ(period.listUserFilter, 0u);
    EXPECT_EQ(controls.text(IDC_MAIN_USER_TEXT), "     wszyscy");
}

} // namespace
} // namespace taryfon
