#pragma once
// Which Windows the program runs on, and the message it shows on a system it was not made
// for. The transfer statistics are gathered by `windowsKind`: 1 through the performance
// statistics of the 95/98/Me registry, 2 through the remote-access statistics call.

#include "monitor/windows_kind.h"

#include <cstdint>
#include <optional>
#include <string>

namespace taryfon {

constexpr const char* kVersionCheckCaption = "Taryfon - Version Check";

// The platform codes the system reports with its version.
constexpr uint32_t kPlatformWin32s = 0;
constexpr uint32_t kPlatformWindows = 1;
constexpr uint32_t kPlatformNt = 2;

struct WindowsVersion {
    uint32_t platform = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::string servicePack; // CP1250
};

struct VersionDecision {
    int32_t windowsKind = 0;
    // CP1250; shown with kVersionCheckCaption and an OK button when present.
    std::optional<std::string> message;
};

VersionDecision DecideWindowsVersion(const WindowsVersion& version);

} // namespace taryfon
