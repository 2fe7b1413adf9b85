/*
 * Builds a BridgeConfig from the settings text. ParseBridgeConfig starts from the defaults, cuts
 * each trimmed line at its first blank into a name and a value, and passes both to ApplySetting,
 * which overwrites one field or leaves it alone. When a name is repeated, the last accepted value
 * wins.
 */
#include "bridge_config.h"

#include "text_values.h"

#include <sstream>

namespace taryfon::bridge {

namespace {

std::vector<std::string> SplitWords(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

void ApplySetting(BridgeConfig& config, std::string_view name, std::string_view value) {
    if (name == "interfaces") {
        std::vector<std::string> patterns = SplitWords(value);
        if (!patterns.empty())
            config.interfaces = std::move(patterns);
    } else if (name == "speed") {
        // 4294967295 is the highest speed that fits the field; 4294967296 parses but is skipped,
        // where a bare cast would store 0.
        if (const std::optional<uint64_t> speed = ParseDecimal(value);
            speed && *speed <= UINT32_MAX)
            config.speedBps = static_cast<uint32_t>(*speed);
    } else if (name == "hangup") {
        // An empty value is stored here too, and LinkTracker::HangUpCommand then falls back to the
        // pid file.
        config.hangUpCommand = std::string(value);
    } else if (name == "net" && !value.empty()) {
        config.netRoot = std::string(value);
    } else if (name == "run" && !value.empty()) {
        config.runRoot = std::string(value);
    } else if (name == "proc" && !value.empty()) {
        config.procRoot = std::string(value);
    } else if (name == "log") {
        config.logPath = std::string(value);
    }
}

} // namespace

BridgeConfig ParseBridgeConfig(std::string_view text) {
    BridgeConfig config;
    for (std::string_view line : SplitLines(text)) {
        line = Trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const size_t space = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, space);
        // A name alone gets an empty value; without this check, substr(npos) would throw.
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : Trimmed(line.substr(space));
        ApplySetting(config, name, value);
    }
    return config;
}

} // namespace taryfon::bridge
