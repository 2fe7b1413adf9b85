#pragma once
// The period and user the list, its totals and the report show.

#include "core/record.h"

#include <cstdint>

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

} // namespace taryfon
