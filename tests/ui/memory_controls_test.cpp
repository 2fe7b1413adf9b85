#include "support/memory_controls.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MemoryControls;

TEST(MemoryControls, SettingAnEditRaisesItsChangeNotificationButAStaticStaysQuiet) {
    MemoryControls controls;
    std::vector<std::pair<int, std::string>> seen;
    controls.onTextChanged = [&](int id) { seen.emplace_back(id, controls.text(id)); };
    controls.declareStatic(7);
    controls.setText(5, "12");
    controls.setText(5, "12");
    controls.setText(7, "label");
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{5, "12"}, {5, "12"}}));
}

TEST(MemoryControls, AnUpDownWritesItsBuddyWithoutAScrollNotification) {
    MemoryControls controls;
    int scrolls = 0;
    controls.onSpinnerScrolled = [&](int, int) { ++scrolls; };
    controls.setBuddy(11, 10);
    controls.setSpinnerRange(11, 1, 30);
    controls.setSpinnerPosition(11, 45);
    EXPECT_EQ(controls.text(10), "30") << "the position stays inside the range";
    EXPECT_EQ(controls.changeLog, std::vector<int>{10});
    EXPECT_EQ(scrolls, 0);

    controls.stepSpinner(11, -1);
    EXPECT_EQ(controls.text(10), "29");
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(controls.changeLog, (std::vector<int>{10, 10}));
}

} // namespace
} // namespace taryfon
