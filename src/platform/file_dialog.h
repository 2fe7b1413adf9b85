#pragma once
// The system's file-open dialog.

#include "platform/message_box.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` pairs are separated by '|' ("Pliki wav|*.wav"); the title and the filter are
    // CP1250. Returns the chosen file, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> OpenFile(WindowRef owner, std::string_view title,
                                                          std::string_view filter,
                                                          const std::filesystem::path& initial) = 0;
    // The same dialog with several files to choose at once; none when the user cancelled.
    virtual std::vector<std::filesystem::path> OpenFiles(WindowRef owner, std::string_view title,
                                                         std::string_view filter) = 0;
    // The system's save dialog: the file to write, `extension` (without its dot) added to a
    // name typed without one, and a question before an existing file is replaced. Nothing
    // when the user cancelled.
    virtual std::optional<std::filesystem::path> SaveFile(WindowRef owner, std::string_view title,
                                                          std::string_view filter,
                                                          std::string_view extension) = 0;
    // A chosen file's name as the settings file can hold it (CP1250): the path itself when
    // every letter of it has a CP1250 form, else the system's short (8.3) name for it when
    // that one has; nothing when neither names the file.
    virtual std::optional<std::string> SettingsName(const std::filesystem::path& file) = 0;
};

} // namespace taryfon
