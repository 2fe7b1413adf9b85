#pragma once
// The texts the Win32 windows write themselves, in CP1250 (widened at the call), each made
// once from its UTF-8 spelling here.

#include <string>

namespace taryfon {

// The monitor window's cost field before the first tick.
const std::string& MonitorStartCost();

// The comparison window's header of the connection count, shorter than the console's.
const std::string& CompareConnectionsHeader();

} // namespace taryfon
