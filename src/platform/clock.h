#pragma once
// Time comes in from outside: the tick count and the local date and time.

#include "core/record.h"

#include <cstdint>

namespace taryfon {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the system started (wraps as GetTickCount does).
    virtual uint32_t TickCount() = 0;
    virtual SystemTime LocalTime() = 0;
};

} // namespace taryfon
