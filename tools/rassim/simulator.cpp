/*
 * Places the clock on the scenario's timeline and answers which connections exist at that moment.
 * Refresh has to run first, since the queries read the time it stores. Live is the one test of
 * existence behind PresentConnections, Find and HangUp, and it joins the sampled timeline with the
 * recorded hang-ups.
 */
#include "simulator.h"

namespace rassim {

bool Simulator::Refresh(std::string_view path, const std::optional<std::string>& text,
                        uint32_t clockMs) {
    // A file that cannot be read counts as a text of its own, so losing it or getting it back also
    // starts a new timeline.
    const bool changed = !started_ || path != path_ || text != text_;
    if (changed) {
        started_ = true;
        path_ = std::string(path);
        text_ = text;
        scenario_ = text ? ParseScenario(*text) : Scenario{};
        originMs_ = clockMs;
        hungUpAtMs_.clear();
    }
    clockMs_ = clockMs;
    // Unsigned difference: correct across the wrap of the tick count.
    nowMs_ = clockMs - originMs_;
    return changed;
}

std::optional<LiveConnection> Simulator::Live(const SimConnection& connection) const {
    const auto hangUp = hungUpAtMs_.find(connection.handle);
    if (hangUp != hungUpAtMs_.end() && !PassesNonePoint(connection, hangUp->second, nowMs_))
        return std::nullopt;
    const ConnectionSample sample = SampleConnection(connection, nowMs_);
    if (!sample.present)
        return std::nullopt;
    return LiveConnection{connection.handle, connection.name, sample};
}

std::vector<LiveConnection> Simulator::PresentConnections() const {
    std::vector<LiveConnection> present;
    for (const SimConnection& connection : scenario_.connections) {
        if (std::optional<LiveConnection> live = Live(connection))
            present.push_back(std::move(*live));
    }
    return present;
}

std::optional<LiveConnection> Simulator::Find(uint32_t handle) const {
    for (const SimConnection& connection : scenario_.connections) {
        if (connection.handle == handle)
            return Live(connection);
    }
    return std::nullopt;
}

std::optional<std::string> Simulator::HangUp(uint32_t handle) {
    std::optional<LiveConnection> live = Find(handle);
    if (!live)
        return std::nullopt;
    // Overwrites the time of an earlier hang-up, so a none point passed before this one no longer
    // brings the connection back.
    hungUpAtMs_[handle] = nowMs_;
    return live->name;
}

} // namespace rassim
