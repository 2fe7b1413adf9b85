#pragma once
// The dynamic performance statistics of Windows 95/98/Me: the key "PerfStats\StatData" under
// HKEY_DYN_DATA, opened for one run of the statistics reader and closed at its end.

#include <cstdint>
#include <optional>
#include <string_view>

namespace taryfon {

class PerfStats {
public:
    virtual ~PerfStats() = default;
    // False when the key is not there (every system but 95/98/Me).
    virtual bool Open() = 0;
    // One 4-byte value of the open key, by its name ("Dial-Up Adapter\ConnectSpeed");
    // nothing when the query fails.
    virtual std::optional<uint32_t> Query(std::string_view name) = 0;
    virtual void Close() = 0;
};

} // namespace taryfon
