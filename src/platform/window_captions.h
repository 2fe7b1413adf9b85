#pragma once
// Other programs' windows, for the connection time stamped into the caption of the window in
// the foreground. Captions are CP1250.

#include "platform/message_box.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace taryfon {

class WindowCaptions {
public:
    virtual ~WindowCaptions() = default;
    // The window in the foreground; 0 when there is none.
    virtual WindowRef Foreground() = 0;
    // At most `maxChars` characters of the window's caption.
    virtual std::string Caption(WindowRef window, size_t maxChars) = 0;
    virtual void SetCaption(WindowRef window, std::string_view caption) = 0;
};

} // namespace taryfon
