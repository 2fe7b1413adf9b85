#include "platform/win32/sound.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <mmsystem.h>

namespace taryfon {

void Win32Sound::PlayWav(std::string_view path) {
    sndPlaySoundW(Wide(path).c_str(), SND_SYNC);
}

} // namespace taryfon
