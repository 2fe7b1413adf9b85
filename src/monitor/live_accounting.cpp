// The connection monitor's one-second tick: units, the live cost, the countdown, the
// signals, the automatic hang-up and the packages.

#include "core/format.h"
#include "core/texts.h"
#include "monitor/connection_monitor.h"
#include "reports/list_period.h"
#include "tariff/calendar.h"
#include "tariff/tariff.h"

#include <cmath>

namespace taryfon {
namespace {

// The start second counts as peak and the end second does not. The range does not wrap past
// midnight, so a start later than the end leaves no peak hours.
bool InPeakHours(const SettingsBlock& settings, DaySeconds now) {
    return settings.peakStart <= now && now < settings.peakEnd;
}

// The whole part of the used share of the package, "0" below 1 %.
uint32_t UsedPercent(uint32_t packageSeconds, int32_t secondsLeft) {
    // The caller returns before this for a package of 0 seconds, so the divisor is not zero. Of
    // 36000 seconds with 35700 left, 0.83 % is used and the result is 0; with 18000 left it is 50.
    const double used = (static_cast<double>(packageSeconds) - secondsLeft) /
                        static_cast<double>(packageSeconds) * 100.0;
    return used - 1.0 < 0.0 ? 0 : static_cast<uint32_t>(std::floor(used));
}

} // namespace

// Works out the elapsed time anew at each tick, then hands it to one tariff mode. GPRS ends the
// tick here; a package step that returns false has not filled the fields, so UnitStep runs in the
// same tick.
void ConnectionMonitor::TickConnection() {
    const SettingsBlock& settings = world_.settings;
    // The difference is kept in 32 unsigned bits, so it stays right when the tick counter wraps
    // round to zero.
    live_.elapsedMs = services_.clock.TickCount() - state_.startTick;
    live_.elapsedSeconds = TickSeconds(live_.elapsedMs);
    if (settings.gprs == 1) {
        TickGprs();
        ShowCountdown("gprs");
        events_.ShowSessionTime(FormatDuration(static_cast<uint32_t>(live_.elapsedSeconds)));
        return;
    }
    if (settings.zonePackage == 1) {
        if (!TickZonePackage())
            UnitStep();
    } else if (live_.packageExhausted == 0 && settings.hourlyPackage == 1 && TickHourlyPackage()) {
        ShowElapsedTime();
    } else {
        UnitStep();
    }
    if (settings.captionTime == 1)
        UpdateCaptionStamp();
}

void ConnectionMonitor::UnitStep() {
    const SettingsBlock& settings = world_.settings;
    LiveAccounting& live = live_;
    live.unitCountingStarted = 1;
    // Time is counted from the end of the hourly package; the offset stays 0 until one runs out.
    // TickConnection sets `elapsedSeconds` afresh each time, so the subtraction does not add up
    // over ticks.
    live.elapsedSeconds -= static_cast<int32_t>(live.packageEndOffset);
    live.secondsToNextUnit = live.nextUnitAt - live.elapsedSeconds;
    // The flag stays set, so the hang-up is tried again at each further tick within the lead. It
    // comes before the charge below, so that the line can drop before another unit is paid for.
    if (live.hangUpArmed == 1 &&
        live.secondsToNextUnit <= static_cast<int32_t>(settings.hangUpLeadSeconds)) {
        Play(settings.limitEndSignal, settings.limitEndWav);
        HangUpFirstConnection();
        HangUpFirstConnection();
    }
    if (live.secondsToNextUnit == 15)
        Play(settings.optimalHangUpSignal, settings.optimalHangUpWav);
    if (live.secondsToNextUnit <= 0) {
        // The rate is chosen again for every unit, so a change of tariff during the connection
        // takes effect at the next unit and not within the running one.
        ChooseLiveRate();
        ChargeUnit();
        ShowCost();
        // The next boundary is counted from the last one, not from now, so late ticks do not shift
        // it: with 180-second units, a charge made at 181 still sets 360. After a long gap, each
        // tick charges one unit until the boundary is ahead again.
        live.nextUnitAt += static_cast<int32_t>(live.unitSeconds);
        ++live.unitsCounted;
        // Reaching the limit only arms the hang-up; the unit just charged may still be used up to
        // the lead time before its end.
        if (live.hangUpArmed != 1 && settings.hangUpAtLimit == 1 &&
            live.unitsCounted == settings.limitUnits)
            live.hangUpArmed = 1;
        Play(settings.newUnitSignal, settings.newUnitWav);
        live.secondsToNextUnit = static_cast<int32_t>(live.unitSeconds);
    }
    ShowCountdown(FormatUnsigned(static_cast<uint32_t>(live.secondsToNextUnit)));
    ShowElapsedTime();
}

void ConnectionMonitor::ShowElapsedTime() {
    const std::string text = FormatDuration(static_cast<uint32_t>(live_.elapsedSeconds));
    events_.ShowSessionTime(text);
    services_.view.ShowTime(text);
}

void ConnectionMonitor::ShowCountdown(std::string_view text) {
    live_.countdownText.assign(text);
    services_.view.ShowCountdown(live_.countdownText.view());
}

// The live cost is cut to two decimals, not rounded.
void ConnectionMonitor::ShowCost() {
    char digits[64];
    FixedText<64> text;
    text.assign(CutTwoDecimals(live_.cost, digits));
    text.append(MoneyUnit());
    services_.view.ShowCost(text.view());
}

void ConnectionMonitor::Play(uint32_t signal, const TextField<kPathBytes>& wav) {
    if (signal == 1)
        services_.sound.PlayWav(FieldText(wav));
}

// Enumerates again instead of using the handle kept by the last poll, which may have closed since.
// Does nothing when no connection is open.
void ConnectionMonitor::HangUpFirstConnection() {
    RasHandle first = 0;
    if (services_.remoteAccess.EnumerateConnections(first) >= 1)
        services_.remoteAccess.HangUp(first);
}

// The flat rate goes before the weekly tariff, and the daily split counts only within the weekly
// one. With the split off, a working day has the peak rate at all hours.
void ConnectionMonitor::ChooseLiveRate() {
    const SettingsBlock& settings = world_.settings;
    LiveAccounting& live = live_;
    if (settings.flatRateOnly == 1) {
        live.unitSeconds = settings.flatUnitSeconds;
        live.unitPriceGrosze = settings.flatUnitPrice;
    } else if (settings.weeklyChanges == 1) {
        const SystemTime now = services_.clock.LocalTime();
        if (ClassifyDay(PackDate(now), now.dayOfWeek) == DayClass::FreeDay) {
            live.unitSeconds = settings.weekendUnitSeconds;
            live.unitPriceGrosze = settings.weekendUnitPrice;
        } else if (settings.dailyChanges == 1 &&
                   !InPeakHours(settings, PackTime(services_.clock.LocalTime()))) {
            live.unitSeconds = settings.weekdayOffPeakUnitSeconds;
            live.unitPriceGrosze = settings.weekdayOffPeakUnitPrice;
        } else {
            live.unitSeconds = settings.weekdayPeakUnitSeconds;
            live.unitPriceGrosze = settings.weekdayPeakUnitPrice;
        }
    } else {
        // With neither tariff switched on, the unit, price and VAT keep their earlier values.
        return;
    }
    live.unitVatPercent = settings.vatPercent;
}

void ConnectionMonitor::ChargeUnit() {
    // Grosze become zł and VAT is added without rounding: 35 grosze at 22 % add 0.427. Only the
    // displayed text is cut, so no error builds up over the units.
    live_.cost += (live_.unitPriceGrosze / 100.0) * (live_.unitVatPercent / 100.0 + 1.0);
}

// Reports whether the package runs now.
bool ConnectionMonitor::TickHourlyPackage() {
    const SettingsBlock& settings = world_.settings;
    LiveAccounting& live = live_;
    // Assumed used up until shown otherwise. If earlier connections filled the package, the flag
    // stays 1 and TickConnection goes straight to UnitStep from then on.
    live.packageExhausted = 1;
    if (live.packageUsedBefore >= live.packageSeconds)
        return false;
    live.packageExhausted = 0;
    live.packageActive = 1;
    // Tests the use computed by the previous tick, so the change to paid units comes one tick
    // after the package is filled.
    if (live.packageUsedNow >= live.packageSeconds) {
        live.packageExhausted = 1;
        live.packageActive = 0;
        // The current second becomes the first paid one: at 3601 the offset is 3600 and UnitStep,
        // run next in this tick, counts from 1. The first unit is charged here, so the next
        // boundary is one whole unit away.
        live.packageEndOffset = static_cast<uint32_t>(live.elapsedSeconds - 1);
        live.cost = 0.0;
        ChooseLiveRate();
        ChargeUnit();
        live.nextUnitAt = static_cast<int32_t>(live.unitSeconds);
        ShowCost();
        Play(settings.limitEndSignal, settings.limitEndWav);
        return false;
    }
    // Negotiation seconds are taken off unless the settings include them; observed verification
    // polls are taken off in either case. With 20 and 5 of them, 125 elapsed seconds count as 100,
    // and the session time shows the reduced value too.
    uint32_t uncounted = settings.includeNegotiationTime == 1 ? 0 : settings.negotiationSeconds;
    if (state_.authObserved == 1)
        uncounted += state_.authPollCount;
    live.elapsedSeconds -= static_cast<int32_t>(uncounted);
    // Signed, so an overshoot goes below zero instead of wrapping. A package of 36000 with 35000
    // used before and 400 elapsed leaves 600, and the countdown field shows "98%".
    live.packageSecondsLeft =
        static_cast<int32_t>(live.packageSeconds - live.packageUsedBefore) - live.elapsedSeconds;
    live.packageUsedNow = live.packageUsedBefore + static_cast<uint32_t>(live.elapsedSeconds);
    // A late tick may overshoot the package; the field then shows no time left.
    const int32_t shownLeft = live.packageSecondsLeft < 0 ? 0 : live.packageSecondsLeft;
    services_.view.ShowCost(FormatDuration(static_cast<uint32_t>(shownLeft)));
    live.countdownText.assign(FormatUnsigned(UsedPercent(live.packageSeconds, shownLeft)));
    live.countdownText.append("%");
    services_.view.ShowCountdown(live.countdownText.view());
    return true;
}

void ConnectionMonitor::LoadPackageUsage() {
    const SettingsBlock& settings = world_.settings;
    const SystemTime now = services_.clock.LocalTime();
    const int startDay = MonthStartDay(settings.customMonthStart, settings.monthStartDay);
    const bool custom = startDay != 1;
    int month = now.month;
    int year = now.year;
    // Before the start day, the running period began in the previous month: with start day 15, 10
    // January belongs to the period from December of the year before.
    if (custom && now.day < startDay && --month == 0) {
        month = 12;
        --year;
    }
    const DateRange period = MonthRange(month, year, custom, startDay);
    const uint32_t filter = world_.listUserFilter;
    uint32_t used = 0;
    for (const ConnectionRecord& record : world_.table.records()) {
        // A zero date marks the end of the filled records.
        if (record.date == 0)
            break;
        if (record.date < period.from || record.date > period.to)
            continue;
        if (filter != 0 && record.userNumber() != filter)
            continue;
        int32_t seconds = record.durationSeconds;
        if (settings.includeNegotiationTime != 1)
            seconds -= static_cast<int32_t>(settings.negotiationSeconds);
        // Each connection uses at least one second: 15 stored seconds less 20 of negotiation count
        // as 1, not as a negative amount.
        used += static_cast<uint32_t>(seconds < 1 ? 1 : seconds);
    }
    live_.packageUsedBefore = used;
    live_.packageUsedNow = used;
}

// Reports whether the time of day lies inside the zone.
bool ConnectionMonitor::TickZonePackage() {
    const SettingsBlock& settings = world_.settings;
    const DaySeconds now = PackTime(services_.clock.LocalTime());
    if (now < settings.zonePackageStart || now >= settings.zonePackageEnd)
        return false;
    // If the connection begins inside the zone, any cost already set is dropped. Once units have
    // been counted, entering the zone keeps their cost.
    if (live_.unitCountingStarted == 0) {
        live_.cost = 0.0;
        ShowCost();
        live_.unitCountingStarted = 1;
    }
    const std::string text = FormatDuration(static_cast<uint32_t>(live_.elapsedSeconds));
    services_.view.ShowTime(text);
    events_.ShowSessionTime(text);
    services_.view.ShowCountdown(" ");
    // Keeps the unit boundary at the present moment, so the first tick after the zone ends finds
    // it passed and charges a unit at once.
    live_.nextUnitAt = live_.elapsedSeconds;
    return true;
}

// The day's traffic so far priced by started blocks; each cost rounded to grosze.
void ConnectionMonitor::TickGprs() {
    const SettingsBlock& settings = world_.settings;
    const double vat = settings.packageVatPercent / 100.0 + 1.0;
    const double sentBlocks =
        static_cast<double>(GprsBlocks(transfer_.sentCounter, settings.gprsBlockKB));
    const double receivedBlocks =
        static_cast<double>(GprsBlocks(transfer_.receivedCounter, settings.gprsBlockKB));
    const double sentCost = settings.gprsPriceSent * sentBlocks * vat;
    const double receivedCost = settings.gprsPriceReceived * receivedBlocks * vat;
    // In this mode the time field carries the cost of sent data and the cost field that of
    // received data.
    services_.view.ShowTime(RoundedMoneyText(sentCost));
    services_.view.ShowCost(RoundedMoneyText(receivedCost));
}

// Today's earlier traffic, so the GPRS cost counts the whole day.
void ConnectionMonitor::SumTodayTransfer() {
    // Cleared before the mode is checked, so that no earlier sum remains when GPRS is off.
    transfer_.sentDayOffset = 0;
    transfer_.receivedDayOffset = 0;
    if (world_.settings.gprs != 1)
        return;
    const PackedDate today = PackDate(services_.clock.LocalTime());
    for (const ConnectionRecord& record : world_.table.records()) {
        if (record.date != today)
            continue;
        transfer_.sentDayOffset += record.bytesSent;
        transfer_.receivedDayOffset += record.bytesReceived;
    }
}

} // namespace taryfon
