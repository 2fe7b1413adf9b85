/*
 * Retries a non-blocking lock on the folder's lock file until it is taken, fails outright or the
 * wait runs out. The open file carries the lock, so its handle is stored only on success and the
 * other ways out close it.
 */
#include "platform/folder_lock.h"

#include <thread>

namespace taryfon {

FolderLockResult FolderLock::Take(const std::filesystem::path& directory,
                                  std::chrono::milliseconds wait) {
    using namespace folder_lock_system;
    // Has to come before the open: with POSIX record locks, closing any descriptor of a file drops
    // the process's locks on it, a newly taken one included.
    Release();
    const intptr_t file = OpenLockFile(directory / kLockFileName);
    if (file == kNoLockFile)
        return FolderLockResult::Unavailable;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        switch (TryLock(file)) {
        case Attempt::Taken:
            handle_ = file;
            return FolderLockResult::Taken;
        case Attempt::Failed:
            CloseLockFile(file);
            return FolderLockResult::Unavailable;
        case Attempt::Held:
            break;
        }
        // Checked after a try, so a wait of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) {
            CloseLockFile(file);
            return FolderLockResult::Held;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FolderLock::Release() {
    if (handle_ != kNoHandle)
        folder_lock_system::CloseLockFile(handle_);
    handle_ = kNoHandle;
}

} // namespace taryfon
