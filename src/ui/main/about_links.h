#pragma once
// The About box's three link labels as values: what each shows and opens, and the marks
// that make a link red while the pointer is on it and blue again once it moves over the box.

#include <array>
#include <cstdint>
#include <string>

namespace taryfon {

// One 32-bit value per label: bits 0..7 the armed mark (1 = the pointer has left the label
// since it was last highlighted), bits 8..15 the hot mark (non-zero = highlighted).
using LinkState = uint32_t;

constexpr uint32_t ArmedMark(LinkState state) {
    return state & 0xFFu;
}
constexpr uint32_t HotMark(LinkState state) {
    return (state >> 8) & 0xFFu;
}

// The link labels in the order the pointer over the box arms them: 1402, 1404, 1405.
constexpr int kAboutLinkCount = 3;
const std::array<int, kAboutLinkCount>& AboutLinkIds();

// What link label `id` shows, and what the shell opens for it; empty for another id.
std::string AboutLinkText(int id);
std::string AboutLinkTarget(int id);

// The pointer moved over a link: an armed link becomes hot. Returns whether it changed
// (and so needs repainting).
bool PointerOnLink(LinkState& state);

// The pointer moved over the box: the first link of AboutLinkIds() not yet armed is armed
// and no longer hot. Returns its index, or -1 when all three were armed.
int PointerOnBox(std::array<LinkState, kAboutLinkCount>& states);

// A link's text colour as 0x00BBGGRR: red while hot, blue otherwise.
uint32_t LinkTextColour(LinkState state);

} // namespace taryfon
