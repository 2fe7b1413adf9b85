#pragma once
// The period and user the list, its totals and the report show.

#include "core/record.h"
#include "core/settings.h"

#include <cstdint>
#include <string>

namespace taryfon {

struct ListPeriod {
    PackedDate periodFrom = 0;
    PackedDate periodTo = 0;
    // 0 = all users, 1..10 = only that user's connections.
    uint32_t listUserFilter = 0;

    bool Selects(const ConnectionRecord& record) const {
        return periodFrom <= record.date && record.date <= periodTo &&
               (listUserFilter == 0 || record.userNumber() == listUserFilter);
    }
};

// "wszyscy" for 0, else the user's Id in brackets, a space and the name from user slot n
// ("[B] Ola"; "[B] " for an empty slot). CP1250.
std::string UserFilterText(const SettingsBlock& settings, uint32_t user);

} // namespace taryfon
