// The "Opłaty" page by control id: which rate the one pair of fields shows, the limits, the
// peak hours, the holiday list and what the save takes from the page.

#include "options_page_world.h"
#include "res/resource.h"
#include "ui/options/options_charges_page.h"
#include "ui/options/options_pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace taryfon {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::OptionsPageWorld;

const char* const kTimeFormatText =
    "Zmiany dobowe: błąd zapisu daty\r\nprawidłowy zapis to np. 08:00, 12:45";
const char* const kEndNotLaterText = "Błąd: Zmiany dobowe\r\ngodzina \"do\" musi być wieksza";

// enabledAmong results are compared with vectors by position, so the lists of enabled controls
// below keep this order.
constexpr auto kSwitchable = {IDC_CHG_DAILY_CHANGES, IDC_CHG_PEAK_HOURS, IDC_CHG_OTHER_HOURS,
                              IDC_CHG_WEEKDAYS,      IDC_CHG_WEEKEND,    IDC_CHG_PEAK_START,
                              IDC_CHG_PEAK_END};
// ClickRadio gets the whole group along with the clicked button. The day buttons and the hour
// buttons are separate groups, so choosing a day leaves the chosen hours alone.
constexpr auto kDays = {IDC_CHG_WEEKDAYS, IDC_CHG_WEEKEND};
constexpr auto kHours = {IDC_CHG_PEAK_HOURS, IDC_CHG_OTHER_HOURS};

class ChargesPageTest : public ::testing::Test {
protected:
    // Seconds and price carry the same leading digit, so one look at a shown text such as "33/303"
    // tells the rate: 11 single, 22 working day peak, 33 working day other hours, 44 weekend.
    // Tests change the image further before Open, which loads the page from it.
    ChargesPageTest() {
        // Four rates that tell each other apart.
        world.image.flatUnitPrice = 11;
        world.image.flatUnitSeconds = 101;
        world.image.weekdayPeakUnitPrice = 22;
        world.image.weekdayPeakUnitSeconds = 202;
        world.image.weekdayOffPeakUnitPrice = 33;
        world.image.weekdayOffPeakUnitSeconds = 303;
        world.image.weekendUnitPrice = 44;
        world.image.weekendUnitSeconds = 404;
    }

    void Open() { world.Open(MakeChargesPage); }
    // Joins both fields of the shown rate, so a price from one rate beside the seconds of another
    // fails a single comparison.
    std::string shown() {
        return world.controls.text(IDC_CHG_UNIT_PRICE) + "/" +
               world.controls.text(IDC_CHG_UNIT_SECONDS);
    }

    OptionsPageWorld world;
};

TEST_F(ChargesPageTest, TheDefaultImageOpensOnTheWorkingDayPeakRate) {
    // Replaces the image with the four marked rates from the constructor, so "29/180" below is the
    // default block's own peak rate.
    SettingsBlock defaults;
    world.image = defaults;
    Open();
    auto& controls = world.controls;
    EXPECT_TRUE(controls.checked(IDC_CHG_WEEKLY_CHANGES));
    EXPECT_TRUE(controls.checked(IDC_CHG_WEEKDAYS));
    EXPECT_TRUE(controls.checked(IDC_CHG_DAILY_CHANGES));
    EXPECT_TRUE(controls.checked(IDC_CHG_PEAK_HOURS));
    EXPECT_FALSE(controls.checked(IDC_CHG_FLAT_RATE_ONLY));
    EXPECT_EQ(shown(), "29/180");
    EXPECT_EQ(controls.text(IDC_CHG_VAT), "7");
    EXPECT_EQ(controls.text(IDC_CHG_PEAK_START), "08:00");
    EXPECT_EQ(controls.text(IDC_CHG_PEAK_END), "18:00");
    EXPECT_EQ(world.enabledAmong(kSwitchable).size(), 7u);
    EXPECT_EQ(controls.textLimit(IDC_CHG_PEAK_START), 5);
    EXPECT_EQ(controls.textLimit(IDC_CHG_PEAK_END), 5);
    for (auto [spinner, high] : {std::pair{IDC_CHG_UNIT_PRICE_SPIN, 100},
                                 {IDC_CHG_UNIT_SECONDS_SPIN, 1800},
                                 {IDC_CHG_VAT_SPIN, 30}}) {
        // The arrows stop at 1, yet a typed 0 is accepted and stays, as the last row of the
        // ChargesLimits table shows.
        EXPECT_EQ(controls.spinnerLow(spinner), 1) << spinner;
        EXPECT_EQ(controls.spinnerHigh(spinner), high) << spinner;
    }
    EXPECT_THAT(world.messages.shown, IsEmpty());
    // Opening and storing without an edit must give back the same block, so no control may round
    // or reset a default on the way.
    EXPECT_EQ(world.stored(), defaults);
}

TEST_F(ChargesPageTest, TheHolidayListHoldsItsEighteenFixedLines) {
    Open();
    std::vector<std::string> lines;
    // The control holds CP1250 bytes while the expected lines are UTF-8, so each line is converted
    // before the comparison. The leading spaces are part of the text.
    for (const std::string& line : world.controls.lines(IDC_CHG_HOLIDAYS))
        lines.push_back(Cp1250ToUtf8(line));
    // The movable lines pair Easter Monday with Corpus Christi, which falls 59 days later: from
    // 24.04 to 22.06 in 2000 is 6 + 31 + 22 days. The same distance holds in each row and can
    // check an edit of the list.
    EXPECT_THAT(lines,
                ElementsAre("------ święta stałe ------", "        1 styczeń", "        1 i 3 Maj",
                            "      15 sierpień", "    1 i 11 listopada", "    25 i 26 grudnia",
                            "---- święta ruchome ---", " 24.04 i 22.06 2000", " 16.04 i 14.06 2001",
                            " 01.04 i 30.05 2002", " 21.04 i 19.06 2003", " 12.04 i 10.06 2004",
                            " 28.03 i 26.05 2005", " 17.04 i 15.06 2006", " 09.04 i 07.06 2007",
                            " 24.03 i 22.05 2008", " 13.04 i 11.06 2009", " 05.04 i 03.06 2010"));
}

// A step of the user: a check box or a radio button of its group.
struct Step {
    int id;
    // False by default, so a step written with an id alone is a click on a check box.
    bool radio = false;
};

// One row of the click table: the steps to take from the opening state, then the state expected
// after the last of them. Nothing is checked between steps.
struct ClickCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    std::vector<Step> steps;
    bool weekly;
    bool single;
    const char* shown;
    std::vector<int> enabled;
};

class ChargesClicks : public ChargesPageTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ChargesClicks, ShowTheRateAndEnableTheControlsOfTheirState) {
    Open();
    // A radio button is clicked within its group. The two day buttons are named here and any other
    // radio id is taken as an hours button, so a button of a third group would need its own
    // branch.
    for (const Step& step : GetParam().steps) {
        if (!step.radio)
            world.Toggle(step.id);
        else if (step.id == IDC_CHG_WEEKDAYS || step.id == IDC_CHG_WEEKEND)
            world.ClickRadio(step.id, kDays);
        else
            world.ClickRadio(step.id, kHours);
    }
    EXPECT_EQ(world.controls.checked(IDC_CHG_WEEKLY_CHANGES), GetParam().weekly);
    EXPECT_EQ(world.controls.checked(IDC_CHG_FLAT_RATE_ONLY), GetParam().single);
    EXPECT_EQ(shown(), GetParam().shown);
    EXPECT_EQ(world.enabledAmong(kSwitchable), GetParam().enabled);
    // The rate fields and the tax stay usable in every state, even with the single rate, where all
    // seven switchable controls are disabled.
    EXPECT_TRUE(world.controls.enabled(IDC_CHG_UNIT_PRICE));
    EXPECT_TRUE(world.controls.enabled(IDC_CHG_VAT));
}

const std::vector<int> kAllSeven(kSwitchable);
const std::vector<int> kDaysOnly(kDays);
const std::vector<int> kNoDailyChanges{IDC_CHG_DAILY_CHANGES, IDC_CHG_WEEKDAYS, IDC_CHG_WEEKEND};

// The hours choice is remembered while it does not apply. After other hours, weekend, weekdays the
// page shows 33/303 again, not the peak rate. Without daily changes the working day shows 22/202
// even if other hours were chosen, and turning daily changes back on returns 33/303. Clearing
// weekly changes checks the single rate, and a click on the single rate that is already checked
// leaves it checked; only weekly changes lead out of it.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargesClicks,
    ::testing::Values(
        ClickCase{"OtherHours", {{IDC_CHG_OTHER_HOURS, true}}, true, false, "33/303", kAllSeven},
        ClickCase{"PeakHoursAgain",
                  {{IDC_CHG_OTHER_HOURS, true}, {IDC_CHG_PEAK_HOURS, true}},
                  true,
                  false,
                  "22/202",
                  kAllSeven},
        ClickCase{"Weekend", {{IDC_CHG_WEEKEND, true}}, true, false, "44/404", kDaysOnly},
        ClickCase{"WeekendThenWeekdaysMatchesTheHoursRadio",
                  {{IDC_CHG_OTHER_HOURS, true}, {IDC_CHG_WEEKEND, true}, {IDC_CHG_WEEKDAYS, true}},
                  true,
                  false,
                  "33/303",
                  kAllSeven},
        ClickCase{
            "NoDailyChanges", {{IDC_CHG_DAILY_CHANGES}}, true, false, "22/202", kNoDailyChanges},
        ClickCase{"NoDailyChangesFromOtherHours",
                  {{IDC_CHG_OTHER_HOURS, true}, {IDC_CHG_DAILY_CHANGES}},
                  true,
                  false,
                  "22/202",
                  kNoDailyChanges},
        ClickCase{"DailyChangesBack",
                  {{IDC_CHG_OTHER_HOURS, true}, {IDC_CHG_DAILY_CHANGES}, {IDC_CHG_DAILY_CHANGES}},
                  true,
                  false,
                  "33/303",
                  kAllSeven},
        ClickCase{"NoWeeklyChanges", {{IDC_CHG_WEEKLY_CHANGES}}, false, true, "11/101", {}},
        ClickCase{"SingleRate", {{IDC_CHG_FLAT_RATE_ONLY}}, false, true, "11/101", {}},
        ClickCase{"SingleRateClickedAgainStaysChecked",
                  {{IDC_CHG_FLAT_RATE_ONLY}, {IDC_CHG_FLAT_RATE_ONLY}},
                  false,
                  true,
                  "11/101",
                  {}},
        ClickCase{"WeeklyChangesLeaveTheSingleRate",
                  {{IDC_CHG_FLAT_RATE_ONLY}, {IDC_CHG_WEEKLY_CHANGES}},
                  true,
                  false,
                  "22/202",
                  kAllSeven},
        ClickCase{"WeekendSurvivesTheSingleRate",
                  {{IDC_CHG_WEEKEND, true}, {IDC_CHG_WEEKLY_CHANGES}, {IDC_CHG_WEEKLY_CHANGES}},
                  true,
                  false,
                  "44/404",
                  kDaysOnly}),
    [](const auto& info) { return std::string(info.param.name); });

// Each typed value belongs to the rate shown at that moment: 35 goes to the other hours price, 450
// to the weekend seconds. Switching away and back must show both again, each beside its untouched
// partner, 303 and 44.
TEST_F(ChargesPageTest, TypedValuesGoIntoTheShownRateAndSurviveSwitching) {
    Open();
    world.ClickRadio(IDC_CHG_OTHER_HOURS, kHours);
    world.Retype(IDC_CHG_UNIT_PRICE, "35");
    world.ClickRadio(IDC_CHG_WEEKEND, kDays);
    world.Retype(IDC_CHG_UNIT_SECONDS, "450");
    world.ClickRadio(IDC_CHG_WEEKDAYS, kDays);
    EXPECT_EQ(shown(), "35/303");
    world.ClickRadio(IDC_CHG_WEEKEND, kDays);
    EXPECT_EQ(shown(), "44/450");
    world.Retype(IDC_CHG_VAT, "23");
    world.controls.setText(IDC_CHG_PEAK_END, "");
    world.controls.typeText(IDC_CHG_PEAK_END, "20:30");

    // Starts from the opened image and sets just the fields the edits touch, so a write into any
    // other field fails the comparison.
    SettingsBlock expected = world.image;
    // The hours choice is saved although the weekend is selected and the hours buttons are
    // disabled.
    expected.peakHoursSelected = 0;
    expected.otherHoursSelected = 1;
    expected.weekdaysSelected = 0;
    expected.weekendSelected = 1;
    expected.vatPercent = 23;
    expected.weekdayOffPeakUnitPrice = 35;
    expected.weekendUnitSeconds = 450;
    // 20:30 is kept as seconds since midnight: 72000 + 1800 = 73800.
    expected.peakEnd = 20 * 3600 + 30 * 60;
    EXPECT_EQ(world.stored(), expected);
    EXPECT_THAT(world.messages.shown, IsEmpty());
}

TEST_F(ChargesPageTest, TheSingleRateKeepsItsOwnCopyAndTheSavedFlags) {
    Open();
    world.Toggle(IDC_CHG_FLAT_RATE_ONLY);
    world.Retype(IDC_CHG_UNIT_PRICE, "12");
    // Apart from the two mode flags and the single price nothing changes. The day and hours
    // choices and the other three rates keep their saved values, so leaving the single rate later
    // can restore them.
    SettingsBlock expected = world.image;
    expected.weeklyChanges = 0;
    expected.flatRateOnly = 1;
    expected.flatUnitPrice = 12;
    EXPECT_EQ(world.stored(), expected);
}

// One number typed into one field; the shown text is also the number the save must store.
struct LimitCase {
    int field;
    const char* typed;
    const char* shown;
};

class ChargesLimits : public ChargesPageTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ChargesLimits, TypedNumbersAboveTheRangeBecomeItsTop) {
    Open();
    world.Retype(GetParam().field, GetParam().typed);
    EXPECT_EQ(world.controls.text(GetParam().field), GetParam().shown);
    const SettingsBlock stored = world.stored();
    const uint32_t expected = std::stoul(GetParam().shown);
    // The page opens on the working day peak rate, so price and seconds are looked up in that
    // copy. Any field other than those two is read as the tax.
    const uint32_t actual = GetParam().field == IDC_CHG_UNIT_PRICE ? stored.weekdayPeakUnitPrice
                            : GetParam().field == IDC_CHG_UNIT_SECONDS
                                ? stored.weekdayPeakUnitSeconds
                                : stored.vatPercent;
    EXPECT_EQ(actual, expected);
}

// Each top is tried at the limit, just above it and far above it. The last row shows that the
// bottom is not enforced: a typed 0 stays 0 instead of rising to the spinner's 1.
INSTANTIATE_TEST_SUITE_P(Table, ChargesLimits,
                         ::testing::Values(LimitCase{IDC_CHG_UNIT_PRICE, "150", "100"},
                                           LimitCase{IDC_CHG_UNIT_PRICE, "100", "100"},
                                           LimitCase{IDC_CHG_UNIT_PRICE, "101", "100"},
                                           LimitCase{IDC_CHG_UNIT_SECONDS, "2000", "1800"},
                                           LimitCase{IDC_CHG_UNIT_SECONDS, "1801", "1800"},
                                           LimitCase{IDC_CHG_UNIT_SECONDS, "1800", "1800"},
                                           LimitCase{IDC_CHG_VAT, "40", "30"},
                                           LimitCase{IDC_CHG_VAT, "31", "30"},
                                           LimitCase{IDC_CHG_VAT, "30", "30"},
                                           LimitCase{IDC_CHG_UNIT_PRICE, "0", "0"}));

// An empty field counts as 0; the 202 seconds it held before are not kept.
TEST_F(ChargesPageTest, AnEmptiedNumberFieldStoresZero) {
    Open();
    world.controls.setText(IDC_CHG_UNIT_SECONDS, "");
    EXPECT_EQ(world.stored().weekdayPeakUnitSeconds, 0u);
}

struct HourCase {
    const char* typed;
    // How many message boxes the whole typing opens, not just its last character.
    int messages;
    int32_t start; // the copy of the start afterwards
};

class ChargesPeakStart : public ChargesPageTest, public ::testing::WithParamInterface<HourCase> {};

// The copy of the start begins at 09:00.
TEST_P(ChargesPeakStart, TakesOnlyRightTimesAndWarnsOfWrongOnes) {
    // Differs from the default 08:00, so a refused text that leaves the old start can be told from
    // an accepted "08:00".
    world.image.peakStart = 9 * 3600;
    Open();
    world.Retype(IDC_CHG_PEAK_START, GetParam().typed);
    // A wrong start stays in the field for correction and only its stored copy keeps the old time.
    // A refused end behaves differently: its field is emptied.
    EXPECT_EQ(world.controls.text(IDC_CHG_PEAK_START), GetParam().typed);
    ASSERT_EQ(static_cast<int>(world.messages.shown.size()), GetParam().messages);
    for (const auto& message : world.messages.shown) {
        EXPECT_EQ(message.text, kTimeFormatText);
        EXPECT_EQ(message.caption, "Taryfon - informacja");
        EXPECT_EQ(message.owner, 0u);
        EXPECT_EQ(message.icon, MessageIcon::Warning);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(world.stored().peakStart, GetParam().start);
}

// "0800" and "8:00" are each refused at their third character, "080" and "8:0", and the further
// characters bring no second message. "24:00" and "07:60" are refused only once all five
// characters are there. "08:0" is merely unfinished, so it opens no message, yet the start stays
// at 09:00.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargesPeakStart,
    ::testing::Values(HourCase{"0800", 1, 9 * 3600}, HourCase{"8:00", 1, 9 * 3600},
                      HourCase{"08:00", 0, 8 * 3600}, HourCase{"24:00", 1, 9 * 3600},
                      HourCase{"07:60", 1, 9 * 3600}, HourCase{"23:59", 0, 23 * 3600 + 59 * 60},
                      HourCase{"00:00", 0, 0}, HourCase{"19:45", 0, 19 * 3600 + 45 * 60},
                      HourCase{"08:0", 0, 9 * 3600}));

TEST_F(ChargesPageTest, TheMessageOfATextWithoutColonComesAtItsThirdCharacter) {
    Open();
    // Two characters may still grow into "08:", so they pass in silence; the third has to be the
    // colon.
    world.controls.setText(IDC_CHG_PEAK_START, "");
    world.controls.typeText(IDC_CHG_PEAK_START, "08");
    EXPECT_THAT(world.messages.shown, IsEmpty());
    world.controls.typeText(IDC_CHG_PEAK_START, "0");
    EXPECT_EQ(world.messages.shown.size(), 1u);
}

// The new start of 20:00 is above the stored end of 18:00, and typing it opens no message: the
// comparison is made when the end is typed. There 19:00 would pass against the old 08:00, so the
// refusal shows that the start on the page is used. The end then keeps its former 18:00.
TEST_F(ChargesPageTest, TheEndIsComparedWithTheStartShownOnThePage) {
    Open();
    world.Retype(IDC_CHG_PEAK_START, "20:00");
    world.Retype(IDC_CHG_PEAK_END, "19:00");
    EXPECT_EQ(world.controls.text(IDC_CHG_PEAK_END), "");
    EXPECT_THAT(world.messageTexts(), ElementsAre(kEndNotLaterText));
    EXPECT_EQ(world.messages.shown[0].icon, MessageIcon::Warning);
    const SettingsBlock stored = world.stored();
    EXPECT_EQ(stored.peakStart, 20 * 3600);
    EXPECT_EQ(stored.peakEnd, 18 * 3600);
}

struct EndCase {
    const char* typed;
    // A refused end leaves an empty field, one message and the default end of 18:00; an accepted
    // one stays as typed.
    bool refused;
};

class ChargesPeakEnd : public ChargesPageTest, public ::testing::WithParamInterface<EndCase> {};

// The start is 08:00.
TEST_P(ChargesPeakEnd, MustBeLaterThanTheStart) {
    Open();
    world.Retype(IDC_CHG_PEAK_END, GetParam().typed);
    // Parsed for refused rows too, though only accepted rows use the result.
    const int32_t typed = ParseTimeText(kTimeHoursMinutes, GetParam().typed);
    EXPECT_EQ(world.stored().peakEnd, GetParam().refused ? 18 * 3600 : typed);
    EXPECT_EQ(world.messages.shown.size(), GetParam().refused ? 1u : 0u);
    EXPECT_EQ(world.controls.text(IDC_CHG_PEAK_END), GetParam().refused ? "" : GetParam().typed);
}

// The end must be strictly later: 08:00 against a start of 08:00 is refused and 08:01 is taken.
// 00:00 counts as the start of the same day, not as midnight at its end.
INSTANTIATE_TEST_SUITE_P(Table, ChargesPeakEnd,
                         ::testing::Values(EndCase{"07:00", true}, EndCase{"08:00", true},
                                           EndCase{"08:01", false}, EndCase{"00:00", true},
                                           EndCase{"23:59", false}));

// Damaged or hand-made images: a load shows them without a message box and stores each
// shown value only into the copy it came from.
TEST_F(ChargesPageTest, ALoadStoresEachShownRateOnlyIntoItsOwnCopy) {
    // Both buttons of both groups are marked, a state that clicking cannot produce. The weekend
    // rate wins the display, and the save must give back all four marks and all four rates
    // unchanged.
    world.image.peakHoursSelected = 1;
    world.image.otherHoursSelected = 1;
    world.image.weekdaysSelected = 1;
    world.image.weekendSelected = 1;
    Open();
    EXPECT_EQ(shown(), "44/404");
    EXPECT_EQ(world.stored(), world.image);
}

TEST_F(ChargesPageTest, ALoadOpensNoMessageBoxForHoursItCannotTake) {
    // 25:00 is no valid time and the end lies before it, so typing either would bring a message. A
    // load shows both as they are and the save returns them untouched.
    world.image.peakStart = 25 * 3600;
    world.image.peakEnd = 8 * 3600;
    Open();
    EXPECT_EQ(world.controls.text(IDC_CHG_PEAK_START), "25:00");
    EXPECT_EQ(world.controls.text(IDC_CHG_PEAK_END), "08:00");
    EXPECT_THAT(world.messages.shown, IsEmpty());
    EXPECT_EQ(world.stored(), world.image);
}

// Unlike the hours, numbers above their range are cut during a load: 150 becomes 100 and 50
// becomes 30. The save then writes the cut values, even though nobody typed anything.
TEST_F(ChargesPageTest, ALoadStillLimitsTheShownValues) {
    world.image.weekdayPeakUnitPrice = 150;
    world.image.vatPercent = 50;
    Open();
    EXPECT_EQ(shown(), "100/202");
    SettingsBlock expected = world.image;
    expected.weekdayPeakUnitPrice = 100;
    expected.vatPercent = 30;
    EXPECT_EQ(world.stored(), expected);
}

TEST_F(ChargesPageTest, ASavedSingleRateOpensWithWeeklyChangesCleared) {
    // Weekly changes are on in the default image, so the two flags contradict each other here. The
    // single rate wins, and the save writes the cleared weekly flag.
    world.image.flatRateOnly = 1;
    Open();
    EXPECT_FALSE(world.controls.checked(IDC_CHG_WEEKLY_CHANGES));
    EXPECT_TRUE(world.controls.checked(IDC_CHG_FLAT_RATE_ONLY));
    EXPECT_EQ(shown(), "11/101");
    EXPECT_THAT(world.enabledAmong(kSwitchable), IsEmpty());
    SettingsBlock expected = world.image;
    expected.weeklyChanges = 0;
    EXPECT_EQ(world.stored(), expected);
}

TEST(TimeText, FormatsHoursMinutesAndSeconds) {
    struct Case {
        uint32_t seconds;
        const char* hhmm;
        const char* hhmmss;
    };
    // The short form drops the seconds, so it reads back as the full minute: 45296 is "12:34:56",
    // but "12:34" gives 754 * 60 = 45240.
    for (const Case& c : {Case{0, "00:00", "00:00:00"}, Case{28800, "08:00", "08:00:00"},
                          Case{3661, "01:01", "01:01:01"}, Case{86399, "23:59", "23:59:59"},
                          Case{45296, "12:34", "12:34:56"}}) {
        EXPECT_EQ(FormatTimeText(kTimeHoursMinutes, c.seconds), c.hhmm);
        EXPECT_EQ(FormatTimeText(kTimeHoursMinutesSeconds, c.seconds), c.hhmmss);
        EXPECT_EQ(ParseTimeText(kTimeHoursMinutesSeconds, c.hhmmss), static_cast<int>(c.seconds));
        EXPECT_EQ(ParseTimeText(kTimeHoursMinutes, c.hhmm), static_cast<int>(c.seconds / 60 * 60));
    }
    // An unknown format gives -1. Otherwise parsing is lenient: missing parts count as zero, so
    // "8" is eight o'clock and an empty text is midnight. Refusing such texts is the work of
    // CheckTimeText.
    EXPECT_EQ(ParseTimeText(6, "08:00"), -1);
    EXPECT_EQ(ParseTimeText(kTimeHoursMinutes, "8"), 8 * 3600);
    EXPECT_EQ(ParseTimeText(kTimeHoursMinutes, ""), 0);
}

// Only lengths three and five can be Wrong in these rows. Three characters need the colon in third
// place, five need a full valid time, and other lengths are Incomplete, which keeps the page
// silent during typing. Even "123456" is Incomplete; the field's limit of five characters keeps
// such a text from being typed.
TEST(TimeText, ChecksByLength) {
    using enum TimeTextCheck;
    struct Case {
        const char* text;
        TimeTextCheck check;
    };
    for (const Case& c :
         {Case{"", Incomplete}, Case{"0", Incomplete}, Case{"08", Incomplete},
          Case{"08:", Incomplete}, Case{"080", Wrong}, Case{"8:0", Wrong}, Case{"08:0", Incomplete},
          Case{"08:00", Right}, Case{"23:59", Right}, Case{"19:59", Right}, Case{"20:00", Right},
          Case{"24:00", Wrong}, Case{"30:00", Wrong}, Case{"07:60", Wrong}, Case{"0a:00", Wrong},
          Case{"08-00", Wrong}, Case{"08:5x", Wrong}, Case{"123456", Incomplete}})
        EXPECT_EQ(CheckTimeText(c.text), c.check) << c.text;
}

} // namespace
} // namespace taryfon
