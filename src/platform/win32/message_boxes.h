/*
 * Declares the Win32 version of MessageBoxes, whose Show holds its caller until the box has been
 * answered.
 */
#pragma once
// Message boxes with MessageBoxW.

#include "platform/message_box.h"

namespace taryfon {

class Win32MessageBoxes : public MessageBoxes {
public:
    MessageResult Show(WindowRef owner, std::string_view text, std::string_view caption,
                       MessageButtons buttons, MessageIcon icon) override;
};

} // namespace taryfon
