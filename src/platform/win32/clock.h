#pragma once
// The system's tick count and local time.

#include "platform/clock.h"

namespace taryfon {

class Win32Clock : public Clock {
public:
    uint32_t TickCount() override;
    SystemTime LocalTime() override;
};

} // namespace taryfon
