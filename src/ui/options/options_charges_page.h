#pragma once
// The "Opłaty" page (template 107) is made by MakeChargesPage (ui/options/options_pages.h).
// Here are the hh:mm texts that its peak hours and the packages page's zone hours share, and
// the rules of such a pair of hour fields.

#include "platform/controls.h"
#include "platform/message_box.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace taryfon {

// The kinds of time text: hh:mm and hh:mm:ss.
constexpr int kTimeHoursMinutes = 5;
constexpr int kTimeHoursMinutesSeconds = 8;

// A time of day as hh:mm or hh:mm:ss, each part with a leading zero below 10; an unknown
// kind gives an empty text.
std::string FormatTimeText(int kind, uint32_t seconds);
// Characters 1-2 as hours, 4-5 as minutes and, for hh:mm:ss, 7-8 as seconds, read without
// checks; -1 for an unknown kind.
int32_t ParseTimeText(int kind, std::string_view text);

enum class TimeTextCheck { Incomplete, Right, Wrong };
// An hour field's text after a change: three characters with a colon last and any other
// length than 3 or 5 are incomplete; five characters must be a time from 00:00 to 23:59.
TimeTextCheck CheckTimeText(std::string_view text);

// A start and an end field of hh:mm and the page's copies of the two times. A right start
// goes into its copy; a right end only when it is later than the copy of the start, else
// the end field is emptied and the copy keeps its time. Wrong texts stay in the field.
class HourFields {
public:
    HourFields(int startId, int endId, int32_t& start, int32_t& end)
        : startId_(startId), endId_(endId), start_(start), end_(end) {}

    void Show(Controls& controls);
    // False when `id` is neither field. While `quiet`, no message box opens and the end is
    // stored without the comparison, as it is the copy the field was just shown from.
    bool OnTextChanged(int id, Controls& controls, MessageBoxes& messages, bool quiet);

private:
    int startId_;
    int endId_;
    int32_t& start_;
    int32_t& end_;
};

} // namespace taryfon
