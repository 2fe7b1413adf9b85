/*
 * Shows a message box through the wide Win32 call, turning the program's button and icon choices
 * into MB_ flags and the pressed button back into a MessageResult. Text and caption arrive as
 * CP1250 and are widened for the duration of the call.
 */
#include "platform/win32/message_boxes.h"

#include "platform/win32/wide.h"

#include <windows.h>

namespace taryfon {

namespace {

UINT IconFlag(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Warning:
        return MB_ICONWARNING;
    case MessageIcon::Error:
        return MB_ICONERROR;
    case MessageIcon::Question:
        return MB_ICONQUESTION;
    case MessageIcon::None:
        break;
    }
    return 0;
}

} // namespace

MessageResult Win32MessageBoxes::Show(WindowRef owner, std::string_view text,
                                      std::string_view caption, MessageButtons buttons,
                                      MessageIcon icon) {
    UINT flags = (buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK) | IconFlag(icon);
    int answer = MessageBoxW(reinterpret_cast<HWND>(owner), Wide(text).c_str(),
                             Wide(caption).c_str(), flags);
    switch (answer) {
    case IDYES:
        return MessageResult::Yes;
    case IDNO:
        return MessageResult::No;
    // IDOK lands here, and so does 0, which MessageBoxW returns when it could not show the box.
    default:
        return MessageResult::Ok;
    }
}

} // namespace taryfon
