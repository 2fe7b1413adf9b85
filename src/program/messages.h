#pragma once
// Texts of the program's message boxes that more than one command shows (CP1250).

#include <string>

namespace taryfon {

// The connection table has no room for one more record.
const std::string& TableFullMessage();

// An import is refused: the data file holds bytes behind its first empty slot. One line.
const std::string& BytesBehindTableMessage();

// At start: another program (a taryfon-cli import) kept the data folder for the whole wait.
const std::string& FolderInUseMessage();

} // namespace taryfon
