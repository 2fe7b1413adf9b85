#include "program/version_check.h"

#include "program/texts.h"

namespace taryfon {

namespace {

// The number triple every message starts with; the build counts only in its low 16 bits.
std::string VersionNumbers(const WindowsVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + " (Build " +
           std::to_string(version.build & 0xFFFF) + ")";
}

} // namespace

VersionDecision DecideWindowsVersion(const WindowsVersion& version) {
    switch (version.platform) {
    case kPlatformWin32s:
        return {kWindowsUnsupported, Win32sMessage(VersionNumbers(version), version.servicePack)};
    case kPlatformWindows:
        return {kWindows9x, std::nullopt};
    case kPlatformNt:
        // Windows 2000 and every later NT have the remote-access statistics call.
        if (version.major >= 5)
            return {kWindowsNt, std::nullopt};
        return {kWindowsUnsupported, OldNtMessage(VersionNumbers(version), version.servicePack)};
    default:
        return {kWindowsUnsupported, UnknownPlatformMessage(VersionNumbers(version),
                                                            version.servicePack, version.platform)};
    }
}

} // namespace taryfon
