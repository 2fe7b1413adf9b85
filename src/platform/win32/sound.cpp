#include "platform/win32/sound.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <mmsystem.h>

#include <system_error>
#include <thread>

namespace taryfon {

void Win32Sound::PlayWav(std::string_view path) {
    // Played to its end on the thread, which nothing waits for; without SND_NODEFAULT a path
    // that cannot be played gives the system's default sound.
    try {
        std::thread([file = Wide(path)] { sndPlaySoundW(file.c_str(), SND_SYNC); }).detach();
    } catch (const std::system_error&) {
        // No thread left in the system: the signal is not heard.
    }
}

} // namespace taryfon
