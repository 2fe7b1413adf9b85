#pragma once
// The one value the program keeps in the registry: "Taryfon" under the current user's Run key.
// The command is UTF-16, so a program folder with any letters in its name can be started.

#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

class Registry {
public:
    virtual ~Registry() = default;
    virtual bool SetRunValue(std::string_view name, std::u16string_view command) = 0;
    virtual bool DeleteRunValue(std::string_view name) = 0;
    virtual std::optional<std::u16string> RunValue(std::string_view name) = 0;
};

} // namespace taryfon
