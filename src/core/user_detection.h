#pragma once
// Recognising the logged-on Windows user among the ten user slots of the settings image.

#include "core/settings.h"

#include <optional>
#include <string_view>

namespace taryfon {

struct UserDetection {
    // 1..10, or 0 for no user.
    int currentUserNumber = 0;
    // The name was put into a slot, so the image must be saved at once.
    bool saveSettings = false;
};

// `userName` is the Windows user name in CP1250, or nothing when it could not be read (an
// empty name counts as unread). A name longer than a slot holds is cut to 30 bytes. With
// `autoDetectUser` on, the first slot holding exactly that name gives the number; else the
// name takes the first free slot, or slot 10 when all are taken.
UserDetection DetectCurrentUser(SettingsBlock& settings, std::optional<std::string_view> userName);

} // namespace taryfon
