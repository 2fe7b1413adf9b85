/*
 * Reads the system's tick counter and its local time, the latter converted to the program's own
 * SystemTime.
 */
#include "platform/win32/clock.h"

#include "platform/win32/system_time.h"

namespace taryfon {

uint32_t Win32Clock::TickCount() {
    return GetTickCount();
}

SystemTime Win32Clock::LocalTime() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return FromSystemTime(t);
}

} // namespace taryfon
