/*
 * Moves flags and numbers between controls and settings values, for pages that describe their
 * check boxes in a table.
 */
#include "ui/options/options_fields.h"

#include "core/format.h"

namespace taryfon {

void LoadFlags(Controls& controls, const SettingsBlock& image, std::span<const FlagField> fields) {
    // Only 1 shows as checked; another stored value appears unchecked and is saved as 0 unless the
    // box is then checked.
    for (const FlagField& field : fields)
        controls.setChecked(field.id, image.*field.flag == 1);
}

void StoreFlags(Controls& controls, SettingsBlock& image, std::span<const FlagField> fields) {
    for (const FlagField& field : fields)
        image.*field.flag = CheckedFlag(controls, field.id);
}

uint32_t CheckedFlag(Controls& controls, int id) {
    return controls.checked(id) ? 1 : 0;
}

uint32_t ReadNumberField(Controls& controls, int id) {
    return ParseFieldNumber(controls.text(id));
}

uint32_t LimitNumberField(Controls& controls, int id, uint32_t highest) {
    const uint32_t value = ReadNumberField(controls, id);
    if (value <= highest)
        return value;
    // If this raises the change rule again, the second pass reads highest, returns above and ends
    // the cycle.
    ShowNumber(controls, id, highest);
    return highest;
}

void ShowNumber(Controls& controls, int id, uint32_t value) {
    controls.setText(id, FormatUnsigned(value));
}

} // namespace taryfon
