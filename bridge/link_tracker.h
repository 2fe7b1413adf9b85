#pragma once
// The connections the bridge reports, followed from one look at the interfaces to the next:
// each gets a handle when it is first seen negotiating or up, keeps it while it negotiates
// and while it is up, and ends (state 0) when its interface goes down or vanishes. The byte
// counts are the interface's counters since the connection came up.

#include "bridge_config.h"
#include "link_reader.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace taryfon::bridge {

constexpr uint32_t kStateNone = 0;
constexpr uint32_t kStateNegotiating = 19;
constexpr uint32_t kStateConnected = 0x2000;

// Bytes counted since the first reading; a counter that goes backwards was reset (or
// wrapped), and counting goes on from its new value.
class ByteCount {
public:
    void Add(std::optional<uint64_t> counter);
    uint64_t Total() const { return carried_ + (last_ - base_); }

private:
    bool primed_ = false;
    uint64_t base_ = 0;
    uint64_t last_ = 0;
    uint64_t carried_ = 0;
};

struct LinkConnection {
    uint32_t handle = 0;
    std::string interfaceName;
    uint32_t state = kStateNone;
    uint64_t sent = 0;
    uint64_t received = 0;
    uint32_t connectedMs = 0;
};

// What a refresh saw happen, for the log.
struct LinkEvent {
    LinkConnection connection; // its state is kStateNone when it ended
};

class LinkTracker {
public:
    LinkTracker(BridgeConfig config, LinkRoots roots);

    // Looks at the interfaces again; nowMs is a millisecond clock that may wrap.
    std::vector<LinkEvent> Refresh(uint32_t nowMs);

    // The present connections, the oldest first.
    std::vector<LinkConnection> Connections() const;
    std::optional<LinkConnection> Find(uint32_t handle) const;
    // The state of a handle this tracker gave out: kStateNone once its connection ended;
    // none for a handle it never gave.
    std::optional<uint32_t> StateOf(uint32_t handle) const;
    // The command line that ends a present connection: the configured command, else a TERM
    // signal to the pppd of its pid file; none when there is no way.
    std::optional<std::string> HangUpCommand(const LinkConnection& connection) const;

    const BridgeConfig& Config() const { return config_; }

private:
    struct Tracked {
        uint64_t sequence = 0;
        uint32_t handle = 0;
        uint32_t index = 0;
        uint32_t state = kStateNone;
        uint32_t upSinceMs = 0;
        ByteCount sent;
        ByteCount received;
    };

    LinkConnection Describe(const std::string& name, const Tracked& tracked) const;
    bool StillGoing(const Tracked& tracked, const InterfaceReading* reading) const;
    void EndConnection(const std::string& name, std::vector<LinkEvent>& events);
    bool Resting(const std::string& name);
    void BeginConnection(const InterfaceReading& reading, std::vector<LinkEvent>& events);
    uint32_t NextHandle(uint32_t index);

    BridgeConfig config_;
    LinkRoots roots_;
    uint32_t nowMs_ = 0;
    uint32_t generation_ = 0;
    uint64_t sequence_ = 0;
    std::map<std::string, Tracked> live_;
    std::map<std::string, uint32_t> restUntilMs_;
    std::deque<uint32_t> ended_;
};

} // namespace taryfon::bridge
