#pragma once
// The system's file dialogs (GetOpenFileNameW, GetSaveFileNameW).

#include "platform/file_dialog.h"

namespace taryfon {

class Win32FileDialogs : public FileDialogs {
public:
    // Explorer style with long names, the read-only box hidden, path and file required to
    // exist; `initial` is the initial file name (up to 1023 characters).
    std::optional<std::filesystem::path> OpenFile(WindowRef owner, std::string_view title,
                                                  std::string_view filter,
                                                  const std::filesystem::path& initial) override;
    std::vector<std::filesystem::path> OpenFiles(WindowRef owner, std::string_view title,
                                                 std::string_view filter) override;
    std::optional<std::filesystem::path> SaveFile(WindowRef owner, std::string_view title,
                                                  std::string_view filter,
                                                  std::string_view extension) override;
    std::optional<std::string> SettingsName(const std::filesystem::path& file) override;
};

} // namespace taryfon
