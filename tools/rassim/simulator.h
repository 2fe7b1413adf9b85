#pragma once
// What the library knows between calls: the scenario of the state file as last read, the
// moment its timeline began, and the connections hung up since.

#include "scenario.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rassim {

struct LiveConnection {
    uint32_t handle = 0;
    std::string name;
    ConnectionSample sample;
};

class Simulator {
public:
    // Called on every entry into the library with the state file's path, its text (none when
    // it could not be read) and the clock. A text or path other than the last one starts a
    // new timeline at this clock and forgets the hang-ups. Returns true when it did.
    bool Refresh(std::string_view path, const std::optional<std::string>& text, uint32_t clockMs);

    // The clock and the timeline's milliseconds at the last refresh.
    uint32_t ClockMs() const { return clockMs_; }
    uint32_t NowMs() const { return nowMs_; }
    const Scenario& CurrentScenario() const { return scenario_; }

    // The connections that exist now, in the order of the file.
    std::vector<LiveConnection> PresentConnections() const;
    std::optional<LiveConnection> Find(uint32_t handle) const;

    // Drops a present connection: it stays away until the file changes or its timeline
    // reaches a later "none" point. Returns its name, or none when it was not present.
    std::optional<std::string> HangUp(uint32_t handle);

private:
    std::optional<LiveConnection> Live(const SimConnection& connection) const;

    bool started_ = false;
    std::string path_;
    std::optional<std::string> text_;
    Scenario scenario_;
    uint32_t originMs_ = 0;
    uint32_t clockMs_ = 0;
    uint32_t nowMs_ = 0;
    std::map<uint32_t, uint32_t> hungUpAtMs_; // by handle
};

} // namespace rassim
