#pragma once
// The period and user the list, its totals and the report show, and the accounting month
// that a period is set to.

#include "core/record.h"
#include "core/settings.h"
#include "tariff/calendar.h"

#include <cstdint>
#include <string>

namespace taryfon {

struct ListPeriod {
    PackedDate periodFrom = 0;
    PackedDate periodTo = 0;
    // 0 = all users, 1..10 = only that user's connections.
    uint32_t listUserFilter = 0;

    bool Selects(const ConnectionRecord& record) const {
        return periodFrom <= record.date && record.date <= periodTo &&
               (listUserFilter == 0 || record.userNumber() == listUserFilter);
    }
};

// "wszyscy" for 0, else the user's Id in brackets, a space and the name from user slot n
// ("[B] Ola"; "[B] " for an empty slot). CP1250.
std::string UserFilterText(const SettingsBlock& settings, uint32_t user);

// The day the accounting month starts on, as the month is computed from the settings: 1
// without a custom start (`customMonthStart` other than 1); a stored day 0 counts as 1 and
// one beyond 28 as 28, a day every month has. The settings keep the value they hold.
int MonthStartDay(uint32_t customMonthStart, uint32_t storedDay);

// The accounting month that contains `today`: with a month start day of its own, the days
// before it belong to the previous month.
struct AccountingMonth {
    int year = 0;
    int month = 0;
};
AccountingMonth AccountingMonthOf(const SettingsBlock& settings, const SystemTime& today);
// The first and last date of the accounting month that contains `today`.
DateRange AccountingMonthRange(const SettingsBlock& settings, PackedDate today);

} // namespace taryfon
