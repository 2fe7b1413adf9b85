#include "program/version_check.h"

#include "core/cp1250.h"

namespace taryfon {

namespace {

// The number triple every message starts with; the build counts only in its low 16 bits.
std::string VersionNumbers(const WindowsVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + " (Build " +
           std::to_string(version.build & 0xFFFF) + ")";
}

std::string Win32sMessage(const WindowsVersion& version) {
    static const std::string tail =
        Utf8ToCp1250("\r\n\r\nProgram nie będzie działał na tej platformie");
    return "Microsoft Win32s " + VersionNumbers(version) + "\r\nPodwersja: " + version.servicePack +
           tail;
}

std::string OldNtMessage(const WindowsVersion& version) {
    static const std::string tail =
        Utf8ToCp1250("\r\n\r\nNieznany Autorowi system na technologi NT,\r\n"
                     "program może działać nie prawidłowo.\r\n"
                     "Proszę o email w tej sprawie.\r\n"
                     "Na razie nie dotyczy to Win NT.\r\n"
                     "Nie działa na systemie Win NT 3.5, 4.0, itp.");
    return "Microsoft Windows NT " + VersionNumbers(version) +
           "\r\nPodwersja: " + version.servicePack + tail;
}

std::string UnknownPlatformMessage(const WindowsVersion& version) {
    static const std::string head = Utf8ToCp1250("Wykryto następującą wersję:\r\n");
    static const std::string tail =
        Utf8ToCp1250("\r\n\r\nProgram dla tej wersji nie został przetestowany\r\n"
                     "Autor prosi o email na temat używanego systemu\r\n"
                     "przez użytkownika.");
    return head + "Microsoft Windows Unkown " + VersionNumbers(version) +
           "\r\nKod platformy: " + std::to_string(version.platform) +
           "\r\nPodwersja: " + version.servicePack + tail;
}

} // namespace

VersionDecision DecideWindowsVersion(const WindowsVersion& version) {
    switch (version.platform) {
    case kPlatformWin32s:
        return {kWindowsUnsupported, Win32sMessage(version)};
    case kPlatformWindows:
        return {kWindows9x, std::nullopt};
    case kPlatformNt:
        // Windows 2000 and every later NT have the remote-access statistics call.
        if (version.major >= 5)
            return {kWindowsNt, std::nullopt};
        return {kWindowsUnsupported, OldNtMessage(version)};
    default:
        return {kWindowsUnsupported, UnknownPlatformMessage(version)};
    }
}

} // namespace taryfon
