#pragma once
// Opening with the shell's verb "open"; pausing the calling thread.

#include "platform/shell.h"

namespace taryfon {

class Win32Shell : public Shell {
public:
    // Owned by the desktop window, shown normally.
    void Open(std::string_view path) override;
    void Sleep(unsigned milliseconds) override;
};

} // namespace taryfon
