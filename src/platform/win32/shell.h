#pragma once
// Opening with the shell's verb "open"; pausing the calling thread.

#include "platform/shell.h"

namespace taryfon {

class Win32Shell : public Shell {
public:
    // Owned by `owner`, or the desktop window for 0; shown normally.
    bool Open(WindowRef owner, const std::filesystem::path& path) override;
    void Sleep(unsigned milliseconds) override;
};

} // namespace taryfon
