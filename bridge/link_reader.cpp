#include "link_reader.h"

#include "text_values.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace taryfon::bridge {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kInterfaceUp = 0x1;
constexpr size_t kMaxInterfaceName = 15;
constexpr uint64_t kHighestPid = 4194304;
// Every file read here is a line or two; more means it is not the file expected.
constexpr std::streamsize kMaxFileBytes = 4096;

std::optional<std::string> ReadSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(kMaxFileBytes, '\0');
    in.read(text.data(), kMaxFileBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return text;
}

std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

std::optional<uint64_t> ReadNumber(const fs::path& path) {
    const std::optional<std::string> text = ReadSmallFile(path);
    return text ? ParseDecimal(FirstLine(*text)) : std::nullopt;
}

bool IsUp(const fs::path& interfaceFolder) {
    const std::optional<std::string> text = ReadSmallFile(interfaceFolder / "flags");
    const std::optional<uint32_t> flags = text ? ParseHexFlags(FirstLine(*text)) : std::nullopt;
    return flags && (*flags & kInterfaceUp) != 0;
}

// The state letter of /proc/<pid>/stat comes after the command name in parentheses, which
// may itself hold ')'.
bool IsRunningProcess(const LinkRoots& roots, uint32_t pid) {
    const std::optional<std::string> stat =
        ReadSmallFile(roots.proc / std::to_string(pid) / "stat");
    if (!stat)
        return false;
    const size_t close = stat->rfind(')');
    if (close == std::string::npos || close + 2 >= stat->size())
        return false;
    const char state = (*stat)[close + 2];
    return state != 'Z' && state != 'X';
}

bool IsPppdProcess(const LinkRoots& roots, uint32_t pid) {
    const std::optional<std::string> name =
        ReadSmallFile(roots.proc / std::to_string(pid) / "comm");
    return name && Trimmed(*name) == "pppd";
}

bool IsConfigured(std::string_view name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return MatchesPattern(name, pattern); });
}

// A folder entry's name, none when it does not convert to plain text on this system.
std::string EntryName(const fs::directory_entry& entry) {
    try {
        return entry.path().filename().string();
    } catch (const std::exception&) {
        return {};
    }
}

InterfaceReading ReadInterface(const LinkRoots& roots, const std::string& name) {
    const fs::path folder = roots.net / name;
    InterfaceReading reading;
    reading.name = name;
    const std::optional<uint64_t> index = ReadNumber(folder / "ifindex");
    reading.index = index && *index <= UINT32_MAX ? static_cast<uint32_t>(*index) : 0;
    reading.up = IsUp(folder);
    if (reading.up) {
        reading.sent = ReadNumber(folder / "statistics" / "tx_bytes");
        reading.received = ReadNumber(folder / "statistics" / "rx_bytes");
    } else if (IsPppInterface(name)) {
        reading.negotiating = RunningPppdPid(roots, name).has_value();
    }
    return reading;
}

} // namespace

bool IsPlainInterfaceName(std::string_view name) {
    if (name.empty() || name.size() > kMaxInterfaceName || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// One pass over the name: a '*' remembers where it stood, and a mismatch after it lets the
// '*' take one more character and tries again from there. Each step moves the name or the
// pattern forward, so a pattern of many '*' costs no more than the name times the pattern.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    constexpr size_t kNoStar = std::string_view::npos;
    size_t n = 0;
    size_t p = 0;
    size_t star = kNoStar; // the pattern position just after the last '*' met
    size_t starName = 0;   // where the name stood when that '*' was met
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != kNoStar) {
            p = star;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool IsPppInterface(std::string_view name) {
    return name.substr(0, 3) == "ppp";
}

std::optional<uint32_t> ParsePid(std::string_view text) {
    const std::optional<uint64_t> pid = ParseDecimal(FirstLine(text));
    if (!pid || *pid < 2 || *pid > kHighestPid)
        return std::nullopt;
    return static_cast<uint32_t>(*pid);
}

std::vector<InterfaceReading> ReadInterfaces(const LinkRoots& roots,
                                             const std::vector<std::string>& patterns) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(roots.net, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = EntryName(*it);
        if (IsPlainInterfaceName(name) && IsConfigured(name, patterns))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<InterfaceReading> readings;
    for (const std::string& name : names)
        readings.push_back(ReadInterface(roots, name));
    return readings;
}

std::optional<uint32_t> RunningPppdPid(const LinkRoots& roots, std::string_view interfaceName) {
    if (!IsPlainInterfaceName(interfaceName))
        return std::nullopt;
    const std::optional<std::string> text =
        ReadSmallFile(roots.run / (std::string(interfaceName) + ".pid"));
    const std::optional<uint32_t> pid = text ? ParsePid(*text) : std::nullopt;
    if (!pid || !IsRunningProcess(roots, *pid) || !IsPppdProcess(roots, *pid))
        return std::nullopt;
    return pid;
}

} // namespace taryfon::bridge
