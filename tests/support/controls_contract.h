/*
 * Drives the controls of a freshly made dialog through `Controls` calls and checks what can be
 * read back and which notifications the parent window got. A `ControlsKind` brings the factory;
 * the fixture calls it before each test and holds the result as the subject. From there a test
 * acts through `controls()`, while `subject()` shows what the parent was told or what the user
 * would meet. Steps within a test build on one another: a range is set before a position, and the
 * recorded changes are often cleared halfway so that the final list holds just the later ones.
 */
#pragma once
// The same control sequences, run against each implementation of `Controls` over the
// controls of the test dialog (support/test_dialog.h): the Win32 controls of the real
// dialog under Wine, and the in-memory controls the page tests use. What the Win32
// controls do is the truth; the in-memory ones must do the same wherever a page's logic
// could tell them apart. Include this header in one file of a test program and
// instantiate `ControlsContract` there with a factory.

#include "core/cp1250.h"
#include "platform/controls.h"
#include "support/test_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace taryfon::testing {

// The controls of a fresh test dialog, with what their parent window was told.
class ControlsUnderTest {
public:
    // The fixture deletes the implementation through a pointer to this base, so the destructor has
    // to be virtual.
    virtual ~ControlsUnderTest() = default;
    // Tests call this anew for every step, so within one subject it must keep returning the same
    // controls with their state.
    virtual Controls& controls() = 0;
    // The change notifications of edits (EN_CHANGE), in order, each with the edit's text
    // at the time it arrived.
    virtual std::vector<std::pair<int, std::string>> changes() = 0;
    // This forgets the recorded changes. The scroll count has no such reset, so a test expecting 0
    // scrolls also covers the creation of the dialog.
    virtual void clearChanges() = 0;
    // Scroll notifications of up-downs (WM_VSCROLL) so far.
    virtual int scrolls() = 0;
    virtual bool visible(int id) = 0;
    // The most characters the user can type into the edit.
    virtual int textLimit(int id) = 0;
};

// One implementation: its name in the test names, and how to make a fresh one.
struct ControlsKind {
    // Just the pointer is kept, so the text must outlive the test run, as a string literal does.
    const char* name;
    // Called once for each test. It must return a new object, since tests count on untouched
    // controls, such as an unchecked box and an empty list.
    std::function<std::unique_ptr<ControlsUnderTest>()> make;
};

// GoogleTest finds this by its name and argument type and prints the kind's name where it would
// otherwise dump the bytes of the struct.
inline void PrintTo(const ControlsKind& kind, std::ostream* out) {
    *out << kind.name;
}

using Changes = std::vector<std::pair<int, std::string>>;

class ControlsContract : public ::testing::TestWithParam<ControlsKind> {
protected:
    // The factory runs here rather than in the constructor so that a null result can be a fatal
    // assertion: it leaves `SetUp` before the pointer is used, and GoogleTest then skips the test
    // body.
    void SetUp() override {
        subject_ = GetParam().make();
        ASSERT_NE(subject_, nullptr);
        // Filling a new dialog may already raise change notifications; dropping them lets a test
        // compare the whole list with its own steps.
        subject_->clearChanges();
    }

    // Valid once `SetUp` has succeeded, as it dereferences the subject.
    Controls& controls() { return subject_->controls(); }
    ControlsUnderTest& subject() { return *subject_; }

private:
    std::unique_ptr<ControlsUnderTest> subject_;
};

// Texts go in and come back as CP1250, one byte per letter; the UTF-8 form serves the failure
// message. The empty text comes last, so it must wipe out "12,50 zł".
TEST_P(ControlsContract, TextsKeepEveryPolishLetter) {
    const char* texts[] = {"Zażółć gęślą jaźń", "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż", "12,50 zł", ""};
    for (const char* utf8 : texts) {
        const std::string text = Utf8ToCp1250(utf8);
        controls().setText(IDC_TEST_EDIT, text);
        controls().setText(IDC_TEST_LABEL, text);
        EXPECT_EQ(controls().text(IDC_TEST_EDIT), text) << utf8;
        EXPECT_EQ(controls().text(IDC_TEST_LABEL), text) << utf8;
    }
}

// The second "12" equals the text already there and still counts, so an implementation must not
// skip equal texts. The label leaves no entry between the edits.
TEST_P(ControlsContract, SettingAnEditsTextRaisesItsChangeNotificationEveryTime) {
    controls().setText(IDC_TEST_EDIT, "12");
    controls().setText(IDC_TEST_EDIT, "12");
    controls().setText(IDC_TEST_LABEL, "label");
    controls().setText(IDC_TEST_SELECTOR, "");
    EXPECT_EQ(subject().changes(),
              (Changes{{IDC_TEST_EDIT, "12"}, {IDC_TEST_EDIT, "12"}, {IDC_TEST_SELECTOR, ""}}))
        << "the text is in place when the notification arrives; a static raises none";
}

TEST_P(ControlsContract, ATypingLimitCutsNoTextTheProgramSets) {
    controls().limitText(IDC_TEST_EDIT, 12);
    EXPECT_EQ(subject().textLimit(IDC_TEST_EDIT), 12);
    // This text has 16 characters against a limit of 12, and all 16 must stay.
    controls().setText(IDC_TEST_EDIT, "AutoStart 123456");
    EXPECT_EQ(controls().text(IDC_TEST_EDIT), "AutoStart 123456");
}

TEST_P(ControlsContract, CheckBoxFollowsItsSettingQuietly) {
    EXPECT_FALSE(controls().checked(IDC_TEST_CHECK));
    controls().setChecked(IDC_TEST_CHECK, true);
    EXPECT_TRUE(controls().checked(IDC_TEST_CHECK));
    // Checking a checked box again shows that the call sets a state and does not toggle it.
    controls().setChecked(IDC_TEST_CHECK, true);
    EXPECT_TRUE(controls().checked(IDC_TEST_CHECK));
    controls().setChecked(IDC_TEST_CHECK, false);
    EXPECT_FALSE(controls().checked(IDC_TEST_CHECK));
    EXPECT_TRUE(subject().changes().empty());
}

TEST_P(ControlsContract, EnableAndShowEachAffectOnlyTheirControl) {
    EXPECT_TRUE(controls().enabled(IDC_TEST_BUTTON));
    controls().enable(IDC_TEST_BUTTON, false);
    EXPECT_FALSE(controls().enabled(IDC_TEST_BUTTON));
    EXPECT_TRUE(controls().enabled(IDC_TEST_EDIT));
    EXPECT_TRUE(subject().visible(IDC_TEST_BUTTON)) << "disabled is not hidden";
    controls().enable(IDC_TEST_BUTTON, true);
    EXPECT_TRUE(controls().enabled(IDC_TEST_BUTTON));

    EXPECT_TRUE(subject().visible(IDC_TEST_EDIT));
    controls().show(IDC_TEST_EDIT, false);
    EXPECT_FALSE(subject().visible(IDC_TEST_EDIT));
    EXPECT_TRUE(controls().enabled(IDC_TEST_EDIT)) << "hidden is not disabled";
    EXPECT_TRUE(subject().visible(IDC_TEST_BUTTON));
    controls().show(IDC_TEST_EDIT, true);
    EXPECT_TRUE(subject().visible(IDC_TEST_EDIT));
}

// The list of changes must hold the single entry "50", so setting the range alone may not write to
// the buddy.
TEST_P(ControlsContract, AWritingUpDownPutsItsPositionIntoItsBuddy) {
    controls().setSpinnerRange(IDC_TEST_NUMBER_SPIN, 0, 90);
    controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 50);
    EXPECT_EQ(controls().spinnerPosition(IDC_TEST_NUMBER_SPIN), 50);
    EXPECT_EQ(controls().text(IDC_TEST_NUMBER), "50");
    EXPECT_EQ(subject().changes(), (Changes{{IDC_TEST_NUMBER, "50"}}));
    EXPECT_EQ(subject().scrolls(), 0) << "setting the position is no scroll";
}

TEST_P(ControlsContract, AnUpDownKeepsItsPositionInsideItsRange) {
    struct Case {
        int low, high, position, kept;
    };
    // The bounds may come in either order: 90..0 still means 0 to 90, so 1200 is kept as 90 and -3
    // as 0. A range of one value, 5..5, turns 9 into 5.
    const Case cases[] = {
        {0, 90, 1200, 90}, {0, 90, -3, 0},     {0, 90, 90, 90},      {0, 90, 0, 0},
        {90, 0, 1200, 90}, {90, 0, -3, 0},     {90, 0, 45, 45},      {1, 12, 13, 12},
        {5, 5, 9, 5},      {-20, -10, 0, -10}, {-20, -10, -30, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high << " set " << c.position);
        controls().setSpinnerRange(IDC_TEST_NUMBER_SPIN, c.low, c.high);
        controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, c.position);
        EXPECT_EQ(controls().spinnerPosition(IDC_TEST_NUMBER_SPIN), c.kept);
        EXPECT_EQ(controls().text(IDC_TEST_NUMBER), std::to_string(c.kept));
    }
    EXPECT_EQ(subject().scrolls(), 0);
}

TEST_P(ControlsContract, AnUpDownWritesItsBuddyOnlyWhenItsTextWouldChange) {
    controls().setSpinnerRange(IDC_TEST_NUMBER_SPIN, 0, 90);
    controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 30);
    subject().clearChanges();
    // The buddy already shows 30, so nothing is written. Next, 200 becomes 90 and is written once;
    // 95 also becomes 90, which the buddy shows by then.
    controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 30);
    controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 200); // kept at 90
    controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 95);  // kept at 90 again
    EXPECT_EQ(subject().changes(), (Changes{{IDC_TEST_NUMBER, "90"}}));
}

TEST_P(ControlsContract, AWritingUpDownReadsItsPositionBackFromItsBuddy) {
    controls().setSpinnerRange(IDC_TEST_NUMBER_SPIN, 0, 90);
    controls().setSpinnerPosition(IDC_TEST_NUMBER_SPIN, 30);
    struct Case {
        const char* typed;
        int position;
    };
    // The text the user typed counts when it is a number inside the range; otherwise the
    // up-down keeps the position it had.
    const Case cases[] = {{"17", 17}, {"abc", 17}, {"200", 17}, {"90", 90},
                          {"-1", 90}, {"", 0},     {"7x", 0},   {"5", 5}};
    // The cases form a chain, so their order matters: "17" is taken, then "abc" and "200" leave
    // 17; "90" is taken and "-1" leaves 90. An empty text counts as 0, which "7x" then leaves in
    // place. Reading the position after each text matters too, as that is when the in-memory
    // up-down adopts the number.
    for (const Case& c : cases) {
        controls().setText(IDC_TEST_NUMBER, c.typed);
        EXPECT_EQ(controls().spinnerPosition(IDC_TEST_NUMBER_SPIN), c.position) << c.typed;
    }
}

TEST_P(ControlsContract, AnUpDownWithoutAWritingBuddyLeavesItsTextAlone) {
    controls().setText(IDC_TEST_SELECTOR, "     wszyscy");
    subject().clearChanges();
    controls().setSpinnerRange(IDC_TEST_SELECTOR_SPIN, 0, 10);
    controls().setSpinnerPosition(IDC_TEST_SELECTOR_SPIN, 3);
    EXPECT_EQ(controls().spinnerPosition(IDC_TEST_SELECTOR_SPIN), 3);
    EXPECT_EQ(controls().text(IDC_TEST_SELECTOR), "     wszyscy");
    // The number 7 lies within 0..10, yet the position must stay 3: without a writing buddy the
    // text is not read back either.
    controls().setText(IDC_TEST_SELECTOR, "7");
    EXPECT_EQ(controls().spinnerPosition(IDC_TEST_SELECTOR_SPIN), 3);
    EXPECT_EQ(subject().changes(), (Changes{{IDC_TEST_SELECTOR, "7"}}));
    EXPECT_EQ(subject().scrolls(), 0);
}

TEST_P(ControlsContract, DatePickerKeepsTheDateAndNamesItsWeekday) {
    struct Case {
        SystemTime set;
        uint16_t dayOfWeek;
    };
    // The weekday given is ignored: the picker works it out from the date.
    const Case cases[] = {
        {{2004, 2, 3, 29, 0, 0, 0, 0}, 0},     // a Sunday
        {{2003, 12, 0, 31, 13, 45, 30, 0}, 3}, // a Wednesday
        {{2000, 1, 0, 1, 23, 59, 59, 0}, 6},   // a Saturday
    };
    // The third field is the weekday given and the fourth the day: 29 February 2004 is passed with
    // weekday 3 and must read back as 0. The last case stays in the picker as the starting point
    // for the impossible dates below.
    for (const Case& c : cases) {
        controls().setDateTime(IDC_TEST_DATE, c.set);
        const SystemTime read = controls().dateTime(IDC_TEST_DATE);
        SCOPED_TRACE(::testing::Message() << c.set.year << "-" << c.set.month << "-" << c.set.day);
        EXPECT_EQ(read.year, c.set.year);
        EXPECT_EQ(read.month, c.set.month);
        EXPECT_EQ(read.day, c.set.day);
        EXPECT_EQ(read.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(read.hour, c.set.hour);
        EXPECT_EQ(read.minute, c.set.minute);
        EXPECT_EQ(read.second, c.set.second);
    }
    // Each entry breaks one rule: 30 February, month 13, day 0, hour 24, minute 60. Every one must
    // leave 2000-01-01 23:59:59 from the loop above, so a bad time may not let its valid date
    // through.
    const SystemTime impossible[] = {{2003, 2, 0, 30, 0, 0, 0, 0},
                                     {2003, 13, 0, 1, 0, 0, 0, 0},
                                     {2003, 5, 0, 0, 0, 0, 0, 0},
                                     {2003, 5, 0, 5, 24, 0, 0, 0},
                                     {2003, 5, 0, 5, 0, 60, 0, 0}};
    for (const SystemTime& date : impossible) {
        controls().setDateTime(IDC_TEST_DATE, date);
        const SystemTime kept = controls().dateTime(IDC_TEST_DATE);
        SCOPED_TRACE(::testing::Message() << date.year << "-" << date.month << "-" << date.day
                                          << " " << date.hour << ":" << date.minute);
        EXPECT_EQ(kept.year, 2000) << "an impossible date leaves the picker as it was";
        EXPECT_EQ(kept.month, 1);
        EXPECT_EQ(kept.day, 1);
        EXPECT_EQ(kept.hour, 23);
    }
    EXPECT_TRUE(subject().changes().empty());
}

TEST_P(ControlsContract, ListBoxKeepsItsLinesInOrderAndOneSelection) {
    const std::vector<std::string> users = {Utf8ToCp1250("[B] Żółw"), Utf8ToCp1250("[A] Kowalski"),
                                            Utf8ToCp1250("[C] ")};
    for (const auto& line : users) {
        controls().addLine(IDC_TEST_LIST, line);
    }
    EXPECT_EQ(controls().lines(IDC_TEST_LIST), users) << "in the order added";
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), -1);
    controls().selectLine(IDC_TEST_LIST, 1);
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), 1);
    controls().selectLine(IDC_TEST_LIST, 2);
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), 2);
    controls().selectLine(IDC_TEST_LIST, -1);
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), -1);
}

TEST_P(ControlsContract, ListBoxSelectionPastTheEndAndAfterClearing) {
    controls().addLine(IDC_TEST_LIST, "a");
    controls().addLine(IDC_TEST_LIST, "b");
    controls().selectLine(IDC_TEST_LIST, 1);
    // With two lines the valid indexes are 0 and 1, so 2 is the first one past the end.
    controls().selectLine(IDC_TEST_LIST, 2);
    const int pastTheEnd = controls().selectedLine(IDC_TEST_LIST);
    controls().selectLine(IDC_TEST_LIST, 1);
    controls().selectLine(IDC_TEST_LIST, -5);
    const int negative = controls().selectedLine(IDC_TEST_LIST);
    EXPECT_EQ(pastTheEnd, 1) << "an index past the end changes nothing";
    EXPECT_EQ(negative, 1);

    controls().clearLines(IDC_TEST_LIST);
    EXPECT_TRUE(controls().lines(IDC_TEST_LIST).empty());
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), -1);
    // Index 0 is past the end of an empty list. The request must not be remembered either, or the
    // line added next would come up selected.
    controls().selectLine(IDC_TEST_LIST, 0);
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), -1) << "nothing to select";
    controls().addLine(IDC_TEST_LIST, "c");
    EXPECT_EQ(controls().selectedLine(IDC_TEST_LIST), -1) << "a new line is not selected";
}

} // namespace taryfon::testing
