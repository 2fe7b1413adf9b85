#pragma once
// The plain fields of the options pages: check boxes that each show one flag of the image,
// and digits-only edits read as the save reads them, each with an upper limit applied while
// the user types.

#include "core/settings.h"
#include "platform/controls.h"

#include <cstdint>
#include <span>

namespace taryfon {

// A check box and the flag it shows.
struct FlagField {
    int id;
    uint32_t SettingsBlock::*flag;
};

// Each box checked when its flag is 1.
void LoadFlags(Controls& controls, const SettingsBlock& image, std::span<const FlagField> fields);
// Each flag 1 when its box is checked, else 0, in the order of the table.
void StoreFlags(Controls& controls, SettingsBlock& image, std::span<const FlagField> fields);
// A check box as a settings flag: 1 when checked, else 0.
uint32_t CheckedFlag(Controls& controls, int id);

// A number field's value as the save reads it (`ParseFieldNumber`).
uint32_t ReadNumberField(Controls& controls, int id);
// A field whose number is above `highest` is set to `highest`; gives the value it now holds.
uint32_t LimitNumberField(Controls& controls, int id, uint32_t highest);
void ShowNumber(Controls& controls, int id, uint32_t value);

} // namespace taryfon
