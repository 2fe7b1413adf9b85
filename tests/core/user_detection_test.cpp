/*
 * Checks how a login name is matched to one of the ten user slots in the settings. A known name
 * yields its slot and leaves the settings alone; an unknown one is written into the first free
 * slot, or into slot ten when none is free, and the result asks for a save. Number 0 means that no
 * user was determined, and then the settings must stay untouched.
 */
#include "core/user_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

// Fills slots from 1 in the order given and leaves the rest free. More than ten names would run
// past the last slot.
SettingsBlock WithUsers(std::initializer_list<const char*> names) {
    SettingsBlock settings;
    int number = 1;
    for (const char* name : names)
        SetFieldText(settings.user(number++).name, name);
    return settings;
}

TEST(DetectCurrentUser, KnownNameGivesItsSlotAndWritesNothing) {
    SettingsBlock settings = WithUsers({"Adam", "Ewa"});
    const SettingsBlock before = settings;
    const UserDetection result = DetectCurrentUser(settings, "Ewa");
    EXPECT_EQ(result.currentUserNumber, 2);
    EXPECT_FALSE(result.saveSettings);
    EXPECT_EQ(settings, before);
}

TEST(DetectCurrentUser, NameInOtherLetterCaseTakesFirstFreeSlot) {
    SettingsBlock settings = WithUsers({"Adam", "Ewa"});
    // Names are compared by exact letter case, so "EWA" counts as a new user beside "Ewa".
    const UserDetection result = DetectCurrentUser(settings, "EWA");
    EXPECT_EQ(result.currentUserNumber, 3);
    EXPECT_TRUE(result.saveSettings);
    EXPECT_EQ(FieldText(settings.user(3).name), "EWA");
    EXPECT_EQ(FieldText(settings.user(2).name), "Ewa");
}

TEST(DetectCurrentUser, DeletedSlotBeforeTheOthersIsReused) {
    SettingsBlock settings = WithUsers({"Adam", "Bartosz", "Ewa"});
    // Deleting clears "Bart" but leaves "osz" in the slot. The new name has exactly four letters,
    // so without its ending zero it would read as "Bartosz" again.
    DeleteUser(settings, 2);
    const UserDetection result = DetectCurrentUser(settings, "Bart");
    EXPECT_EQ(result.currentUserNumber, 2);
    EXPECT_EQ(FieldText(settings.user(2).name), "Bart");
}

TEST(DetectCurrentUser, AllSlotsTakenReplacesSlotTen) {
    SettingsBlock settings =
        WithUsers({"u1", "u2", "u3", "u4", "u5", "u6", "u7", "u8", "u9", "dziesiaty"});
    const UserDetection result = DetectCurrentUser(settings, "nowy");
    EXPECT_EQ(result.currentUserNumber, 10);
    EXPECT_TRUE(result.saveSettings);
    EXPECT_EQ(FieldText(settings.user(10).name), "nowy");
    EXPECT_EQ(FieldText(settings.user(9).name), "u9");
}

TEST(DetectCurrentUser, DetectionOffOrNameUnreadableTouchesNothing) {
    struct Case {
        uint32_t autoDetectUser;
        std::optional<std::string_view> name;
    };
    // Only the value 1 turns detection on; 2 counts as off, even with a name that is known. A
    // missing or empty name has the same outcome.
    for (const Case& c : {Case{0, "Adam"}, Case{2, "Adam"}, Case{1, std::nullopt}, Case{1, ""}}) {
        SettingsBlock settings = WithUsers({"Adam"});
        settings.autoDetectUser = c.autoDetectUser;
        const SettingsBlock before = settings;
        const UserDetection result = DetectCurrentUser(settings, c.name);
        EXPECT_EQ(result.currentUserNumber, 0);
        EXPECT_FALSE(result.saveSettings);
        EXPECT_EQ(settings, before);
    }
}

TEST(DetectCurrentUser, LongNameIsCutToThirtyBytesAndFoundAgain) {
    const std::string longName(40, 'x');
    SettingsBlock settings;
    EXPECT_EQ(DetectCurrentUser(settings, longName).currentUserNumber, 1);
    EXPECT_EQ(FieldText(settings.user(1).name), std::string(30, 'x'));
    // The stored name has 30 letters, so the search must compare the cut form; matching all 40
    // would take another slot on each call.
    const UserDetection again = DetectCurrentUser(settings, longName);
    EXPECT_EQ(again.currentUserNumber, 1);
    EXPECT_FALSE(again.saveSettings);
}

} // namespace
} // namespace taryfon
