#pragma once
// The bridge's settings: a small text file the user keeps beside the library (README.md).
// One setting a line, "NAME VALUE"; blank lines and lines starting with '#' are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon::bridge {

struct BridgeConfig {
    // Name patterns of the interfaces that count as connections; '*' matches any run of
    // characters, '?' one character.
    std::vector<std::string> interfaces = {"ppp*"};
    // Bits per second reported for every connection; PPP interfaces give no speed.
    uint32_t speedBps = 0;
    // Run to hang up instead of signalling pppd; a command line run as it is written.
    std::string hangUpCommand;
    // Linux folders read (other roots only in tests).
    std::string netRoot = "/sys/class/net";
    std::string runRoot = "/var/run";
    std::string procRoot = "/proc";
    // Where to append a line for each event; empty: no log.
    std::string logPath;
};

// Unknown names and unreadable values are skipped, leaving the default.
BridgeConfig ParseBridgeConfig(std::string_view text);

} // namespace taryfon::bridge
