#pragma once
// Message boxes. Texts are CP1250; the Win32 side shows them with the wide functions.

#include <cstdint>
#include <string_view>

namespace taryfon {

// A window that owns a message box; 0 means none (the desktop).
using WindowRef = uintptr_t;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Yes, No };

constexpr const char* kInfoCaption = "Taryfon - informacja";

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageResult Show(WindowRef owner, std::string_view text, std::string_view caption,
                               MessageButtons buttons, MessageIcon icon) = 0;

    MessageResult Info(WindowRef owner, std::string_view text) {
        return Show(owner, text, kInfoCaption, MessageButtons::Ok, MessageIcon::None);
    }
};

} // namespace taryfon
