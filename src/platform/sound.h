#pragma once
// Playing a .wav file (its path in CP1250).

#include <string_view>

namespace taryfon {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void PlayWav(std::string_view path) = 0;
};

} // namespace taryfon
