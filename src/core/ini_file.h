#pragma once
// "taryfon.ini": the settings that have no place in the fixed image of "taryfon.cfg", one
// `key=value` a line in UTF-8 beside it. Lines the program does not know (other keys,
// comments, blank or damaged lines) are kept as they stand when the file is written again.

#include "core/file_io.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

constexpr const char* kIniFileName = "taryfon.ini";

class IniFile {
public:
    // Reads the text of the file; a line without "=" (or with an empty key) is ignored but
    // kept. A missing file gives an empty store.
    static IniFile FromText(std::string_view text);

    // The value of the first line of `key`, blanks around it removed; nothing when absent.
    std::optional<std::string> Value(std::string_view key) const;
    // Changes the first line of `key` in place, or adds a line at the end.
    void Set(std::string_view key, std::string_view value);
    // Removes every line of `key`.
    void Remove(std::string_view key);

    // The lines as they were read, with changed and new ones, each ended by CR LF.
    std::string Text() const;

private:
    struct Line {
        std::string text;               // the line as read, or as written by Set
        std::optional<std::string> key; // none for comments, blank and damaged lines
    };
    std::vector<Line> lines_;
};

// A file that cannot be read counts as empty.
IniFile LoadIniFile(const std::filesystem::path& path, Files& files);
// Written whole beside itself and renamed into place; -1 on failure, the old file kept.
int SaveIniFile(const std::filesystem::path& path, const IniFile& ini, Files& files);

} // namespace taryfon
