#pragma once
// Playing a .wav file; the call returns when the sound has finished.

#include "platform/sound.h"

namespace taryfon {

class Win32Sound : public Sound {
public:
    void PlayWav(std::string_view path) override;
};

} // namespace taryfon
