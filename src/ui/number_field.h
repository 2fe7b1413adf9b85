#pragma once
// The number fields of the options pages: digits-only edits read as unsigned decimal
// numbers, each with an upper limit applied while the user types.

#include <cstdint>
#include <string_view>

namespace taryfon {

class Controls;

// The leading decimal digits as a number, at most 4294967295; no digits give 0.
uint32_t ReadNumber(std::string_view text);
uint32_t ReadNumberField(Controls& controls, int id);

// A field whose number is above `highest` is set to `highest`.
void LimitNumberField(Controls& controls, int id, uint32_t highest);

void ShowNumber(Controls& controls, int id, uint32_t value);

// A check box as a settings flag: 1 when checked, else 0.
uint32_t CheckedFlag(Controls& controls, int id);

} // namespace taryfon
