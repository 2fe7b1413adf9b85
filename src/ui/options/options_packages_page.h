#pragma once
// The "Pakiety" page (template 112) is made by MakePackagesPage (ui/options/options_pages.h).
// Here are the texts of its two price fields.

#include <string>
#include <string_view>

namespace taryfon {

// What the keyboard may type into a price field.
constexpr std::string_view kPriceCharacters = "0123456789,.";

// A price copy as its field shows it: two decimals cut, not rounded, from the shortest text
// that reads back as the same double, so that showing a price and storing the shown text
// back never changes it (1.15 shows as "1.15", 7.0 as "7,00").
std::string PriceText(double price);
// A price field's text as a price: its first six characters, cut two characters after the
// first "," or ".", as money ("12,345" is 12.34, ",00" is 0).
double PriceFromText(std::string_view text);

} // namespace taryfon
