/*
 * Names the user a list is filtered by and turns today's date into the accounting month it falls
 * in, both from the settings; AccountingMonthOf and AccountingMonthRange share MonthStartDay, so
 * they agree on where a month begins.
 */
#include "reports/list_period.h"

#include "core/dates.h"

#include <algorithm>

namespace taryfon {

std::string UserFilterText(const SettingsBlock& settings, uint32_t user) {
    if (user == 0)
        return "wszyscy";
    std::string text = "[";
    text += static_cast<char>('A' + user - 1);
    text += "] ";
    // A user number above the slot count gets just the bracketed letter, as no slot is read for
    // it.
    if (user <= kUserSlotCount)
        text += FieldText(settings.user(static_cast<int>(user)).name);
    return text;
}

int MonthStartDay(uint32_t customMonthStart, uint32_t storedDay) {
    if (customMonthStart != 1 || storedDay == 0)
        return 1;
    return static_cast<int>(std::min<uint32_t>(storedDay, 28));
}

AccountingMonth AccountingMonthOf(const SettingsBlock& settings, const SystemTime& today) {
    AccountingMonth shown{today.year, today.month};
    const int startDay = MonthStartDay(settings.customMonthStart, settings.monthStartDay);
    if (startDay != 1 && today.day < startDay) {
        // With a start day of 10, 5 January 2024 steps back to month 0, which becomes December
        // 2023.
        if (--shown.month == 0) {
            shown.month = 12;
            --shown.year;
        }
    }
    return shown;
}

DateRange AccountingMonthRange(const SettingsBlock& settings, PackedDate today) {
    SystemTime time;
    UnpackDate(time, today);
    const AccountingMonth month = AccountingMonthOf(settings, time);
    const int startDay = MonthStartDay(settings.customMonthStart, settings.monthStartDay);
    return MonthRange(month.month, month.year, startDay != 1, startDay);
}

} // namespace taryfon
