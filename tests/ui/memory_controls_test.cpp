// What only the in-memory controls have: the user's step of an up-down and the log of
// change notifications. The behaviour they share with the Win32 controls is in the
// controls contract (controls_contract_test.cpp).

#include "support/memory_controls.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MemoryControls;

TEST(MemoryControls, AStepByTheUserWritesTheBuddyAndRaisesOneScrollNotification) {
    MemoryControls controls;
    std::vector<std::pair<int, int>> scrolls;
    controls.onSpinnerScrolled = [&](int id, int position) { scrolls.emplace_back(id, position); };
    controls.setBuddy(11, 10);
    controls.setSpinnerRange(11, 1, 30);
    controls.setSpinnerPosition(11, 45);
    EXPECT_EQ(controls.changeLog, std::vector<int>{10});
    EXPECT_TRUE(scrolls.empty());

    controls.stepSpinner(11, -1);
    EXPECT_EQ(controls.text(10), "29");
    controls.stepSpinner(11, +5); // stops at the end of the range
    EXPECT_EQ(controls.text(10), "30");
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{11, 29}, {11, 30}}));
    EXPECT_EQ(controls.changeLog, (std::vector<int>{10, 10, 10}));
}

} // namespace
} // namespace taryfon
