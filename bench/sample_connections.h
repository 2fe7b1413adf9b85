#pragma once
// The connections every list benchmark works on: a year and a few days of them, all times of
// day, a few long ones, bytes and speeds, users and marks, several a day, always the same.

#include "core/connection_table.h"
#include "core/dates.h"
#include "core/settings.h"
#include "reports/list_period.h"
#include "tariff/calendar.h"

#include <random>

namespace taryfon::bench {

inline ConnectionTable SampleTable(size_t rows) {
    ConnectionTable table(kRecordBytes * (rows + 2));
    std::mt19937 random(2004);
    std::uniform_int_distribution<DaySeconds> start(0, 86399);
    std::uniform_int_distribution<int32_t> shortDuration(1, 3600);
    std::uniform_int_distribution<int32_t> longDuration(3600, 6 * 3600);
    std::uniform_int_distribution<uint32_t> bytes(0, 4 << 20);
    std::uniform_int_distribution<uint32_t> user(0, 10);
    PackedDate date = MakePackedDate(2004, 1, 1);
    for (size_t i = 0; i < rows; ++i) {
        if (i % 27 == 26)
            date = NextDay(date);
        ConnectionRecord record;
        record.date = date;
        record.weekday = static_cast<uint16_t>(DayOfWeek(date));
        record.startTime = start(random);
        record.durationSeconds = i % 10 == 0 ? longDuration(random) : shortDuration(random);
        record.speedBps = 56000;
        record.bytesSent = bytes(random) / 8;
        record.bytesReceived = bytes(random);
        record.flags = user(random) | (i % 7 == 0 ? kAuthTimeMark : 0);
        record.authSeconds = 12;
        table.Append(record);
    }
    table.Sort();
    return table;
}

// Every optional column shown, with an hourly package.
inline SettingsBlock AllColumns() {
    SettingsBlock settings;
    settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = 1;
    settings.showCost1Column = settings.showCost2Column = 1;
    settings.hourlyPackage = 1;
    settings.hourlyPackageHours = 40;
    return settings;
}

// A period that holds every sample connection.
inline ListPeriod WholeSample() {
    return {MakePackedDate(2004, 1, 1), MakePackedDate(2005, 12, 31), 0};
}

} // namespace taryfon::bench
