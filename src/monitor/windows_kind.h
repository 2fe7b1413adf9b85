#pragma once
// Which Windows the program runs on, as far as the monitor cares: the kind decides how the
// transfer statistics are gathered.

#include <cstdint>

namespace taryfon {

// A system the program was not made for: no transfer statistics.
constexpr int32_t kWindowsUnsupported = -1;
// Windows 95/98/Me: the performance statistics of the registry.
constexpr int32_t kWindows9x = 1;
// Windows 2000/XP and later: the remote-access statistics call.
constexpr int32_t kWindowsNt = 2;

} // namespace taryfon
