#pragma once
// The colours the monitor window paints its fields in, from the live accounting: the
// countdown turns yellow, green and red as the next unit nears, the package's time left
// turns red on white in its last three minutes.

#include "monitor/monitor_state.h"
#include "platform/monitor_view.h"

namespace taryfon {

// RGB as 0x00BBGGRR.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xC80000;

// Control `id` of the monitor window; a brush of None for a control it does not colour.
FieldColours MonitorFieldColours(int id, const LiveAccounting& live);

} // namespace taryfon
