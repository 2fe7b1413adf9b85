// The List page by control id: the user slots it changes at once, the month start day and
// the flags it leaves to the save.

#include "ui/options/options_list_page.h"

#include "core/cp1250.h"
#include "options_page_world.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taryfon {
namespace {

using testing::OptionsPageWorld;
using Lines = std::vector<std::string>;

// Slots are numbered from 1 to 10 and shown as the letters A to J. Names are stored as CP1250, so
// the UTF-8 literal is converted first.
void Name(SettingsBlock& image, int number, const char* utf8) {
    SetFieldText(image.user(number).name, Utf8ToCp1250(utf8));
}

class ListPageTest : public ::testing::Test {
protected:
    OptionsPageWorld world;
    testing::MemoryControls& controls = world.controls;

    void SetUp() override {
        // Ties the day's up-down to its text field before the page opens, so that stepSpinner
        // changes the shown day. The up-down of the user id is not tied here; the page itself
        // answers its steps.
        world.controls.setBuddy(IDC_LISTP_MONTH_START_DAY_SPIN, IDC_LISTP_MONTH_START_DAY);
    }
    // User 0 means no current user, and no logon value means the logged-on name is unknown. Tests
    // fill world.image before this call.
    void Open(int currentUser = 0, std::optional<std::string> logon = std::nullopt) {
        world.Open(&MakeListPage, currentUser, std::move(logon));
    }
    // Valid only after Open, which creates the page; the cast holds because this fixture opens
    // nothing but MakeListPage.
    ListPage& page() { return static_cast<ListPage&>(*world.page); }
    std::string Id() { return controls.text(IDC_LISTP_USER_ID); }
    std::string ShownName() { return Cp1250ToUtf8(controls.text(IDC_LISTP_USER_NAME)); }
    Lines UserLines() {
        Lines utf8;
        for (const std::string& line : controls.lines(IDC_LISTP_USERS))
            utf8.push_back(Cp1250ToUtf8(line));
        return utf8;
    }
    // Checks the parts common to all the page's messages and returns just the texts, so a test
    // compares what differs. The list grows until a test clears it.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& shown : world.messages.shown) {
            EXPECT_EQ(shown.owner, 0u) << "the page's message boxes have no owner";
            EXPECT_EQ(shown.caption, "Taryfon - informacja");
            EXPECT_EQ(shown.buttons, MessageButtons::Ok);
            texts.push_back(shown.text);
        }
        return texts;
    }
};

TEST_F(ListPageTest, AFirstStartShowsTheDetectedUser) {
    Name(world.image, 1, "root");
    Open(1, "root");
    EXPECT_EQ(Id(), "A");
    EXPECT_EQ(ShownName(), "root");
    EXPECT_EQ(page().typedName(), "root");
    EXPECT_EQ(UserLines(), (Lines{"[A] root"}));
    EXPECT_EQ(controls.textLimit(IDC_LISTP_USER_NAME), 30);
    EXPECT_EQ(controls.spinnerLow(IDC_LISTP_USER_ID_SPIN), 1);
    EXPECT_EQ(controls.spinnerHigh(IDC_LISTP_USER_ID_SPIN), 10);
    EXPECT_EQ(controls.spinnerPosition(IDC_LISTP_USER_ID_SPIN), 1);
}

TEST_F(ListPageTest, OpensOnTheCurrentUserOrOnTheFirstSlotWithoutOne) {
    Name(world.image, 1, "Ola");
    Name(world.image, 3, "Łukasz");
    Name(world.image, 10, "Jan");
    struct Case {
        int current;
        const char* id;
        const char* name;
    };
    // Without a current user the page falls back to slot 1. A current user whose slot is free, 2
    // here, is still shown, with letter B and an empty name.
    for (const Case c :
         {Case{0, "A", "Ola"}, Case{3, "C", "Łukasz"}, Case{10, "J", "Jan"}, Case{2, "B", ""}}) {
        SCOPED_TRACE(c.current);
        // Each case needs a new world, because the slot is chosen while the page opens.
        OptionsPageWorld fresh;
        fresh.image = world.image;
        fresh.Open(&MakeListPage, c.current);
        EXPECT_EQ(fresh.controls.text(IDC_LISTP_USER_ID), c.id);
        EXPECT_EQ(Cp1250ToUtf8(fresh.controls.text(IDC_LISTP_USER_NAME)), c.name);
        EXPECT_EQ(static_cast<ListPage&>(*fresh.page).editedUser(), c.current == 0 ? 1 : c.current);
        EXPECT_EQ(fresh.controls.spinnerPosition(IDC_LISTP_USER_ID_SPIN),
                  c.current == 0 ? 1 : c.current);
        // Just the three taken slots are listed, whichever slot is being edited.
        EXPECT_EQ(fresh.controls.lines(IDC_LISTP_USERS).size(), 3u);
    }
}

TEST_F(ListPageTest, ListsTakenSlotsInSlotOrderEvenWhenTheirTailsHoldOldBytes) {
    Name(world.image, 2, "Kasia");
    Name(world.image, 4, "Zbigniew Żółć");
    Name(world.image, 5, "Robert");
    // Deleting clears the first four bytes of the name, so "Robert" leaves 'r' and 't' behind. A
    // list that looked for any byte left in the slot would still show it.
    DeleteUser(world.image, 5);
    Open();
    EXPECT_EQ(UserLines(), (Lines{"[B] Kasia", "[D] Zbigniew Żółć"}));
}

TEST_F(ListPageTest, TheMonthStartDayStopsAt28) {
    world.image.customMonthStart = 1;
    Open();
    struct Case {
        const char* typed;
        const char* shown;
        uint32_t stored;
    };
    // The top is enforced while typing, the bottom is not: 0 stays 0 and an empty field is stored
    // as 0. 4294967325 is 2^32 + 29, too big for 32 bits, and must still end as 28.
    const Case cases[] = {
        {"31", "28", 28}, {"29", "28", 28}, {"28", "28", 28},         {"1", "1", 1},
        {"0", "0", 0},    {"", "", 0},      {"4294967325", "28", 28}, {"99999999999", "28", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        world.Type(IDC_LISTP_MONTH_START_DAY, c.typed);
        EXPECT_EQ(controls.text(IDC_LISTP_MONTH_START_DAY), c.shown);
        SettingsBlock target;
        page().Store(target);
        EXPECT_EQ(target.monthStartDay, c.stored);
    }
    EXPECT_EQ(controls.spinnerLow(IDC_LISTP_MONTH_START_DAY_SPIN), 1);
    EXPECT_EQ(controls.spinnerHigh(IDC_LISTP_MONTH_START_DAY_SPIN), 28);
    // 26 + 5 would be 31, so the step has to stop at the top of the range.
    controls.setSpinnerPosition(IDC_LISTP_MONTH_START_DAY_SPIN, 26);
    controls.stepSpinner(IDC_LISTP_MONTH_START_DAY_SPIN, +5);
    EXPECT_EQ(controls.text(IDC_LISTP_MONTH_START_DAY), "28") << "the up-down stops at 28";
}

TEST_F(ListPageTest, AStoredDayAbove28ShowsAs28) {
    world.image.monthStartDay = 31;
    Open();
    EXPECT_EQ(controls.text(IDC_LISTP_MONTH_START_DAY), "28");
    EXPECT_EQ(world.image.monthStartDay, 31u) << "only the save writes it";
}

TEST_F(ListPageTest, TheDayFieldIsEnabledOnlyWithItsBox) {
    Open();
    EXPECT_FALSE(controls.checked(IDC_LISTP_CUSTOM_MONTH_START));
    EXPECT_FALSE(controls.enabled(IDC_LISTP_MONTH_START_DAY));
    EXPECT_FALSE(controls.enabled(IDC_LISTP_MONTH_START_DAY_SPIN));
    world.Toggle(IDC_LISTP_CUSTOM_MONTH_START);
    EXPECT_TRUE(controls.enabled(IDC_LISTP_MONTH_START_DAY));
    EXPECT_TRUE(controls.enabled(IDC_LISTP_MONTH_START_DAY_SPIN));
    world.Toggle(IDC_LISTP_CUSTOM_MONTH_START);
    EXPECT_FALSE(controls.enabled(IDC_LISTP_MONTH_START_DAY));

    // The first world starts with the box off and toggles it; this one starts with the flag saved
    // on, so the load alone must enable the field.
    OptionsPageWorld custom;
    custom.image.customMonthStart = 1;
    custom.Open(&MakeListPage);
    EXPECT_TRUE(custom.controls.enabled(IDC_LISTP_MONTH_START_DAY));
}

TEST_F(ListPageTest, AddRefusesANameAnySlotHolds) {
    Name(world.image, 1, "Ola");
    Name(world.image, 6, "Łucja");
    Open(1);
    const SettingsBlock before = world.image;
    // The empty text is refused with the same message because the free slots hold an empty name,
    // which it matches. "Łucja" sits in slot 6 while slot 1 is shown, so the search goes beyond
    // the shown slot.
    for (const char* typed : {"Ola", "Łucja", ""}) {
        SCOPED_TRACE(typed);
        world.messages.shown.clear();
        world.Type(IDC_LISTP_USER_NAME, Utf8ToCp1250(typed));
        world.Click(IDC_LISTP_ADD_USER);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"Podana nazwa już istnieje"}));
        EXPECT_EQ(world.image, before);
    }
}

// Add writes to the slot whose letter is shown, even when it is taken, and does not look for a
// free one. The image changes on the click, without waiting for a save.
TEST_F(ListPageTest, AddPutsTheNameIntoTheShownSlotAtOnce) {
    Name(world.image, 1, "Ola");
    Name(world.image, 2, "Adam Kowalski-Nowakowski");
    Open(2);
    world.Type(IDC_LISTP_USER_NAME, "ola"); // letter case counts
    world.Click(IDC_LISTP_ADD_USER);
    EXPECT_TRUE(world.messages.shown.empty());
    SettingsBlock expected;
    Name(expected, 1, "Ola");
    Name(expected, 2, "Adam Kowalski-Nowakowski");
    // "ola" and its zero over "Adam"; the old name's tail stays.
    auto& replaced = expected.user(2).name;
    replaced[0] = 'o';
    replaced[1] = 'l';
    replaced[2] = 'a';
    replaced[3] = '\0';
    EXPECT_EQ(world.image, expected);
    EXPECT_EQ(UserLines(), (Lines{"[A] Ola", "[B] ola"}));

    // Moves from B to the free slot C, so the next Add creates a user instead of renaming one.
    world.page->OnSpinnerStep(IDC_LISTP_USER_ID_SPIN, 2, +1);
    world.Type(IDC_LISTP_USER_NAME, Utf8ToCp1250("Zażółć gęślą jaźń"));
    world.Click(IDC_LISTP_ADD_USER);
    EXPECT_EQ(UserLines(), (Lines{"[A] Ola", "[B] ola", "[C] Zażółć gęślą jaźń"}));
}

TEST_F(ListPageTest, ANameIsCutAt30Characters) {
    Open();
    // Five characters over the field's limit; the typed name and the stored one must both end at
    // 30.
    const std::string typed(35, 'x');
    world.Type(IDC_LISTP_USER_NAME, typed);
    EXPECT_EQ(page().typedName(), std::string(30, 'x'));
    world.Click(IDC_LISTP_ADD_USER);
    EXPECT_EQ(FieldText(world.image.user(1).name), std::string(30, 'x'));
}

TEST_F(ListPageTest, WithAllSlotsTakenAddReplacesTheShownOneButNeverWithNothing) {
    // Once no slot is free, an empty name matches none of them, so the "already exists" check no
    // longer stops it. A check of its own has to, or the shown user would be wiped.
    for (int number = 1; number <= 10; ++number)
        Name(world.image, number, ("U" + std::to_string(number)).c_str());
    Open(4);
    world.Type(IDC_LISTP_USER_NAME, "Nowy");
    world.Click(IDC_LISTP_ADD_USER);
    EXPECT_EQ(FieldText(world.image.user(4).name), "Nowy");
    EXPECT_EQ(controls.lines(IDC_LISTP_USERS).size(), 10u);
    EXPECT_EQ(controls.lines(IDC_LISTP_USERS)[3], "[D] Nowy");

    const SettingsBlock before = world.image;
    world.Type(IDC_LISTP_USER_NAME, "");
    world.Click(IDC_LISTP_ADD_USER);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Podaj nazwę użytkownika"}));
    EXPECT_EQ(world.image, before) << "an empty name would have freed slot 4";
}

TEST_F(ListPageTest, DeleteFreesTheShownSlotAndEmptiesTheName) {
    Name(world.image, 1, "root");
    Name(world.image, 3, "Celina");
    Open(1, "root");
    world.controls.selectLine(IDC_LISTP_USERS, 1);
    world.page->OnSelectionChanged(IDC_LISTP_USERS);
    world.Click(IDC_LISTP_DELETE_USER);
    EXPECT_TRUE(world.messages.shown.empty());
    // The whole image is compared, so the bytes left in the freed slot count as well as the
    // cleared ones.
    SettingsBlock expected;
    Name(expected, 1, "root");
    // "Celina" with its first four bytes cleared: 0 0 0 0 'n' 'a' 0.
    expected.user(3).name[4] = 'n';
    expected.user(3).name[5] = 'a';
    EXPECT_EQ(world.image, expected);
    EXPECT_EQ(ShownName(), "");
    EXPECT_EQ(page().typedName(), "");
    EXPECT_EQ(UserLines(), (Lines{"[A] root"}));
}

TEST_F(ListPageTest, TheLoggedOnUserCannotBeDeleted) {
    Name(world.image, 1, "root");
    Name(world.image, 2, "Basia");
    Open(1, "root");
    const SettingsBlock before = world.image;
    // The name field holds the logon name; or the slot does, though the field was edited.
    for (int step : {0, 1}) {
        SCOPED_TRACE(step);
        world.messages.shown.clear();
        if (step == 1)
            world.Type(IDC_LISTP_USER_NAME, "Basia");
        world.Click(IDC_LISTP_DELETE_USER);
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"Nie można usunąć użytkownika obecnie zalogowanego"}));
        EXPECT_EQ(world.image, before);
    }
    // On another slot, the logon name in the field is still refused.
    world.page->OnSpinnerStep(IDC_LISTP_USER_ID_SPIN, 1, +1);
    world.Type(IDC_LISTP_USER_NAME, "root");
    world.messages.shown.clear();
    world.Click(IDC_LISTP_DELETE_USER);
    EXPECT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.image, before);
}

// The same slot and name as in the refused case, but with no logon name there is nothing to
// protect, even though user 1 is the current one.
TEST_F(ListPageTest, WithoutALogonNameAnySlotCanBeDeleted) {
    Name(world.image, 1, "root");
    Open(1);
    world.Click(IDC_LISTP_DELETE_USER);
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_TRUE(world.image.user(1).isFree());
}

TEST_F(ListPageTest, ClickingALineSelectsItsUserAndLeavesTheUpDown) {
    Name(world.image, 1, "Ala");
    Name(world.image, 3, "Cezary");
    Name(world.image, 10, "Jola");
    Open(1);
    // Index 1 stands for slot 3. The letter and the name follow the click, while the up-down keeps
    // position 1, so its position does not tell which slot is edited; Add below goes to slot 3.
    world.controls.selectLine(IDC_LISTP_USERS, 1);
    world.page->OnSelectionChanged(IDC_LISTP_USERS);
    EXPECT_EQ(Id(), "C");
    EXPECT_EQ(ShownName(), "Cezary");
    EXPECT_EQ(controls.spinnerPosition(IDC_LISTP_USER_ID_SPIN), 1);
    world.Type(IDC_LISTP_USER_NAME, "Celina");
    world.Click(IDC_LISTP_ADD_USER);
    EXPECT_EQ(FieldText(world.image.user(3).name), "Celina");

    // The last of three lines is slot 10, so the letter must come from the slot and not from the
    // line's index, which would give C.
    world.controls.selectLine(IDC_LISTP_USERS, 2);
    world.page->OnSelectionChanged(IDC_LISTP_USERS);
    EXPECT_EQ(Id(), "J") << "the tenth user's letter";
    world.Click(IDC_LISTP_DELETE_USER);
    EXPECT_TRUE(world.image.user(10).isFree());

    world.controls.selectLine(IDC_LISTP_USERS, -1);
    world.page->OnSelectionChanged(IDC_LISTP_USERS);
    EXPECT_EQ(Id(), "J") << "no line selected: nothing changes";
}

TEST_F(ListPageTest, TheIdUpDownStepsThroughTheTenSlotsAndStops) {
    Name(world.image, 2, "Bartek");
    Open(1);
    struct Case {
        int from, delta;
        const char* id;
        int position;
    };
    // The steps stop at both ends instead of wrapping: down from 1 stays at A, up from 10 stays at
    // J.
    for (const Case c : {Case{1, +1, "B", 2}, Case{2, -1, "A", 1}, Case{1, -1, "A", 1},
                         Case{9, +1, "J", 10}, Case{10, +1, "J", 10}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.delta);
        controls.setSpinnerPosition(IDC_LISTP_USER_ID_SPIN, c.from);
        // True tells the caller that the page has dealt with the step itself, setting letter, name
        // and position.
        EXPECT_TRUE(world.page->OnSpinnerStep(IDC_LISTP_USER_ID_SPIN, c.from, c.delta));
        EXPECT_EQ(Id(), c.id);
        EXPECT_EQ(controls.spinnerPosition(IDC_LISTP_USER_ID_SPIN), c.position);
        EXPECT_EQ(page().editedUser(), c.position);
    }
    world.page->OnSpinnerStep(IDC_LISTP_USER_ID_SPIN, 1, +1);
    EXPECT_EQ(ShownName(), "Bartek");
    EXPECT_FALSE(world.page->OnSpinnerStep(IDC_LISTP_MONTH_START_DAY_SPIN, 1, +1))
        << "the day's up-down moves by itself";
}

TEST_F(ListPageTest, LoadShowsTheFlagsAndChangesNothing) {
    // Each flag gets the opposite of its default, so a box that was left unloaded would show the
    // wrong state. The grid and the user detection are on by default, hence the zeros.
    world.image.showGrid = 0;
    world.image.recalcOnMonthChange = 1;
    world.image.recalcOnUserChange = 1;
    world.image.editAllConnectionData = 1;
    world.image.autoDetectUser = 0;
    world.image.listAllUsers = 1;
    world.image.customMonthStart = 2; // only 1 is on
    Name(world.image, 1, "Ola");
    const SettingsBlock before = world.image;
    Open(1, "Ola");
    EXPECT_FALSE(controls.checked(IDC_LISTP_SHOW_GRID));
    EXPECT_TRUE(controls.checked(IDC_LISTP_RECALC_ON_MONTH));
    EXPECT_TRUE(controls.checked(IDC_LISTP_RECALC_ON_USER));
    EXPECT_TRUE(controls.checked(IDC_LISTP_EDIT_ALL_DATA));
    EXPECT_FALSE(controls.checked(IDC_LISTP_AUTO_DETECT_USER));
    EXPECT_TRUE(controls.checked(IDC_LISTP_LIST_ALL_USERS));
    EXPECT_FALSE(controls.checked(IDC_LISTP_CUSTOM_MONTH_START));
    EXPECT_EQ(world.image, before);
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST_F(ListPageTest, StoreWritesExactlyThePagesFields) {
    Name(world.image, 1, "Ola");
    Open(1);
    // One click on each box turns its default around. The box of the month start comes on here,
    // before the day is typed, since the day field is disabled without it.
    for (int id : {IDC_LISTP_CUSTOM_MONTH_START, IDC_LISTP_RECALC_ON_MONTH,
                   IDC_LISTP_RECALC_ON_USER, IDC_LISTP_EDIT_ALL_DATA, IDC_LISTP_AUTO_DETECT_USER,
                   IDC_LISTP_LIST_ALL_USERS, IDC_LISTP_SHOW_GRID})
        world.Toggle(id);
    world.Type(IDC_LISTP_MONTH_START_DAY, "15");
    world.Type(IDC_LISTP_USER_NAME, "Piotr"); // typed, not added

    // Kept apart from world.image, so a name written by Store would show: neither the existing
    // "Ola" nor the typed "Piotr" may reach it. The negotiation time stands for a field the page
    // does not own and has to survive.
    SettingsBlock target; // the default image: user slots empty
    target.negotiationSeconds = 33;
    page().Store(target);
    SettingsBlock expected;
    expected.negotiationSeconds = 33;
    expected.monthStartDay = 15;
    expected.customMonthStart = 1;
    expected.recalcOnMonthChange = 1;
    expected.recalcOnUserChange = 1;
    expected.editAllConnectionData = 1;
    expected.autoDetectUser = 0;
    expected.listAllUsers = 1;
    expected.showGrid = 0;
    EXPECT_EQ(target, expected);
}

} // namespace
} // namespace taryfon
