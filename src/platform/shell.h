#pragma once
// Opening files, programs and documents with the verb "open", and pausing a worker thread.

#include "platform/message_box.h"

#include <filesystem>

namespace taryfon {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens `path` with the shell's verb "open" on behalf of `owner` (0 for the desktop).
    // Returns false when the shell could not open it (a missing file, no program for it).
    virtual bool Open(WindowRef owner, const std::filesystem::path& path) = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
};

} // namespace taryfon
