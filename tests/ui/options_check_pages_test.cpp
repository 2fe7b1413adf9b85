// The AntyDialer and Columns pages: each check box shows one flag, and the save writes it
// back, each box to its own field.

#include "options_page_world.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace taryfon {
namespace {

using testing::OptionsPageWorld;
using testing::PageMaker;

struct Box {
    int id;
    // A pointer to member, so one loop can set and compare the field of any box through
    // image.*flag.
    uint32_t SettingsBlock::*flag;
    const char* name;
};

struct PageBoxes {
    const char* page;
    PageMaker make;
    std::vector<Box> boxes;
};

// Worked out from the page tables: 3022, labelled for received data, is "Koszt 1".
const std::vector<PageBoxes>& Pages() {
    static const std::vector<PageBoxes> pages{
        {"AntyDialer",
         &MakeAntyDialerPage,
         {{1701, &SettingsBlock::twoConnectionAlert, "twoConnectionAlert"}}},
        {"Kolumny",
         &MakeColumnsPage,
         {{3020, &SettingsBlock::showEndTimeColumn, "showEndTimeColumn"},
          {3021, &SettingsBlock::showDayNameColumn, "showDayNameColumn"},
          {3024, &SettingsBlock::showAuthTimeColumn, "showAuthTimeColumn"},
          {3022, &SettingsBlock::showCost1Column, "showCost1Column"},
          {3023, &SettingsBlock::showCost2Column, "showCost2Column"},
          {1289, &SettingsBlock::hideSpeedColumn, "hideSpeedColumn"},
          {1290, &SettingsBlock::hideTransferColumn, "hideTransferColumn"},
          {1291, &SettingsBlock::hideCostColumn, "hideCostColumn"},
          {1294, &SettingsBlock::hideUnitsColumn, "hideUnitsColumn"},
          {1293, &SettingsBlock::hideIdColumn, "hideIdColumn"}}},
    };
    return pages;
}

// One flag is set at a time and all boxes of the page are read. Two boxes with exchanged fields
// would pass if all flags were set together, but fail here.
TEST(CheckBoxPages, EachBoxShowsItsOwnFlag) {
    for (const PageBoxes& page : Pages()) {
        for (const Box& on : page.boxes) {
            SCOPED_TRACE(::testing::Message() << page.page << " " << on.name);
            OptionsPageWorld world;
            world.image.*on.flag = 1;
            const SettingsBlock before = world.image;
            world.Open(page.make);
            for (const Box& box : page.boxes)
                EXPECT_EQ(world.controls.checked(box.id), box.id == on.id) << box.name;
            EXPECT_EQ(world.image, before);
        }
    }
}

// The flag is compared with 1, not with zero: a stored 2 leaves the box unchecked.
TEST(CheckBoxPages, OnlyAFlagOfOneIsOn) {
    OptionsPageWorld world;
    world.image.twoConnectionAlert = 2;
    world.Open(&MakeAntyDialerPage);
    EXPECT_FALSE(world.controls.checked(IDC_ANTY_TWO_CONNECTION_ALERT));
}

TEST(CheckBoxPages, StoreWritesEachBoxIntoItsOwnFieldOnly) {
    for (const PageBoxes& page : Pages()) {
        for (const Box& on : page.boxes) {
            SCOPED_TRACE(::testing::Message() << page.page << " " << on.name);
            OptionsPageWorld world;
            world.Open(page.make);
            world.Toggle(on.id);
            // A fresh default block, not the image the page was opened from, so any field the page
            // writes beyond its own shows as a difference.
            SettingsBlock target;
            target.monthStartDay = 9; // a field of another page stays
            world.page->Store(target);
            SettingsBlock expected;
            expected.monthStartDay = 9;
            expected.*on.flag = 1;
            EXPECT_EQ(target, expected);
        }
    }
}

// The target starts with each flag at 1, so a Store that skipped unchecked boxes would leave them
// set. Comparing with a default block works because these flags are 0 by default; a box whose flag
// defaults to 1 would need another expectation.
TEST(CheckBoxPages, StoreClearsEveryUncheckedFlag) {
    for (const PageBoxes& page : Pages()) {
        SCOPED_TRACE(page.page);
        OptionsPageWorld world;
        for (const Box& box : page.boxes)
            world.image.*box.flag = 1;
        world.Open(page.make);
        for (const Box& box : page.boxes)
            world.Toggle(box.id);
        SettingsBlock target = world.image;
        world.page->Store(target);
        EXPECT_EQ(target, SettingsBlock());
    }
}

} // namespace
} // namespace taryfon
