#pragma once
// The plain fields of the options pages: check boxes that each show one flag of the image,
// and number edits read back as the save reads them.

#include "core/settings.h"
#include "platform/controls.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace taryfon {

// A check box and the flag it shows.
struct FlagField {
    int id;
    uint32_t SettingsBlock::*flag;
};

// Each box checked when its flag is 1.
inline void LoadFlags(Controls& controls, const SettingsBlock& image,
                      std::span<const FlagField> fields) {
    for (const FlagField& field : fields)
        controls.setChecked(field.id, image.*field.flag == 1);
}

// Each flag 1 when its box is checked, else 0, in the order of the table.
inline void StoreFlags(Controls& controls, SettingsBlock& image,
                       std::span<const FlagField> fields) {
    for (const FlagField& field : fields)
        image.*field.flag = controls.checked(field.id) ? 1 : 0;
}

// A number field's text as an unsigned decimal: a text that is not a number gives 0, and a
// number too big for 32 bits gives the largest one, so it stays above every limit.
inline uint32_t FieldNumber(std::string_view text) {
    if (text.empty())
        return 0;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > UINT32_MAX)
            value = UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}

} // namespace taryfon
