// The folder lock on Linux and other POSIX systems: an fcntl record lock, which Wine also
// maps the Windows program's byte-range locks onto.

#include "platform/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace taryfon::folder_lock_system {

intptr_t OpenLockFile(const std::filesystem::path& path) {
    // Never through a link: the lock file is the folder's own.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    return file < 0 ? kNoLockFile : file;
}

Attempt TryLock(intptr_t file) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    if (fcntl(static_cast<int>(file), F_SETLK, &range) == 0)
        return Attempt::Taken;
    return errno == EACCES || errno == EAGAIN ? Attempt::Held : Attempt::Failed;
}

void CloseLockFile(intptr_t file) {
    close(static_cast<int>(file));
}

} // namespace taryfon::folder_lock_system
