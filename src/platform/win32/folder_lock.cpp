// The folder lock on Windows: LockFileEx on byte 0 of the lock file.

#include "platform/folder_lock.h"

#include <windows.h>

namespace taryfon::folder_lock_system {

intptr_t OpenLockFile(const std::filesystem::path& path) {
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A read-only lock file still takes the lock when opened for reading.
    if (file == INVALID_HANDLE_VALUE)
        file = CreateFileW(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kNoLockFile;
    return reinterpret_cast<intptr_t>(file);
}

Attempt TryLock(intptr_t file) {
    OVERLAPPED start{};
    if (LockFileEx(reinterpret_cast<HANDLE>(file),
                   LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
        return Attempt::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? Attempt::Held : Attempt::Failed;
}

void CloseLockFile(intptr_t file) {
    CloseHandle(reinterpret_cast<HANDLE>(file));
}

} // namespace taryfon::folder_lock_system
