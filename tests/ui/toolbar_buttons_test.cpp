// The toolbar's buttons in order, the tooltip of each command and the picture's size rule.

#include "core/cp1250.h"
#include "ui/main/toolbar_buttons.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

TEST(ToolbarEntries, NineButtonsBetweenTwoSeparatorsLeftToRight) {
    struct Expected {
        bool separator;
        int picture;
        int commandId;
    };
    // Pictures run from 0 to 8 in button order, but command ids do not: 3008 stands between 3003
    // and 3004. The zeros of the separators are fillers that the loop does not compare.
    const Expected expected[] = {{true, 0, 0},     {false, 0, 3001}, {false, 1, 3002},
                                 {false, 2, 3003}, {false, 3, 3008}, {false, 4, 3004},
                                 {false, 5, 3005}, {false, 6, 3006}, {false, 7, 3007},
                                 {true, 0, 0},     {false, 8, 3018}};
    const auto& entries = ToolbarEntries();
    // The loop indexes `expected` by the size of `entries`, so a longer list has to stop the test
    // here or it would read past the array.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].separator, expected[i].separator);
        if (!expected[i].separator) {
            EXPECT_EQ(entries[i].picture, expected[i].picture);
            EXPECT_EQ(entries[i].commandId, expected[i].commandId);
        }
    }
}

TEST(ToolbarTooltip, EachCommandHasItsTextInCp1250) {
    const std::pair<int, const char*> cases[] = {
        {3001, "Przelicza listę po zmianie dat lub użytkownika"},
        {3002, "Dokonuje edycji zaznaczonej pozycji na liście"},
        {3003, "Dodaje nowe połączenie do listy, w polu id pojawi się znak +"},
        {3008, "Usuwa zaznaczoną pozycję na liście"},
        {3004, "Wyświetla połączenia z listy w systemowym edytorze tekstowym"},
        {3005, "Statystyka - opcja w przygotowaniu"},
        {3006, "Tu dokonujemy zmiany ustawień programu"},
        {3007, "Info - informacje o programie"},
        {3018, "Pomoc - wyświetla plik pomocy"},
    };
    for (const auto& [id, utf8] : cases) {
        SCOPED_TRACE(id);
        // A missing tooltip ends the test before the null pointer reaches the conversion below.
        ASSERT_NE(ToolbarTooltip(id), nullptr);
        EXPECT_EQ(Cp1250ToUtf8(ToolbarTooltip(id)), utf8);
    }
    // "ś" of the help text is the CP1250 byte 0x9C.
    EXPECT_EQ(std::string(ToolbarTooltip(3018)).substr(10, 1), "\x9c");
}

TEST(ToolbarTooltip, OtherIdsHaveNone) {
    // The ids sit just outside 3001 to 3008 and on both sides of 3018.
    for (int id : {0, 3000, 3009, 3015, 3017, 3019, -1})
        EXPECT_EQ(ToolbarTooltip(id), nullptr) << id;
}

TEST(HimetricToPixels, ScalesByPixelsPerInchAndRoundsToNearest) {
    // 405 pixels at 96 dpi are 10715.6 hundredths of a millimetre, stored as 10716 or 10715.
    EXPECT_EQ(HimetricToPixels(10716, 96), 405);
    // 10715 x 96 / 2540 is 404.98, which cutting off the fraction would turn into 404.
    EXPECT_EQ(HimetricToPixels(10715, 96), 405);
    EXPECT_EQ(HimetricToPixels(926, 96), 35); // 35 px = 926.04
    // 2540 hundredths of a millimetre are one inch, so the result equals the dpi.
    EXPECT_EQ(HimetricToPixels(2540, 120), 120);
    EXPECT_EQ(HimetricToPixels(0, 96), 0);
}

} // namespace
} // namespace taryfon
