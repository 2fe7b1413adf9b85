#pragma once
// Whole-file reads and safe whole-file writes. Paths are std::filesystem paths so that the
// Windows build opens them with the wide functions, whatever the code page.

#include "core/files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace taryfon {

// The whole content, or nothing when the file cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// The content in pieces of at most kFileChunkBytes, as Files::ReadInChunks hands them over.
constexpr size_t kFileChunkBytes = 65536;
bool ReadFileChunks(const std::filesystem::path& path, const FileChunkVisitor& take);

// Creates or truncates the file and writes the bytes straight into it. Returns -1 on failure.
int WriteFileDirect(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// The files as the disk holds them: what the program and the console tool are given at
// their entry, and what a test over a temporary folder passes.
Files& DiskFiles();

// Writes the bytes to a temporary file beside `path`, flushes it to the disk, and only then
// moves it over `path`, so the file always holds either its old or its new content. Returns
// -1 on failure, and then no temporary file is left.
int WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                       Files& files);

// As WriteFileReplacing, and the content `path` held before goes to `backup`. Nothing is
// deleted before its replacement is complete on the disk, so a failure at any step (or a
// power cut) leaves `path` with its whole old or whole new content; after a failure (-1)
// both files are as they were. A `path` that cannot be read leaves the backup as it is.
int WriteFileKeepingBackup(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::span<const uint8_t> bytes, Files& files);

// Writes a flushed temporary file next to `path` and returns its name, or nothing on failure
// (and then no temporary file is left). The name is this writer's own ("NAME.PID-N.tmp"), made
// afresh: a file or link that already has it is never written through or removed.
std::optional<std::filesystem::path>
WriteTemporaryFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, Files& files);

// "NAME.PID-N.tmp" beside `path`: the process and a count of its temporary files, so no two
// writers (nor two saves of one) share a name.
std::filesystem::path TemporaryName(const std::filesystem::path& path);
// A new file opened for writing, never one that exists (nor through a link); null with
// `taken` set when the name exists.
FILE* CreateNewFile(const std::filesystem::path& path, bool& taken);
// Flushes the file's buffers and then its data to the disk.
bool FlushToDisk(FILE* file);

bool FileExists(const std::filesystem::path& path);
// Clears a read-only attribute first, as a user's copy of the files may carry one.
void RemoveFileForced(const std::filesystem::path& path);
// Moves `from` over `to`; a read-only `to` is replaced all the same.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace taryfon
