#pragma once
// The program's SystemTime and the system's SYSTEMTIME, member by member.

#include "core/record.h"

#include <windows.h>

namespace taryfon {

inline SystemTime FromSystemTime(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth,  t.wDayOfWeek, t.wDay,
            t.wHour, t.wMinute, t.wSecond,    t.wMilliseconds};
}

inline SYSTEMTIME ToSystemTime(const SystemTime& t) {
    SYSTEMTIME out{};
    out.wYear = t.year;
    out.wMonth = t.month;
    out.wDayOfWeek = t.dayOfWeek;
    out.wDay = t.day;
    out.wHour = t.hour;
    out.wMinute = t.minute;
    out.wSecond = t.second;
    out.wMilliseconds = t.milliseconds;
    return out;
}

} // namespace taryfon
