#pragma once
// The system's file-open dialog (GetOpenFileNameW).

#include "platform/file_dialog.h"

namespace taryfon {

class Win32FileDialogs : public FileDialogs {
public:
    // Explorer style with long names, the read-only box hidden, path and file required to
    // exist; `initial` is the initial file name (up to 1023 characters).
    std::optional<std::filesystem::path> OpenFile(WindowRef owner, std::string_view title,
                                                  std::string_view filter,
                                                  const std::filesystem::path& initial) override;
    std::optional<std::string> SettingsName(const std::filesystem::path& file) override;
};

} // namespace taryfon
