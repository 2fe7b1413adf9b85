#pragma once
// Whole-file reads and safe whole-file writes. Paths are std::filesystem paths so that the
// Windows build opens them with the wide functions, whatever the code page.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace taryfon {

// The whole content, or nothing when the file cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

// Creates or truncates the file and writes the bytes straight into it. Returns -1 on failure.
int WriteFileDirect(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Writes the bytes to `path` + ".tmp", flushes it to the disk, and only then moves it over
// `path`, so the file always holds either its old or its new content. Returns -1 on failure.
int WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Writes a flushed temporary file next to `path` and returns its name, or nothing on failure.
std::optional<std::filesystem::path> WriteTemporaryFile(const std::filesystem::path& path,
                                                        std::span<const uint8_t> bytes);

bool FileExists(const std::filesystem::path& path);
// Clears a read-only attribute first, as a user's copy of the files may carry one.
void RemoveFileForced(const std::filesystem::path& path);
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace taryfon
