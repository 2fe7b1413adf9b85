#pragma once
// One writer per data folder: a byte-range lock on byte 0 of "taryfon.lock" beside the data
// file. The system drops it when its process ends, so a crash never leaves a folder locked;
// the file merely existing means nothing. The program holds it while it runs, taryfon-cli
// while it writes the program's data.

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace taryfon {

constexpr const char* kLockFileName = "taryfon.lock";
// How long a start or a writing command waits for the folder before it gives up.
constexpr std::chrono::milliseconds kFolderLockWait{5000};

enum class FolderLockResult {
    Taken,
    // Another process held it for the whole wait.
    Held,
    // The lock file cannot be made or locked (a read-only folder, say): nobody can be kept out.
    Unavailable,
};

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries at once and then again every few milliseconds until `wait` has passed. A lock
    // this object held before is released first.
    FolderLockResult Take(const std::filesystem::path& directory,
                          std::chrono::milliseconds wait = kFolderLockWait);
    void Release();
    bool held() const { return handle_ != kNoHandle; }

private:
    static constexpr intptr_t kNoHandle = -1;
    intptr_t handle_ = kNoHandle;
};

// The system's side, one file per system: opening the lock file, one try, closing.
namespace folder_lock_system {

enum class Attempt { Taken, Held, Failed };

// The lock file opened (made when missing), or kNoLockFile.
constexpr intptr_t kNoLockFile = -1;
intptr_t OpenLockFile(const std::filesystem::path& path);
// The exclusive lock on byte 0, without waiting.
Attempt TryLock(intptr_t file);
// Closing the file drops the lock.
void CloseLockFile(intptr_t file);

} // namespace folder_lock_system

} // namespace taryfon
