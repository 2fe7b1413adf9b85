#pragma once
// Opening files, programs and documents with the verb "open", and pausing a worker thread.

#include <string_view>

namespace taryfon {

class Shell {
public:
    virtual ~Shell() = default;
    // `path` is CP1250. The result of the open is not reported: nothing in the program
    // acts on it.
    virtual void Open(std::string_view path) = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
};

} // namespace taryfon
