#include "reports/list_period.h"

namespace taryfon {

std::string UserFilterText(const SettingsBlock& settings, uint32_t user) {
    if (user == 0)
        return "wszyscy";
    std::string text = "[";
    text += static_cast<char>('A' + user - 1);
    text += "] ";
    if (user <= kUserSlotCount)
        text += FieldText(settings.user(static_cast<int>(user)).name);
    return text;
}

} // namespace taryfon
