/*
 * Compares each new set of interface readings with the connections held in live_ and reports
 * beginnings, the step to connected, and ends as events. Refresh makes the changes: it stores the
 * clock, ends what is gone, then begins or updates the rest. Connections, Find and StateOf answer
 * from what the last Refresh left. An ended connection leaves two traces: its name rests in
 * restUntilMs_, and its handle goes into ended_.
 */
#include "link_tracker.h"

#include <algorithm>

namespace taryfon::bridge {

namespace {

// After a connection ends, its interface shows no new one for a while, so that the
// monitor's once-a-second poll sees the end even when pppd dials again at once.
constexpr uint32_t kRestMs = 2000;
// Bounds the memory ended handles take: when a 65th ends, the oldest is dropped and StateOf no
// longer knows it.
constexpr size_t kEndedHandlesKept = 64;

// The signed difference keeps the order right across a clock wrap, as long as the times are less
// than 2^31 ms apart. For example, 0xFFFFFF00 is before 0x6D0, which lies 2000 ms later.
bool Before(uint32_t time, uint32_t other) {
    return static_cast<int32_t>(time - other) < 0;
}

} // namespace

void ByteCount::Add(std::optional<uint64_t> counter) {
    if (!counter)
        return;
    // The first reading is only the zero point, so traffic from before it is not counted.
    if (!primed_) {
        primed_ = true;
        base_ = last_ = *counter;
        return;
    }
    // Readings of 100, 150 and 30 carry 50 over, restart from base 0 and total 80.
    if (*counter < last_) {
        carried_ += last_ - base_;
        base_ = 0;
    }
    last_ = *counter;
}

LinkTracker::LinkTracker(BridgeConfig config, LinkRoots roots)
    : config_(std::move(config)), roots_(std::move(roots)) {}

std::vector<LinkEvent> LinkTracker::Refresh(uint32_t nowMs) {
    nowMs_ = nowMs;
    const std::vector<InterfaceReading> readings = ReadInterfaces(roots_, config_.interfaces);
    const auto readingOf = [&](const std::string& name) -> const InterfaceReading* {
        const auto found = std::find_if(readings.begin(), readings.end(),
                                        [&](const InterfaceReading& r) { return r.name == name; });
        return found == readings.end() ? nullptr : &*found;
    };
    std::vector<LinkEvent> events;
    // Names are collected first because EndConnection erases from live_, which would break the
    // loop over it.
    std::vector<std::string> ending;
    for (const auto& [name, tracked] : live_)
        if (!StillGoing(tracked, readingOf(name)))
            ending.push_back(name);
    for (const std::string& name : ending)
        EndConnection(name, events);

    for (const InterfaceReading& reading : readings) {
        const auto found = live_.find(reading.name);
        if (found == live_.end()) {
            // An interface recreated under its old name was ended just above, so it is resting and
            // begins only in a later refresh.
            if ((reading.up || reading.negotiating) && !Resting(reading.name))
                BeginConnection(reading, events);
            continue;
        }
        Tracked& tracked = found->second;
        if (tracked.state == kStateNegotiating && reading.up) {
            tracked.state = kStateConnected;
            tracked.upSinceMs = nowMs_;
            events.push_back({Describe(reading.name, tracked)});
        }
        // Readings taken while negotiating hold no counters, so the first readable one after
        // coming up becomes the zero point.
        tracked.sent.Add(reading.sent);
        tracked.received.Add(reading.received);
    }
    return events;
}

std::vector<LinkConnection> LinkTracker::Connections() const {
    std::vector<std::pair<uint64_t, LinkConnection>> ordered;
    for (const auto& [name, tracked] : live_)
        ordered.emplace_back(tracked.sequence, Describe(name, tracked));
    // live_ is ordered by name; the sequence number gives the order of beginning.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LinkConnection> connections;
    for (auto& entry : ordered)
        connections.push_back(std::move(entry.second));
    return connections;
}

std::optional<LinkConnection> LinkTracker::Find(uint32_t handle) const {
    for (const auto& [name, tracked] : live_)
        if (tracked.handle == handle)
            return Describe(name, tracked);
    return std::nullopt;
}

std::optional<uint32_t> LinkTracker::StateOf(uint32_t handle) const {
    if (const std::optional<LinkConnection> live = Find(handle))
        return live->state;
    if (std::find(ended_.begin(), ended_.end(), handle) != ended_.end())
        return kStateNone;
    return std::nullopt;
}

std::optional<std::string> LinkTracker::HangUpCommand(const LinkConnection& connection) const {
    if (!config_.hangUpCommand.empty())
        return config_.hangUpCommand;
    // The pid file and process are read again at this moment, so a pppd that has exited since the
    // last refresh is not signalled.
    if (const std::optional<uint32_t> pid = RunningPppdPid(roots_, connection.interfaceName))
        return "/bin/kill -TERM " + std::to_string(*pid);
    return std::nullopt;
}

LinkConnection LinkTracker::Describe(const std::string& name, const Tracked& tracked) const {
    LinkConnection connection;
    connection.handle = tracked.handle;
    connection.interfaceName = name;
    connection.state = tracked.state;
    connection.sent = tracked.sent.Total();
    connection.received = tracked.received.Total();
    if (tracked.state == kStateConnected)
        connection.connectedMs = nowMs_ - tracked.upSinceMs;
    return connection;
}

// An interface recreated under the same name (a new index) is a new connection; one that was
// up never goes back to negotiating.
bool LinkTracker::StillGoing(const Tracked& tracked, const InterfaceReading* reading) const {
    if (!reading || reading->index != tracked.index)
        return false;
    return reading->up || (tracked.state == kStateNegotiating && reading->negotiating);
}

void LinkTracker::EndConnection(const std::string& name, std::vector<LinkEvent>& events) {
    const auto found = live_.find(name);
    // Described before the state is cleared, so the event keeps the connected time; the byte
    // counts are those of the previous refresh.
    LinkConnection last = Describe(name, found->second);
    last.state = kStateNone;
    events.push_back({last});
    ended_.push_back(found->second.handle);
    if (ended_.size() > kEndedHandlesKept)
        ended_.pop_front();
    restUntilMs_[name] = nowMs_ + kRestMs;
    live_.erase(found);
}

bool LinkTracker::Resting(const std::string& name) {
    const auto found = restUntilMs_.find(name);
    if (found == restUntilMs_.end())
        return false;
    if (Before(nowMs_, found->second))
        return true;
    // The rest is over at exactly 2000 ms, and the entry is dropped.
    restUntilMs_.erase(found);
    return false;
}

void LinkTracker::BeginConnection(const InterfaceReading& reading, std::vector<LinkEvent>& events) {
    Tracked tracked;
    tracked.sequence = ++sequence_;
    tracked.handle = NextHandle(reading.index);
    tracked.index = reading.index;
    tracked.state = reading.up ? kStateConnected : kStateNegotiating;
    tracked.upSinceMs = nowMs_;
    tracked.sent.Add(reading.sent);
    tracked.received.Add(reading.received);
    // The event must be built before tracked is moved into the map.
    events.push_back({Describe(reading.name, tracked)});
    live_.emplace(reading.name, std::move(tracked));
}

// The generation in the high half keeps handles of one interface apart, and never lets a
// handle be 0.
uint32_t LinkTracker::NextHandle(uint32_t index) {
    generation_ = (generation_ + 1) & 0xFFFF;
    if (generation_ == 0)
        generation_ = 1;
    // The generation is shared by all interfaces: the third connection begun, on index 12, gets
    // 0x0003000C. Only the low 16 bits of the index fit.
    return generation_ << 16 | (index & 0xFFFF);
}

} // namespace taryfon::bridge
