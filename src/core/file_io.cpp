/*
 * Reads files in chunks and writes them either straight in place or through a temporary file that
 * is renamed over the target. The replacing writers do their work through the `Files` they are
 * given, and the disk-backed implementation here forwards to the plain functions. New content is
 * flushed under its temporary name before a rename puts it in place, and a writer that fails
 * removes the temporary files it made. File system calls report through error codes, so their
 * failures reach the caller as return values.
 */
#include "core/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace taryfon {
namespace fs = std::filesystem;
namespace {

FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    // Widening character by character is enough because the modes passed here are plain ASCII,
    // "rb" and "wb".
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
};

unsigned ProcessNumber() {
#ifdef _WIN32
    return static_cast<unsigned>(_getpid());
#else
    return static_cast<unsigned>(getpid());
#endif
}

} // namespace

// The C library's buffer has to be emptied first, since the system call only covers bytes the
// system has already received.
bool FlushToDisk(FILE* file) {
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// The exclusive flag makes the existence test and the creation one step, so two writers cannot
// both get the name. `taken` is set only when the open fails, so the caller initialises it to
// false.
FILE* CreateNewFile(const fs::path& path, bool& taken) {
#ifdef _WIN32
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    if (descriptor < 0) {
        std::error_code error;
        // `errno` is read first because the status query may change it. symlink_status does not
        // follow links, so a link whose target is missing still counts as a taken name.
        taken = errno == EEXIST || fs::exists(fs::symlink_status(path, error));
        return nullptr;
    }
#ifdef _WIN32
    FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr)
        _close(descriptor);
#else
    FILE* file = fdopen(descriptor, "wb");
    // Without a stream nothing else owns the descriptor, so it is closed here. The empty file
    // stays behind for the caller to remove.
    if (file == nullptr)
        close(descriptor);
#endif
    return file;
}

fs::path TemporaryName(const fs::path& path) {
    // The counter is atomic, so threads saving at the same time get different numbers. In process
    // 412 the first name for "a.cfg" is "a.cfg.412-1.tmp".
    static std::atomic<unsigned> made{0};
    std::string suffix = ".";
    suffix += std::to_string(ProcessNumber());
    suffix += '-';
    suffix += std::to_string(++made);
    suffix += ".tmp";
    fs::path temporary = path;
    temporary += suffix;
    return temporary;
}

namespace {

// Takes over `file` and closes it on success and failure alike.
int WriteAndClose(FILE* file, std::span<const uint8_t> bytes, bool flushToDisk) {
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (ok && flushToDisk)
        ok = FlushToDisk(file);
    // fclose stands left of `&&` so that it runs even after a failed write. Its own result counts
    // too, as buffered bytes may only be written at this point.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 0 : -1;
}

// Adds the owner's write permission and leaves the others alone. An error is ignored, because the
// rename or removal that follows shows whether the file could be changed.
void ClearReadOnly(const fs::path& path) {
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
}

class RealDiskFiles : public Files {
public:
    std::optional<std::vector<uint8_t>> Read(const fs::path& path) override {
        return ReadFileBytes(path);
    }
    // Replaces the default, which would hold the whole file in memory.
    bool ReadInChunks(const fs::path& path, const FileChunkVisitor& take) override {
        return ReadFileChunks(path, take);
    }
    int WriteFlushed(const fs::path& path, std::span<const uint8_t> bytes) override {
        bool taken = false;
        FILE* file = CreateNewFile(path, taken);
        if (file == nullptr)
            return taken ? kNameTaken : -1;
        return WriteAndClose(file, bytes, true);
    }
    bool Rename(const fs::path& from, const fs::path& to) override { return RenameFile(from, to); }
    void Remove(const fs::path& path) override { RemoveFileForced(path); }
};

} // namespace

Files& DiskFiles() {
    static RealDiskFiles disk;
    return disk;
}

bool ReadFileChunks(const fs::path& path, const FileChunkVisitor& take) {
    // Closed also when `take` throws (no memory for what it keeps).
    const std::unique_ptr<FILE, CloseFile> file(OpenFile(path, "rb"));
    if (file == nullptr)
        return false;
    uint8_t chunk[kFileChunkBytes];
    size_t got;
    // fread returns 0 both at the end and on an error, so ferror decides afterwards. The buffer is
    // reused, so `take` must copy what it wants to keep.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        take(std::span<const uint8_t>(chunk, got));
    return std::ferror(file.get()) == 0;
}

// Pieces gathered before a read error are dropped, so a caller never gets part of a file as if it
// were the whole.
std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileChunks(path, [&](std::span<const uint8_t> chunk) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        }))
        return std::nullopt;
    return bytes;
}

// The old content is gone once the file is opened, so a failed write can leave it empty or
// partial. The data is not forced to the disk.
int WriteFileDirect(const fs::path& path, std::span<const uint8_t> bytes) {
    FILE* file = OpenFile(path, "wb");
    if (file == nullptr)
        return -1;
    return WriteAndClose(file, bytes, false);
}

std::optional<fs::path> WriteTemporaryFile(const fs::path& path, std::span<const uint8_t> bytes,
                                           Files& files) {
    // A name someone else holds (a stale file, a planted link) is passed over for the next.
    constexpr int kNamesTried = 16;
    for (int attempt = 0; attempt < kNamesTried; ++attempt) {
        const fs::path temporary = TemporaryName(path);
        const int written = files.WriteFlushed(temporary, bytes);
        if (written == 0)
            return temporary;
        // Only a taken name is worth another try. After any other failure the name may hold this
        // writer's own partial file, which is removed.
        if (written != kNameTaken) {
            files.Remove(temporary);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int WriteFileReplacing(const fs::path& path, std::span<const uint8_t> bytes, Files& files) {
    const std::optional<fs::path> temporary = WriteTemporaryFile(path, bytes, files);
    if (!temporary)
        return -1;
    // The temporary file lies in the same folder as `path`, so the rename does not have to cross
    // file systems.
    if (!files.Rename(*temporary, path)) {
        files.Remove(*temporary);
        return -1;
    }
    return 0;
}

int WriteFileKeepingBackup(const fs::path& path, const fs::path& backup,
                           std::span<const uint8_t> bytes, Files& files) {
    const std::optional<fs::path> fresh = WriteTemporaryFile(path, bytes, files);
    if (!fresh)
        return -1;
    // The old content is copied, not moved aside: `path` is replaced in one rename, and the
    // backup only after that, so no file is ever missing or deleted before its successor.
    std::optional<fs::path> previous;
    // An unreadable or missing `path` leaves `previous` empty, and the backup steps below are then
    // skipped.
    if (const std::optional<std::vector<uint8_t>> old = files.Read(path)) {
        previous = WriteTemporaryFile(backup, *old, files);
        if (!previous) {
            files.Remove(*fresh);
            return -1;
        }
    }
    // Up to here neither `path` nor `backup` has been touched, so failing only means removing the
    // temporary files.
    if (!files.Rename(*fresh, path)) {
        files.Remove(*fresh);
        if (previous)
            files.Remove(*previous);
        return -1;
    }
    // The new content is already in place, so a failed backup rename still counts as success and
    // the older backup remains.
    if (previous && !files.Rename(*previous, backup))
        files.Remove(*previous);
    return 0;
}

// False for folders and when the status cannot be read; a link is judged by its target.
bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void RemoveFileForced(const fs::path& path) {
    ClearReadOnly(path);
    std::error_code error;
    fs::remove(path, error);
}

bool RenameFile(const fs::path& from, const fs::path& to) {
    // Windows refuses to rename over a read-only file, so the attribute is cleared on the target
    // first.
    ClearReadOnly(to);
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

} // namespace taryfon
