#pragma once
// The dial-up adapter's statistics of Windows 95/98/Me under HKEY_DYN_DATA. Those systems
// have no wide registry calls, so this reader uses the ANSI ones; the value names are ASCII.

#include "platform/perf_stats.h"

#include <windows.h>

namespace taryfon {

class Win32PerfStats : public PerfStats {
public:
    Win32PerfStats() = default;
    ~Win32PerfStats() override;
    Win32PerfStats(const Win32PerfStats&) = delete;
    Win32PerfStats& operator=(const Win32PerfStats&) = delete;

    bool Open() override;
    std::optional<uint32_t> Query(std::string_view name) override;
    void Close() override;

private:
    HKEY key_ = nullptr;
};

} // namespace taryfon
