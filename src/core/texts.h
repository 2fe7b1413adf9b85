#pragma once
// The Polish texts of the core, each written once, in UTF-8, here; they are handed out as
// CP1250 bytes, the way every text of the portable code is kept.

#include <string>

namespace taryfon {

// " zł", the unit after an amount of money.
const std::string& MoneyUnit();

// An import is refused: the data file holds bytes behind its first empty slot. One line.
const std::string& BytesBehindTableMessage();

} // namespace taryfon
