#pragma once
// Values under the current user's Run key. The key is opened, never created.

#include "platform/registry.h"

namespace taryfon {

class Win32Registry : public Registry {
public:
    // Replaces any earlier value of that name with a REG_SZ string.
    bool SetRunValue(std::string_view name, std::u16string_view command) override;
    bool DeleteRunValue(std::string_view name) override;
    std::optional<std::u16string> RunValue(std::string_view name) override;
};

} // namespace taryfon
