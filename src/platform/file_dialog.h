#pragma once
// The system's file-open dialog.

#include "platform/message_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` pairs are separated by '|' ("Pliki wav|*.wav"); texts are CP1250.
    // Returns the chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> OpenFile(WindowRef owner, std::string_view title,
                                                std::string_view filter,
                                                std::string_view initialPath) = 0;
};

} // namespace taryfon
