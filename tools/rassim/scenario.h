#pragma once
// The simulated connections: the state file's text parsed into a timeline per connection,
// and what each connection looks like at a moment of that timeline. Times are milliseconds
// from the moment the library first saw this text of the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rassim {

constexpr uint32_t kStateOpenPort = 0;
constexpr uint32_t kStateAuthenticate = 5;
constexpr uint32_t kStateAuthProject = 10;
constexpr uint32_t kStateWaitForCallback = 17;
constexpr uint32_t kStateStartAuthentication = 19;
constexpr uint32_t kStateConnected = 0x2000;
constexpr uint32_t kStateDisconnected = 0x2001;

// One line of a connection's timeline. Bytes and speed not given on the line are carried
// from the point before (0 after a "none" point).
struct TimelinePoint {
    uint32_t atMs = 0;
    bool present = true; // false: "none", the connection does not exist from here
    uint32_t state = 0;
    uint32_t error = 0;
    bool bytesGiven = false; // the counters grow linearly from the point before to this one
    uint32_t sent = 0;
    uint32_t received = 0;
    uint32_t speed = 0;
};

struct SimConnection {
    uint32_t handle = 0;
    std::string name;
    std::vector<TimelinePoint> points; // in time order
};

struct IgnoredLine {
    int number = 0; // from 1
    std::string text;
};

struct Scenario {
    std::vector<SimConnection> connections; // in the order they are enumerated
    std::vector<IgnoredLine> ignored;
};

Scenario ParseScenario(std::string_view text);

// A connection as the remote-access calls report it at one moment.
struct ConnectionSample {
    bool present = false;
    uint32_t state = 0;
    uint32_t error = 0;
    uint32_t sent = 0;
    uint32_t received = 0;
    uint32_t speed = 0;
    uint32_t connectedMs = 0; // time since the state became "connected", 0 in other states
};

ConnectionSample SampleConnection(const SimConnection& connection, uint32_t nowMs);

// True when the timeline has a "none" point after `afterMs`, up to and including `nowMs`.
bool PassesNonePoint(const SimConnection& connection, uint32_t afterMs, uint32_t nowMs);

} // namespace rassim
