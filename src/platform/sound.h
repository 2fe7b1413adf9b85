#pragma once
// Playing a .wav file (its path in CP1250) on a thread of its own: the call returns at once,
// so a sound never holds up a timer, and several sounds may overlap. A path that cannot be
// played gives the system's default sound.

#include <string_view>

namespace taryfon {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void PlayWav(std::string_view path) = 0;
};

} // namespace taryfon
