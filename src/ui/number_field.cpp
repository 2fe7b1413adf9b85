/*
 * Converts between the text of an edit field and an unsigned number; a text without leading digits
 * reads as 0, so callers have no error case to handle.
 */
#include "ui/number_field.h"

#include "core/format.h"
#include "platform/controls.h"

#include <limits>

namespace taryfon {

uint32_t ReadNumber(std::string_view text) {
    constexpr uint64_t kHighest = std::numeric_limits<uint32_t>::max();
    uint64_t value = 0;
    for (char letter : text) {
        if (letter < '0' || letter > '9')
            break;
        value = value * 10 + static_cast<uint64_t>(letter - '0');
        // Tested after each digit, so value never exceeds 4294967295 before the next
        // multiplication and the 64-bit sum cannot wrap: 4294967296 gives 4294967295.
        if (value > kHighest)
            return static_cast<uint32_t>(kHighest);
    }
    return static_cast<uint32_t>(value);
}

uint32_t ReadNumberField(Controls& controls, int id) {
    return ReadNumber(controls.text(id));
}

void LimitNumberField(Controls& controls, int id, uint32_t highest) {
    if (ReadNumberField(controls, id) > highest)
        ShowNumber(controls, id, highest);
}

void ShowNumber(Controls& controls, int id, uint32_t value) {
    controls.setText(id, FormatUnsigned(value));
}

uint32_t CheckedFlag(Controls& controls, int id) {
    return controls.checked(id) ? 1 : 0;
}

} // namespace taryfon
