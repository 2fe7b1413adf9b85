#pragma once
// What one look at the Linux folders tells about the network interfaces: which of them count
// as connections, whether each is up, its byte counters, and whether the pppd named in its
// pid file runs. Plain file reading over root folders, so that under Wine the same code
// reads Z:\sys\class\net and tests read fixture trees.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon::bridge {

struct LinkRoots {
    std::filesystem::path net;  // /sys/class/net
    std::filesystem::path run;  // /var/run, where pppd writes <interface>.pid
    std::filesystem::path proc; // /proc
};

struct InterfaceReading {
    std::string name;
    uint32_t index = 0; // `ifindex`, 0 when unreadable
    bool up = false;    // the IFF_UP bit of `flags`
    std::optional<uint64_t> sent;
    std::optional<uint64_t> received;
    // A ppp interface that is not up while its pppd runs is still negotiating.
    bool negotiating = false;
};

// A name that is safe to put into a path: 1 to 15 letters, digits, '_', '-' or '.', and not
// "." or "..".
bool IsPlainInterfaceName(std::string_view name);
// Shell-style '*' and '?' over the whole name.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// Only a ppp interface can be negotiating: other links are either up or not there.
bool IsPppInterface(std::string_view name);

// A pid file's first line: a decimal pid from 2 up to the kernel's highest pid.
std::optional<uint32_t> ParsePid(std::string_view text);

// The configured interfaces present under the net root, by name.
std::vector<InterfaceReading> ReadInterfaces(const LinkRoots& roots,
                                             const std::vector<std::string>& patterns);

// The pid from <run>/<interface>.pid when that process is a running pppd.
std::optional<uint32_t> RunningPppdPid(const LinkRoots& roots, std::string_view interfaceName);

} // namespace taryfon::bridge
