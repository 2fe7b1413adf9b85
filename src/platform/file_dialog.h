#pragma once
// The system's file-open dialog.

#include "platform/message_box.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace taryfon {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` pairs are separated by '|' ("Pliki wav|*.wav"); the title and the filter are
    // CP1250. Returns the chosen file, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> OpenFile(WindowRef owner, std::string_view title,
                                                          std::string_view filter,
                                                          const std::filesystem::path& initial) = 0;
};

} // namespace taryfon
