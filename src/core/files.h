#pragma once
// The few file operations that the loads and saves of the program's own files are made of.
// The real one works on the disk (core/file_io.h, `DiskFiles`); a test can put one in its
// place that fails, or stops dead as a power cut would, at a chosen operation.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace taryfon {

// WriteFlushed found the name taken.
constexpr int kNameTaken = 1;

// Takes one piece of a file being read; the bytes last only for the call.
using FileChunkVisitor = std::function<void(std::span<const uint8_t>)>;

class Files {
public:
    virtual ~Files() = default;
    // The whole content, or nothing when the file cannot be opened or read.
    virtual std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) = 0;
    // The content handed to `take` piece by piece, in order, so that a large file is never
    // held whole. False when the file cannot be opened (nothing was handed over) or a read
    // failed part of the way (the pieces handed over are then not the whole content). By
    // default the whole content is read and handed over as one piece.
    virtual bool ReadInChunks(const std::filesystem::path& path, const FileChunkVisitor& take) {
        const std::optional<std::vector<uint8_t>> bytes = Read(path);
        if (!bytes)
            return false;
        take(*bytes);
        return true;
    }
    // Creates a new file, writes the bytes and flushes them to the disk. A file or link that
    // already has the name is left untouched: kNameTaken. Returns -1 on any other failure; the
    // new file may then hold any part of the bytes.
    virtual int WriteFlushed(const std::filesystem::path& path, std::span<const uint8_t> bytes) = 0;
    // Moves `from` over `to`, replacing it even when it is read-only; false on failure.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes the file even when it is read-only; a missing file is left missing.
    virtual void Remove(const std::filesystem::path& path) = 0;
};

} // namespace taryfon
