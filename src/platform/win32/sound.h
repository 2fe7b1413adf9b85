#pragma once
// Playing a .wav file on a thread of its own; the call returns at once.

#include "platform/sound.h"

namespace taryfon {

class Win32Sound : public Sound {
public:
    void PlayWav(std::string_view path) override;
};

} // namespace taryfon
