#pragma once
// The records the main window's tests list: March 2004, by day, start and duration.

#include "core/dates.h"
#include "core/record.h"

#include <cstdint>

namespace taryfon::testing {

inline ConnectionRecord MarchRecord(int day, int32_t start, int32_t seconds) {
    ConnectionRecord record;
    record.date = MakePackedDate(2004, 3, static_cast<uint16_t>(day));
    record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
    record.startTime = start;
    record.durationSeconds = seconds;
    return record;
}

} // namespace taryfon::testing
