#pragma once
// Thread timers without a window: their callbacks run on the user-interface thread, one at
// a time, also while a message box is open.

#include <functional>

namespace taryfon {

using TimerId = unsigned;

class Timers {
public:
    virtual ~Timers() = default;
    virtual TimerId Start(unsigned intervalMilliseconds, std::function<void()> callback) = 0;
    virtual void Stop(TimerId timer) = 0;
};

} // namespace taryfon
