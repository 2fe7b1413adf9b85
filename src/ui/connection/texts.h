#pragma once
// The connection dialogs' texts, in CP1250 as the windows show them: each made once from its
// UTF-8 spelling here and kept for the run.

#include <string>

namespace taryfon {

// "Dodaj" or "Zmień" with a duration of no seconds.
const std::string& ZeroDurationMessage();

} // namespace taryfon
