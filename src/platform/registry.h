#pragma once
// The one value the program keeps in the registry: "Taryfon" under the current user's Run key.

#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

class Registry {
public:
    virtual ~Registry() = default;
    virtual bool SetRunValue(std::string_view name, std::string_view command) = 0;
    virtual bool DeleteRunValue(std::string_view name) = 0;
    virtual std::optional<std::string> RunValue(std::string_view name) = 0;
};

} // namespace taryfon
