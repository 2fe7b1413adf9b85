/*
 * Finds the slot of the logged-on user, or claims one for a name not seen before, and tells the
 * caller whether the settings changed.
 */
#include "core/user_detection.h"

namespace taryfon {

namespace {

constexpr int kSlotCount = static_cast<int>(kUserSlotCount);

int FindSlotWithName(const SettingsBlock& settings, std::string_view name) {
    for (int number = 1; number <= kSlotCount; ++number) {
        if (FieldText(settings.user(number).name) == name)
            return number;
    }
    return 0;
}

int FirstFreeSlotOrLast(const SettingsBlock& settings) {
    for (int number = 1; number <= kSlotCount; ++number) {
        if (settings.user(number).isFree())
            return number;
    }
    return kSlotCount;
}

} // namespace

UserDetection DetectCurrentUser(SettingsBlock& settings, std::optional<std::string_view> userName) {
    if (!userName || userName->empty() || settings.autoDetectUser != 1)
        return {};
    // Cut before the search, because stored names are cut too; otherwise a longer name would never
    // match its own slot.
    const std::string_view name = userName->substr(0, kUserNameBytes - 1);
    if (const int number = FindSlotWithName(settings, name); number != 0)
        return {number, false};
    const int number = FirstFreeSlotOrLast(settings);
    // With no slot free this overwrites the name in slot 10.
    SetFieldText(settings.user(number).name, name);
    return {number, true};
}

} // namespace taryfon
