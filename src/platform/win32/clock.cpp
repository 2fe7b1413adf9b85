#include "platform/win32/clock.h"

#include <windows.h>

namespace taryfon {

uint32_t Win32Clock::TickCount() {
    return GetTickCount();
}

SystemTime Win32Clock::LocalTime() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth,  t.wDayOfWeek, t.wDay,
            t.wHour, t.wMinute, t.wSecond,    t.wMilliseconds};
}

} // namespace taryfon
