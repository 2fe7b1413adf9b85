/*
 * Turns the text of the state file into timelines and reads a timeline at one moment.
 * ParseScenario goes line by line: a connection line opens a connection, the lines after it become
 * its points, and what cannot be used goes to the ignored list with its line number.
 * SampleConnection finds the point in force and moves the counters toward the next one. The
 * functions keep no state between calls. Parsing refuses a point earlier than the one before it,
 * and sampling relies on that order for its search and its unsigned subtractions.
 */
#include "scenario.h"

#include "ras_layout.h"

#include <algorithm>
#include <cctype>

namespace rassim {

namespace {

struct StateName {
    std::string_view name;
    uint32_t state;
};

// ParseState compares these with the lowercased word, so a name added here has to be in lower case
// or it would not match.
constexpr StateName kStateNames[] = {
    {"openport", kStateOpenPort},
    {"authenticate", kStateAuthenticate},
    {"authproject", kStateAuthProject},
    {"waitforcallback", kStateWaitForCallback},
    {"startauthentication", kStateStartAuthentication},
    {"connected", kStateConnected},
    {"disconnected", kStateDisconnected},
};

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words are views into the given text and are valid as long as it is. Blank text gives no
// words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        const size_t start = pos;
        while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        if (pos > start)
            words.push_back(text.substr(start, pos - start));
    }
    return words;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A 32-bit number, decimal or with a 0x prefix.
std::optional<uint32_t> ParseNumber(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Tested after each digit, so the 64-bit value stays below 2^36 and cannot wrap however
        // long the text is; 4294967296 is refused at its last digit.
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// Seconds with up to three decimals, as milliseconds.
std::optional<uint32_t> ParseSeconds(std::string_view text) {
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    // Refuses .5, 5. and 1.2345; a fourth decimal is not rounded away.
    if (whole.empty() || fraction.size() > 3 || (dot != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    const auto isDigits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Seven digits keep stoull in range, yet 9999999 s is more milliseconds than 32 bits hold, so
    // the total is still tested below.
    if (!isDigits(whole) || !isDigits(fraction) || whole.size() > 7)
        return std::nullopt;
    uint64_t ms = std::stoull(std::string(whole)) * 1000;
    // Zeros added on the right give the decimals their weight: 2.5 becomes 500 and 2500 ms, 2.05
    // becomes 050 and 2050 ms.
    std::string padded(fraction);
    padded.resize(3, '0');
    ms += std::stoull(padded);
    if (ms > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(ms);
}

// Unnamed states can be written as numbers, and 0x2000 or 8192 means the same as connected.
std::optional<uint32_t> ParseState(std::string_view word) {
    const std::string lower = Lower(word);
    for (const StateName& known : kStateNames) {
        if (known.name == lower)
            return known.state;
    }
    return ParseNumber(word);
}

// "connection HANDLE NAME...".
std::optional<SimConnection> ParseConnectionLine(std::string_view line,
                                                 const std::vector<SimConnection>& earlier) {
    line = Trim(line.substr(std::string_view("connection").size()));
    const size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::optional<uint32_t> handle = ParseNumber(line.substr(0, space));
    const std::string_view name = Trim(line.substr(space));
    if (!handle || *handle == 0 || name.empty() || name.size() > kMaxEntryName)
        return std::nullopt;
    // Find takes the first connection with a handle and hang-ups are recorded by handle, so two
    // connections cannot share one.
    const bool taken = std::any_of(earlier.begin(), earlier.end(),
                                   [&](const SimConnection& c) { return c.handle == *handle; });
    if (taken)
        return std::nullopt;
    SimConnection connection;
    connection.handle = *handle;
    connection.name = std::string(name);
    return connection;
}

// "SECONDS STATE [SENT RECEIVED [SPEED]] [error=CODE]", or "SECONDS none".
std::optional<TimelinePoint> ParsePointLine(std::string_view line, const TimelinePoint* before) {
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.size() < 2)
        return std::nullopt;
    TimelinePoint point;
    // The error code is not carried, so a line without error= reports 0.
    if (before && before->present) {
        point.sent = before->sent;
        point.received = before->received;
        point.speed = before->speed;
    }
    const std::optional<uint32_t> at = ParseSeconds(words[0]);
    // Equal times are allowed: the later line wins from that moment, which makes the counters jump
    // instead of grow.
    if (!at || (before && *at < before->atMs))
        return std::nullopt;
    point.atMs = *at;
    if (Lower(words[1]) == "none") {
        if (words.size() != 2)
            return std::nullopt;
        point.present = false;
        return point;
    }
    const std::optional<uint32_t> state = ParseState(words[1]);
    if (!state)
        return std::nullopt;
    point.state = *state;
    std::vector<uint32_t> numbers;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string lower = Lower(words[i]);
        const std::optional<uint32_t> value =
            ParseNumber(lower.rfind("error=", 0) == 0 ? words[i].substr(6) : words[i]);
        if (!value)
            return std::nullopt;
        if (lower.rfind("error=", 0) == 0)
            point.error = *value;
        else
            numbers.push_back(*value);
    }
    if (numbers.size() == 1 || numbers.size() > 3)
        return std::nullopt;
    if (numbers.size() >= 2) {
        point.bytesGiven = true;
        point.sent = numbers[0];
        point.received = numbers[1];
    }
    if (numbers.size() == 3)
        point.speed = numbers[2];
    return point;
}

// Signed 64-bit arithmetic lets a counter fall as well as rise. Multiplying before dividing keeps
// the fraction until the end: from 0 to 10 after 1000 of 3000 ms is 10000 / 3000, cut to 3. The
// span must not be 0.
uint32_t Interpolate(uint32_t from, uint32_t to, uint32_t elapsedMs, uint32_t spanMs) {
    const int64_t change = static_cast<int64_t>(to) - static_cast<int64_t>(from);
    return static_cast<uint32_t>(static_cast<int64_t>(from) + change *
                                                                  static_cast<int64_t>(elapsedMs) /
                                                                  static_cast<int64_t>(spanMs));
}

// Index of the point in force at `nowMs`: the last one at or before it.
std::optional<size_t> CurrentPoint(const SimConnection& connection, uint32_t nowMs) {
    const auto& points = connection.points;
    // upper_bound steps over points with the same time, so of two points at 3000 ms the second is
    // in force at 3000.
    const auto after =
        std::upper_bound(points.begin(), points.end(), nowMs,
                         [](uint32_t now, const TimelinePoint& point) { return now < point.atMs; });
    if (after == points.begin())
        return std::nullopt;
    return static_cast<size_t>(after - points.begin()) - 1;
}

// Walks back over adjoining connected points, so a point that just adds counters does not restart
// the duration: connected at 4 s and again at 16 s gives 4000. The caller passes a point that is
// itself connected.
uint32_t ConnectedSinceMs(const SimConnection& connection, size_t current) {
    size_t first = current;
    while (first > 0 && connection.points[first - 1].present &&
           connection.points[first - 1].state == kStateConnected)
        --first;
    return connection.points[first].atMs;
}

} // namespace

Scenario ParseScenario(std::string_view text) {
    Scenario scenario;
    // Points into the vector, which may move its elements when it grows, so it is taken anew after
    // each push. Null while no connection can take point lines.
    SimConnection* current = nullptr;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the logged numbers match the file.
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> words = SplitWords(line);
        if (Lower(words[0]) == "connection") {
            std::optional<SimConnection> connection =
                ParseConnectionLine(line, scenario.connections);
            // After a refused connection line its points must not join the connection before it;
            // they are ignored as well.
            current = nullptr;
            if (connection) {
                scenario.connections.push_back(std::move(*connection));
                current = &scenario.connections.back();
                continue;
            }
        } else if (current) {
            const TimelinePoint* before =
                current->points.empty() ? nullptr : &current->points.back();
            if (std::optional<TimelinePoint> point = ParsePointLine(line, before)) {
                current->points.push_back(*point);
                continue;
            }
        }
        scenario.ignored.push_back({number, std::string(line)});
    }
    return scenario;
}

ConnectionSample SampleConnection(const SimConnection& connection, uint32_t nowMs) {
    ConnectionSample sample;
    const std::optional<size_t> index = CurrentPoint(connection, nowMs);
    if (!index || !connection.points[*index].present)
        return sample;
    const TimelinePoint& point = connection.points[*index];
    sample.present = true;
    sample.state = point.state;
    sample.error = point.error;
    sample.sent = point.sent;
    sample.received = point.received;
    sample.speed = point.speed;
    if (*index + 1 < connection.points.size() && connection.points[*index + 1].bytesGiven) {
        const TimelinePoint& next = connection.points[*index + 1];
        // The current point is the last one at or before now, so the next lies later and the span
        // is above 0 even where points share a time.
        const uint32_t span = next.atMs - point.atMs;
        sample.sent = Interpolate(point.sent, next.sent, nowMs - point.atMs, span);
        sample.received = Interpolate(point.received, next.received, nowMs - point.atMs, span);
    }
    if (point.state == kStateConnected)
        sample.connectedMs = nowMs - ConnectedSinceMs(connection, *index);
    return sample;
}

// Looks at the points themselves, not at samples, so a none stretch that began and ended between
// two calls still counts. A none point at afterMs itself does not.
bool PassesNonePoint(const SimConnection& connection, uint32_t afterMs, uint32_t nowMs) {
    return std::any_of(connection.points.begin(), connection.points.end(),
                       [&](const TimelinePoint& point) {
                           return !point.present && point.atMs > afterMs && point.atMs <= nowMs;
                       });
}

} // namespace rassim
