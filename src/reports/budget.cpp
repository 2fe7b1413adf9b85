/*
 * Turns the budget settings and the connection table into the billing month's figures, warnings
 * and texts. The settings pass through the ini file as short texts, and a text that does not parse
 * counts as not set. MeasureBillingMonth runs the tariff over the month's rows,
 * ComputeBudgetFigures sets the result against each limit that is set, and TakeBudgetWarnings
 * compares those figures with the thresholds and notes in the same ini object which ones were
 * warned. Amounts are whole numbers in grosze, seconds and bytes, so limits and use compare
 * without rounding.
 */
#include "reports/budget.h"

#include "core/format.h"
#include "reports/list_builder.h"
#include "reports/list_period.h"
#include "reports/texts.h"
#include "tariff/tariff.h"

#include <algorithm>
#include <cmath>

namespace taryfon {
namespace {

// Reading and writing share these keys. Changing one would make a budget already stored under the
// old key read as not set.
constexpr const char* kMoneyKey = "budzet_zl";
constexpr const char* kTimeKey = "budzet_czas";
constexpr const char* kDataKey = "budzet_mb";
constexpr const char* kThresholdsKey = "progi";
constexpr const char* kHangUpKey = "rozlacz_po_budzecie";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only, at most `maxDigits` of them.
std::optional<uint64_t> ParseDigits(std::string_view text, size_t maxDigits) {
    // Empty text is no number. The digit limit, 7 at most among the callers here, also keeps the
    // multiplication below far from overflow; leading zeros count towards it.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// value × numerator / denominator, rounded half up.
uint64_t Scale(uint64_t value, uint64_t numerator, uint64_t denominator) {
    // Adding half the divisor before dividing rounds in whole numbers. For 100 × 30 / 7 this is
    // (6000 + 7) / 14 = 429, where the exact value is 428.57.
    return (2 * value * numerator + denominator) / (2 * denominator);
}

// Both days included; a reversed range counts as one day.
uint32_t DaysFromTo(PackedDate from, PackedDate to) {
    uint32_t days = 1;
    // Equal dates give 1, the first to the 31st of a month gives 31. The cap of 400 ends the loop
    // even if the dates are far apart. The result is never 0, so callers may divide by it.
    for (PackedDate date = from; date < to && days < 400; date = NextDay(date))
        ++days;
    return days;
}

uint64_t Grosze(double amount) {
    // Rounds after multiplying, because the product can land just under the whole number: 0.29 *
    // 100.0 is slightly below 29, and a bare cast would give 28. Zero and negative amounts become
    // 0, as the result is unsigned.
    return amount <= 0.0 ? 0 : static_cast<uint64_t>(std::llround(RoundMoney(amount) * 100.0));
}

} // namespace

const BudgetKindNames& NamesOf(BudgetKind kind) {
    // Indexed by the enum's value, so the rows must stay in the order of BudgetKind.
    static const BudgetKindNames kNames[] = {
        {"ostrzezono_zl", "koszt", "Koszt", "Prognoza kosztu"},
        {"ostrzezono_czas", "czas", "Czas", "Prognoza czasu"},
        {"ostrzezono_mb", "dane", "Dane", "Prognoza danych"},
    };
    return kNames[static_cast<size_t>(kind)];
}

std::optional<uint64_t> BudgetSettings::Limit(BudgetKind kind) const {
    switch (kind) {
    case BudgetKind::Money:
        return moneyGrosze;
    case BudgetKind::Time:
        return timeSeconds;
    case BudgetKind::Data:
        if (!dataMegabytes)
            return std::nullopt;
        // Converted to bytes, the unit in which the month's use is counted.
        return *dataMegabytes * kBytesPerMegabyte;
    }
    return std::nullopt;
}

bool BudgetSettings::AnySet() const {
    return moneyGrosze || timeSeconds || dataMegabytes;
}

std::string BudgetMoneyText(uint64_t grosze) {
    // The fraction always gets two digits, so 1205 gives "12.05", a form ParseBudgetMoney reads
    // back to the same amount.
    std::string text = std::to_string(grosze / 100) + '.';
    const uint64_t fraction = grosze % 100;
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::optional<uint64_t> ParseBudgetMoney(std::string_view text) {
    text = Trim(text);
    const size_t point = text.find_first_of(".,");
    // Without a separator `point` is npos and substr takes the whole text. Seven digits of whole
    // units keep the result within 999999999 grosze.
    const std::optional<uint64_t> whole = ParseDigits(text.substr(0, point), 7);
    if (!whole)
        return std::nullopt;
    uint64_t fraction = 0;
    if (point != std::string_view::npos) {
        const std::string_view digits = text.substr(point + 1);
        const std::optional<uint64_t> parsed = ParseDigits(digits, 2);
        if (!parsed)
            return std::nullopt;
        // A single digit after the separator means tenths: "12,5" gives 1200 + 50 = 1250 grosze. A
        // separator with nothing after it is refused by ParseDigits.
        fraction = digits.size() == 1 ? *parsed * 10 : *parsed;
    }
    const uint64_t grosze = *whole * 100 + fraction;
    // A zero budget counts as not set, so a limit from this parser is never 0.
    if (grosze == 0)
        return std::nullopt;
    return grosze;
}

std::string BudgetTimeText(uint32_t seconds) {
    const uint32_t minutes = seconds / 60;
    std::string text = std::to_string(minutes / 60) + ':';
    text += static_cast<char>('0' + minutes % 60 / 10);
    // The hour's remainder is not needed for the last digit, since 60 is a multiple of 10: 125
    // minutes gives "2:05". Seconds beyond the full minute are dropped.
    text += static_cast<char>('0' + minutes % 10);
    return text;
}

std::optional<uint32_t> ParseBudgetTime(std::string_view text) {
    text = Trim(text);
    const size_t colon = text.find(':');
    // Exactly two digits must follow the colon, so "2:5" is refused instead of being taken for
    // 2:05 or 2:50.
    if (colon == std::string_view::npos || text.size() - colon - 1 != 2)
        return std::nullopt;
    const std::optional<uint64_t> hours = ParseDigits(text.substr(0, colon), 5);
    const std::optional<uint64_t> minutes = ParseDigits(text.substr(colon + 1), 2);
    if (!hours || !minutes || *minutes > 59)
        return std::nullopt;
    const uint64_t seconds = (*hours * 60 + *minutes) * 60;
    if (seconds == 0)
        return std::nullopt;
    // Fits in 32 bits: the largest input, 99999:59, is 359999940 seconds.
    return static_cast<uint32_t>(seconds);
}

std::optional<uint32_t> ParseBudgetMegabytes(std::string_view text) {
    const std::optional<uint64_t> megabytes = ParseDigits(Trim(text), 7);
    if (!megabytes || *megabytes == 0)
        return std::nullopt;
    return static_cast<uint32_t>(*megabytes);
}

// One bad item refuses the whole list, including the empty item left by a trailing comma. Blanks
// around items are allowed. " 90, 80,90" gives 80 and 90.
std::optional<std::vector<int>> ParseBudgetThresholds(std::string_view text) {
    std::vector<int> thresholds;
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    while (true) {
        const size_t comma = text.find(',');
        const std::optional<uint64_t> value = ParseDigits(Trim(text.substr(0, comma)), 3);
        if (!value || *value < 1 || *value > 100)
            return std::nullopt;
        thresholds.push_back(static_cast<int>(*value));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());
    // Counted after sorting and removing duplicates, so a repeated value does not use up the
    // allowance.
    if (thresholds.size() > kMaxBudgetThresholds)
        return std::nullopt;
    return thresholds;
}

std::string BudgetThresholdsText(const std::vector<int>& thresholds) {
    std::string text;
    for (int threshold : thresholds) {
        if (!text.empty())
            text += ',';
        text += std::to_string(threshold);
    }
    return text;
}

BudgetSettings ReadBudgetSettings(const IniFile& ini) {
    BudgetSettings budget;
    // A missing key reads as empty text, which every parser refuses, so its limit stays unset.
    const std::string none;
    budget.moneyGrosze = ParseBudgetMoney(ini.Value(kMoneyKey).value_or(none));
    budget.timeSeconds = ParseBudgetTime(ini.Value(kTimeKey).value_or(none));
    budget.dataMegabytes = ParseBudgetMegabytes(ini.Value(kDataKey).value_or(none));
    // With a missing or damaged list the thresholds BudgetSettings starts with stay in place.
    if (auto thresholds = ParseBudgetThresholds(ini.Value(kThresholdsKey).value_or(none)))
        budget.thresholds = std::move(*thresholds);
    budget.hangUp = ini.Value(kHangUpKey) == "1";
    return budget;
}

void WriteBudgetSettings(const BudgetSettings& budget, IniFile& ini) {
    // An unset limit is written as empty text, which reads back as not set, so clearing a limit
    // replaces the old value in the file.
    ini.Set(kMoneyKey, budget.moneyGrosze ? BudgetMoneyText(*budget.moneyGrosze) : "");
    ini.Set(kTimeKey, budget.timeSeconds ? BudgetTimeText(*budget.timeSeconds) : "");
    ini.Set(kDataKey, budget.dataMegabytes ? std::to_string(*budget.dataMegabytes) : "");
    ini.Set(kThresholdsKey, BudgetThresholdsText(budget.thresholds));
    ini.Set(kHangUpKey, budget.hangUp ? "1" : "0");
}

BillingMonthUse MeasureBillingMonth(const ConnectionTable& table, const SettingsBlock& settings,
                                    PackedDate today, const ConnectionRecord* live) {
    BillingMonthUse use;
    use.today = today;
    use.month = AccountingMonthRange(settings, today);
    if (!(use.month.from <= today && today <= use.month.to)) {
        // A month start day the options would not take: the calendar month instead.
        use.month = MonthRange(PackedMonth(today), PackedYear(today), false, 1);
    }
    // Today belongs to both the elapsed and the remaining days. On the 10th of a 30-day calendar
    // month that is 10 elapsed and 21 left.
    use.daysInMonth = DaysFromTo(use.month.from, use.month.to);
    use.daysElapsed = DaysFromTo(use.month.from, today);
    use.daysLeft = DaysFromTo(today, use.month.to);

    // The month's rows as the list shows them, the connection in progress after them.
    const ListPeriod period{use.month.from, today, 0};
    const std::vector<size_t> selection = SelectRecords(table, period);
    // The rows are copied so that the connection in progress can be added without touching the
    // program's table. The size leaves room for it and one record more.
    ConnectionTable rows((selection.size() + 2) * kRecordBytes);
    for (size_t index : selection)
        rows.Append(table[index]);
    // Passes the same selection as the stored rows, so a connection outside the period is not
    // counted.
    if (live && period.Selects(*live))
        rows.Append(*live);
    // `rows` holds nothing but wanted records, so all of them are listed. The index the callback
    // gets belongs to `rows`, not to `table`.
    std::vector<size_t> all(rows.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    // One state goes through all rows in order, which is why the connection in progress stands
    // last, where it would be once stored.
    TariffState state;
    ListSums sums;
    ForEachListedRow(rows, settings, state, all, [&](size_t index, const RowValues& row, uint32_t) {
        AddToSums(row, sums);
        // Widened before adding, so the sum is made in 64 bits.
        use.bytes += static_cast<uint64_t>(rows[index].bytesSent) + rows[index].bytesReceived;
    });
    use.seconds = sums.totalSeconds;
    use.moneyGrosze = Grosze(TotalCost(settings, sums.netSum));
    // The fee is the cost with a net sum of zero, the part owed without any connection. It is held
    // at or below the total so that BudgetEstimate can subtract it without wrapping around.
    use.feeGrosze = std::min(Grosze(TotalCost(settings, 0.0)), use.moneyGrosze);
    return use;
}

uint64_t BudgetUsed(BudgetKind kind, const BillingMonthUse& use) {
    switch (kind) {
    case BudgetKind::Money:
        return use.moneyGrosze;
    case BudgetKind::Time:
        return use.seconds;
    case BudgetKind::Data:
        return use.bytes;
    }
    return 0;
}

uint64_t BudgetEstimate(BudgetKind kind, const BillingMonthUse& use) {
    const uint64_t fee = kind == BudgetKind::Money ? use.feeGrosze : 0;
    // Only the part above the fee grows with the days. With a fee of 3000, use of 5000 and 10 of
    // 30 days gone, the estimate is 3000 + 2000 × 30 / 10 = 9000 grosze.
    return fee + Scale(BudgetUsed(kind, use) - fee, use.daysInMonth, use.daysElapsed);
}

bool BudgetFigure::Passed(int threshold) const {
    // Multiplied out instead of dividing, so nothing is rounded: with a limit of 5000 and a
    // threshold of 80, 4000 passes and 3999 does not.
    return used * 100 >= static_cast<uint64_t>(threshold) * limit;
}

std::vector<BudgetFigure> ComputeBudgetFigures(const BudgetSettings& budget,
                                               const BillingMonthUse& use) {
    std::vector<BudgetFigure> figures;
    for (BudgetKind kind : kBudgetKinds) {
        const std::optional<uint64_t> limit = budget.Limit(kind);
        // Limits that are not set give no figure, and a zero limit must not reach the division
        // below.
        if (!limit || *limit == 0)
            continue;
        BudgetFigure figure;
        figure.kind = kind;
        figure.limit = *limit;
        figure.used = BudgetUsed(kind, use);
        figure.estimate = BudgetEstimate(kind, use);
        // Signed, because it goes below zero once the limit is exceeded; the daily share is then
        // 0.
        figure.left = static_cast<int64_t>(figure.limit) - static_cast<int64_t>(figure.used);
        figure.leftPerDay =
            figure.left > 0 ? Scale(static_cast<uint64_t>(figure.left), 1, use.daysLeft) : 0;
        // Hundredths of a percent, rounded down: 4321 of 5000 gives 8642, that is 86.42 %.
        figure.percentHundredths = figure.used * 10000 / figure.limit;
        figures.push_back(figure);
    }
    return figures;
}

std::vector<int> WarnedThresholds(const IniFile& ini, BudgetKind kind, PackedDate monthFrom,
                                  uint64_t limit) {
    // "DD.MM.YYYY;limit;80,90": the month's first day, the limit, the thresholds warned.
    const std::optional<std::string> value = ini.Value(NamesOf(kind).warnedKey);
    if (!value)
        return {};
    // The stored note counts only for the same month and limit, so a new month or an edited limit
    // starts with nothing warned. The closing semicolon keeps a limit of 5000 from matching a
    // stored 50000.
    const std::string expected = FormatDate(monthFrom) + ';' + std::to_string(limit) + ';';
    if (!value->starts_with(expected))
        return {};
    return ParseBudgetThresholds(std::string_view(*value).substr(expected.size()))
        .value_or(std::vector<int>{});
}

void RememberWarnedThresholds(IniFile& ini, BudgetKind kind, PackedDate monthFrom, uint64_t limit,
                              const std::vector<int>& thresholds) {
    ini.Set(NamesOf(kind).warnedKey, FormatDate(monthFrom) + ';' + std::to_string(limit) + ';' +
                                         BudgetThresholdsText(thresholds));
}

std::vector<BudgetWarning> TakeBudgetWarnings(const BudgetSettings& budget,
                                              const std::vector<BudgetFigure>& figures,
                                              PackedDate monthFrom, IniFile& ini) {
    std::vector<BudgetWarning> warnings;
    for (const BudgetFigure& figure : figures) {
        std::vector<int> warned = WarnedThresholds(ini, figure.kind, monthFrom, figure.limit);
        int highest = 0;
        // Every threshold newly passed is noted, but one warning with the highest is made per
        // figure. If use jumps from 70 to 95 percent with thresholds 80 and 90, both are noted and
        // the warning carries 90.
        for (int threshold : budget.thresholds) {
            if (!figure.Passed(threshold) ||
                std::find(warned.begin(), warned.end(), threshold) != warned.end())
                continue;
            warned.push_back(threshold);
            highest = std::max(highest, threshold);
        }
        // Thresholds start at 1, so 0 means that nothing new was passed, and the ini is left
        // unchanged for this kind.
        if (highest == 0)
            continue;
        std::sort(warned.begin(), warned.end());
        // Only the last three count: thresholds edited away are forgotten.
        while (warned.size() > kMaxBudgetThresholds)
            warned.erase(warned.begin());
        RememberWarnedThresholds(ini, figure.kind, monthFrom, figure.limit, warned);
        warnings.push_back({figure, highest});
    }
    return warnings;
}

std::string BudgetAmountText(BudgetKind kind, uint64_t amount) {
    switch (kind) {
    case BudgetKind::Money:
        return FormatMoney(static_cast<double>(amount) / 100.0);
    case BudgetKind::Time:
        // An estimate can exceed 32 bits, so it is capped before the cast, which would otherwise
        // wrap to a small duration.
        return FormatDuration(static_cast<uint32_t>(std::min<uint64_t>(amount, UINT32_MAX)));
    case BudgetKind::Data:
        return RoundedMoneyText(static_cast<double>(amount) / kBytesPerMegabyte) + " MB";
    }
    return {};
}

std::string BudgetWarningText(const BudgetWarning& warning) {
    const BudgetFigure& figure = warning.figure;
    std::string text = BudgetName(figure.kind);
    text += BudgetUsedLabel() + std::to_string(figure.WholePercent()) + " % (";
    text += BudgetAmountText(figure.kind, figure.used) + " z ";
    text += BudgetAmountText(figure.kind, figure.limit) + ").\n";
    text += BudgetForecastLabel();
    text += BudgetAmountText(figure.kind, figure.estimate) + '.';
    return text;
}

std::string BudgetTooltip(std::string_view programTitle, const std::vector<BudgetFigure>& figures) {
    // The classic tray tooltip field holds 64 characters with its terminating zero.
    constexpr size_t kTooltipChars = 63;
    std::string text(programTitle);
    if (figures.empty())
        return text.substr(0, kTooltipChars);
    uint64_t percent = 0;
    // One number stands for all budgets: the highest percentage, from whichever kind is closest to
    // its limit or furthest past it.
    for (const BudgetFigure& figure : figures)
        percent = std::max(percent, figure.WholePercent());
    const std::string tail = BudgetTooltipLabel() + std::to_string(percent) + " %";
    // The title gives way so that the percentage stays readable: with a tail of 20 characters it
    // is cut to 43. The comparison before the subtraction keeps the unsigned size from wrapping.
    if (text.size() + tail.size() > kTooltipChars)
        text.resize(kTooltipChars > tail.size() ? kTooltipChars - tail.size() : 0);
    return (text + tail).substr(0, kTooltipChars);
}

} // namespace taryfon
