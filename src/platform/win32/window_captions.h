#pragma once
// Other programs' windows: the foreground window and its caption, read and written with the
// wide functions and carried as CP1250.

#include "platform/window_captions.h"

namespace taryfon {

class Win32WindowCaptions : public WindowCaptions {
public:
    WindowRef Foreground() override;
    std::string Caption(WindowRef window, size_t maxChars) override;
    void SetCaption(WindowRef window, std::string_view caption) override;
};

} // namespace taryfon
