/*
 * Selects a period's connections, prices them in table order and turns them into sums and, for a
 * shown list, cell texts. Control runs from BuildList or SumList through ForEachListedRow to
 * PriceInListOrder, which calls PriceRow and hands the result to a visitor. The order matters: the
 * TariffState is reset at the start of a pass and then carried from row to row, so a row's price
 * can depend on the rows before it. PriceRow settles the figures, and the Append functions choose
 * the text for them without pricing again. ListModel keeps the cell texts in one string and finds
 * them by their end offsets.
 */
#include "reports/list_builder.h"

#include "core/connection_table.h"
#include "core/format.h"
#include "reports/texts.h"
#include "tariff/calendar.h"

#include <algorithm>
#include <optional>

namespace taryfon {
namespace {

// Average cell text length is about 5 bytes; a row of all columns takes some 90.
constexpr size_t kExpectedRowBytes = 96;

// The settings hold flags of two senses, and a value other than 1 means the default: "show"
// columns stay hidden and "hide" columns stay shown. Columns without a flag, such as the number,
// date and duration, fall to the default case.
bool ColumnShown(ListColumn column, const SettingsBlock& s) {
    switch (column) {
    case ListColumn::End:
        return s.showEndTimeColumn == 1;
    case ListColumn::DayName:
        return s.showDayNameColumn == 1;
    case ListColumn::AuthTime:
        return s.showAuthTimeColumn == 1;
    case ListColumn::Speed:
        return s.hideSpeedColumn != 1;
    case ListColumn::Cost1:
        return s.showCost1Column == 1;
    case ListColumn::Cost2:
        return s.showCost2Column == 1;
    case ListColumn::Transfer:
        return s.hideTransferColumn != 1;
    case ListColumn::Units:
        return s.hideUnitsColumn != 1;
    case ListColumn::Cost:
        return s.hideCostColumn != 1;
    case ListColumn::Id:
        return s.hideIdColumn != 1;
    default:
        return true;
    }
}

// Hourly-package rows show their duration without the verification time (when measured)
// and the call set-up seconds the package did not count.
uint32_t PackageDuration(const SettingsBlock& settings, const ConnectionRecord& record) {
    // The stored seconds count only when the record is marked as measured; without the mark,
    // nothing is deducted for verification.
    const int64_t auth = record.hasMark(kAuthTimeMark) ? record.authSeconds : 0;
    const int64_t negotiation = settings.includeNegotiationTime == 1
                                    ? 0
                                    : static_cast<int64_t>(settings.negotiationSeconds);
    const int64_t stored = record.durationSeconds;
    // Keeps the result at one second or more. With 25 s of verification and 20 s of set-up, a
    // stored 100 s becomes 55 s, while a stored 40 s would go below zero and becomes 1 s.
    if (stored <= auth + negotiation)
        return 1;
    return static_cast<uint32_t>(stored - auth - negotiation);
}

// The sent and received costs are copied even when the row is not charged; AppendPartCost decides
// whether they are shown. The total costs are set just for a charged row.
void PriceGprsRow(const SettingsBlock& settings, TariffState& state, RowValues& row) {
    const GprsResult gprs = PriceGprsConnection(settings, state, *row.record, row.sameDateAsNext);
    row.charge = gprs.charged ? RowCharge::GprsCharged : RowCharge::GprsNotCharged;
    if (gprs.charged) {
        row.grossCost = gprs.grossCost;
        row.netCost = gprs.netCost;
    }
    row.sentNetCost = gprs.sentNetCost;
    row.receivedNetCost = gprs.receivedNetCost;
}

// The hourly package is tested before the zone, so it wins if both hold. A row on which the hourly
// package ran out can be charged in units and still show the shortened duration; a row wholly in
// the zone keeps its stored duration unless that package also ran out.
void PriceTimeRow(const SettingsBlock& settings, TariffState& state, RowValues& row) {
    PricingScratch scratch = MakePricingScratch(*row.record);
    const TariffResult result = PriceConnection(settings, state, scratch);
    bool adjust = false;
    if (result.whollyInHourlyPackage) {
        row.charge = RowCharge::Package;
        adjust = true;
    } else if (result.whollyInZone) {
        row.charge = RowCharge::Package;
    } else {
        row.charge = RowCharge::Units;
        row.units = result.units;
    }
    if (result.hourlyPackageRanOut)
        adjust = true;
    // Copied for package rows too: their cost cell shows a fixed text, but AddToSums still adds
    // these values.
    row.grossCost = result.grossCost;
    row.netCost = result.netCost;
    row.chargedBeyondPackage = result.chargedBeyondPackage;
    if (adjust)
        row.displayedSeconds = PackageDuration(settings, *row.record);
}

void AppendVolume(uint32_t kilobytes, std::string& out) {
    out += FormatVolume(kilobytes);
    if (kilobytes == 0)
        out += " kB";
}

// The date test comes first, so a row followed by another of the same date shows "----" even when
// it is charged. The amount appears on the last listed row of the date.
void AppendPartCost(const RowValues& row, double gprsCost, std::string& out) {
    if (row.sameDateAsNext)
        out += "----";
    else if (row.charge == RowCharge::GprsCharged)
        out += FormatMoney(gprsCost);
    else
        out += ZeroCostText();
}

// The default case takes both GPRS outcomes, since such rows have no units to show.
void AppendUnits(const RowValues& row, std::string& out) {
    switch (row.charge) {
    case RowCharge::Units:
        out += FormatUnsigned(row.units);
        break;
    case RowCharge::Package:
        out += "-pt-";
        break;
    default:
        out += "-rs-";
        break;
    }
}

void AppendCost(const RowValues& row, std::string& out) {
    switch (row.charge) {
    case RowCharge::Package:
        out += NoCostText();
        break;
    case RowCharge::GprsNotCharged:
        out += "----";
        break;
    default:
        out += FormatMoney(row.grossCost);
        break;
    }
}

void AppendTransfer(const RowValues& row, std::string& out) {
    if (row.hasTransfer)
        out += FormatSpeed(row.transferBps);
    else
        out += "---- bps";
}

} // namespace

// Minimum widths in dialog units: with the dialogs' 8-point face at 96 dots per inch, 20
// units are 30 pixels.
const std::vector<ColumnSpec>& AllListColumns() {
    using enum ColumnAlign;
    // The order here is the order on screen, because VisibleListColumns filters without sorting.
    // The first column has no title or width, and AppendCellText leaves its cell empty.
    static const std::vector<ColumnSpec> kColumns = {
        {ListColumn::Item, "", 0, Left},
        {ListColumn::Number, "Lp.", 20, Right},
        {ListColumn::Date, "Data", 44, Centre},
        {ListColumn::Start, "Godzina", 36, Centre},
        {ListColumn::End, "Do godz", 36, Centre},
        {ListColumn::DayName, DayText(), 49, Centre},
        {ListColumn::Duration, "Czas", 36, Centre},
        {ListColumn::AuthTime, "Czas weryfikacji", 20, Centre},
        {ListColumn::Speed, SpeedColumnTitle(), 41, Centre},
        {ListColumn::Sent, SentColumnTitle(), 40, Right},
        {ListColumn::Cost1, "Koszt 1", 36, Centre},
        {ListColumn::Received, "Odebrano", 40, Right},
        {ListColumn::Cost2, "Koszt 2", 36, Centre},
        {ListColumn::Transfer, "Transfer", 41, Right},
        {ListColumn::Units, "JT", 20, Right},
        {ListColumn::Cost, "Koszt", 36, Right},
        {ListColumn::Id, "ld", 20, Left},
    };
    return kColumns;
}

std::vector<ColumnSpec> VisibleListColumns(const SettingsBlock& settings) {
    std::vector<ColumnSpec> shown;
    for (const ColumnSpec& entry : AllListColumns())
        if (ColumnShown(entry.column, settings))
            shown.push_back(entry);
    return shown;
}

// The result keeps a pointer to `record`, so it must not be used after that record moves or goes
// away.
RowValues PriceRow(const SettingsBlock& settings, TariffState& state,
                   const ConnectionRecord& record, bool sameDateAsNext) {
    RowValues row;
    row.record = &record;
    row.sameDateAsNext = sameDateAsNext;
    // Rounded down per row, before summing: two rows of 1023 bytes each add 0 kB to the sums.
    row.sentKB = record.bytesSent / 1024;
    row.receivedKB = record.bytesReceived / 1024;
    // Widened before the addition, so two large 32-bit counters cannot wrap.
    const uint64_t bytes = uint64_t{record.bytesSent} + record.bytesReceived;
    // The duration test prevents a division by zero. The division is done in whole bytes per
    // second before the factor of 8, so 10000 bytes in 3 s give 3333 * 8 = 26664 bps.
    if (bytes != 0 && record.durationSeconds != 0) {
        row.hasTransfer = true;
        row.transferBps =
            static_cast<uint32_t>(bytes / static_cast<uint32_t>(record.durationSeconds) * 8);
    }
    // Set before pricing, because PriceTimeRow may replace it with the package duration.
    row.displayedSeconds = static_cast<uint32_t>(record.durationSeconds);
    if (settings.gprs == 1)
        PriceGprsRow(settings, state, row);
    else
        PriceTimeRow(settings, state, row);
    return row;
}

// Adds the duration as displayed, so the total agrees with the column above it. Transfer rates are
// summed as they are, and rows without one add nothing.
void AddToSums(const RowValues& row, ListSums& sums) {
    ++sums.rowCount;
    sums.totalSeconds += row.displayedSeconds;
    sums.sentKB += row.sentKB;
    sums.receivedKB += row.receivedKB;
    if (row.hasTransfer)
        sums.transferSum += row.transferBps;
    if (row.charge == RowCharge::Units)
        sums.unitsSum += row.units;
    sums.grossSum += row.grossCost;
    sums.netSum += row.netCost;
}

void AppendIdText(const ConnectionRecord& record, bool chargedBeyondPackage, std::string& out) {
    const uint32_t user = record.userNumber();
    // Users 1 to 10 become 'A' to 'J', and higher numbers also give 'J'. User 0 becomes a space,
    // which keeps the marks after it in the same position.
    out += user == 0 ? ' ' : static_cast<char>('A' + std::min(user, 10u) - 1);
    // A failed attempt ends the text here, so the other marks are left out. Otherwise they add up
    // in a fixed order: user 2 on a manual row charged beyond the package gives "Br+".
    if (record.hasMark(kFailedAttemptMark)) {
        out += "br";
        return;
    }
    if (record.hasMark(kAuthTimeMark))
        out += 'z';
    if (chargedBeyondPackage)
        out += 'r';
    if (record.hasMark(kManualMark))
        out += '+';
}

// Appends to a shared buffer without a separator, so the caller has to note where the cell ends.
void AppendCellText(ListColumn column, const RowValues& row, uint32_t number, std::string& out) {
    const ConnectionRecord& record = *row.record;
    switch (column) {
    case ListColumn::Item:
        break;
    case ListColumn::Number:
        out += FormatUnsigned(number);
        break;
    case ListColumn::Date:
        out += FormatDate(record.date);
        break;
    case ListColumn::Start:
        out += FormatDuration(static_cast<uint32_t>(record.startTime));
        break;
    case ListColumn::End:
        // Uses the stored duration, not the displayed one. On a row shortened for the package, the
        // start plus the duration shown therefore falls short of this time.
        out += FormatDuration(static_cast<uint32_t>(record.startTime) +
                              static_cast<uint32_t>(record.durationSeconds));
        break;
    case ListColumn::DayName: {
        std::string name;
        DayName(record.weekday, name);
        out += name;
        break;
    }
    case ListColumn::Duration:
        out += FormatDuration(row.displayedSeconds);
        break;
    case ListColumn::AuthTime:
        out += FormatUnsigned(record.authSeconds);
        out += 's';
        break;
    case ListColumn::Speed:
        out += FormatSpeed(record.speedBps);
        break;
    case ListColumn::Sent:
        AppendVolume(row.sentKB, out);
        break;
    case ListColumn::Cost1:
        AppendPartCost(row, row.sentNetCost, out);
        break;
    case ListColumn::Received:
        AppendVolume(row.receivedKB, out);
        break;
    case ListColumn::Cost2:
        AppendPartCost(row, row.receivedNetCost, out);
        break;
    case ListColumn::Transfer:
        AppendTransfer(row, out);
        break;
    case ListColumn::Units:
        AppendUnits(row, out);
        break;
    case ListColumn::Cost:
        AppendCost(row, out);
        break;
    case ListColumn::Id:
        AppendIdText(record, row.chargedBeyondPackage, out);
        break;
    }
}

// Cells lie row after row, and a cell begins where the one before it ended: with 17 columns, row
// 2, column 3 is entry 37 and starts at the end of entry 36. The view points into the model's
// text, so AddRow or Reset can invalidate it. Both indexes must be in range.
std::string_view ListModel::cell(size_t row, size_t column) const {
    const size_t at = row * columns_.size() + column;
    const size_t begin = at == 0 ? 0 : cellEnds_[at - 1];
    return std::string_view(texts_).substr(begin, cellEnds_[at] - begin);
}

void ListModel::Reset(std::vector<ColumnSpec> columns, size_t expectedRows) {
    columns_ = std::move(columns);
    recordIndexes_.clear();
    texts_.clear();
    cellEnds_.clear();
    recordIndexes_.reserve(expectedRows);
    texts_.reserve(expectedRows * kExpectedRowBytes);
    // Reads the member, because the parameter was moved from above.
    cellEnds_.reserve(expectedRows * columns_.size());
}

void ListModel::AddRow(size_t recordIndex, const RowValues& values) {
    // Taken before the index is stored, so the first row is number 1.
    const auto number = static_cast<uint32_t>(recordIndexes_.size() + 1);
    recordIndexes_.push_back(recordIndex);
    for (const ColumnSpec& entry : columns_) {
        AppendCellText(entry.column, values, number, texts_);
        // Recorded for empty cells too; cell() relies on exactly one end per column in every row.
        cellEnds_.push_back(static_cast<uint32_t>(texts_.size()));
    }
}

std::vector<size_t> SelectRecords(const ConnectionTable& table, const ListPeriod& period) {
    std::vector<size_t> selection;
    const auto records = table.records();
    for (size_t i = 0; i < records.size(); ++i)
        if (period.Selects(records[i]))
            selection.push_back(i);
    return selection;
}

namespace {

// Prices the rows whose table indexes `next` hands out in list order, with one row looked
// ahead for its date; `next` gives nothing after the last. No list of the rows is kept.
template <class Next>
void PriceInListOrder(const ConnectionTable& table, const SettingsBlock& settings,
                      TariffState& state, Next next, const ListedRowVisitor& visit) {
    // Without the reset, a second pass over the same rows would start from the package use left by
    // the first.
    ResetTariffState(state);
    uint32_t number = 0;
    // The row looked ahead becomes the next current row, so each index is fetched once. For rows
    // dated 5, 5 and 6 the same-date flag is true, false, false.
    for (std::optional<size_t> row = next(); row;) {
        const std::optional<size_t> following = next();
        const ConnectionRecord& record = table[*row];
        const bool sameDateAsNext = following && table[*following].date == record.date;
        // The priced row is a temporary, so a visitor that needs it later must copy it.
        visit(*row, PriceRow(settings, state, record, sameDateAsNext), ++number);
        row = following;
    }
}

} // namespace

// Takes a ready selection, which may be older than the table: indexes past its end are skipped and
// get no number, and the look-ahead compares dates with the next index that still exists.
void ForEachListedRow(const ConnectionTable& table, const SettingsBlock& settings,
                      TariffState& state, const std::vector<size_t>& selection,
                      const ListedRowVisitor& visit) {
    auto at = selection.begin();
    PriceInListOrder(
        table, settings, state,
        [&]() -> std::optional<size_t> {
            at = std::find_if(at, selection.end(),
                              [&](size_t index) { return index < table.size(); });
            if (at == selection.end())
                return std::nullopt;
            return *at++;
        },
        visit);
}

// Gives the same rows as SelectRecords followed by ForEachListedRow, but tests the records as it
// goes and needs no vector of indexes.
void ForEachSelectedRow(const ConnectionTable& table, const SettingsBlock& settings,
                        TariffState& state, const ListPeriod& period,
                        const ListedRowVisitor& visit) {
    const auto records = table.records();
    size_t at = 0;
    PriceInListOrder(
        table, settings, state,
        [&]() -> std::optional<size_t> {
            while (at < records.size() && !period.Selects(records[at]))
                ++at;
            if (at == records.size())
                return std::nullopt;
            return at++;
        },
        visit);
}

// Sums and cells come from one pass, so they describe the same prices. The visitor's row number is
// ignored because AddRow counts from the emptied model and reaches the same number.
void BuildList(const ConnectionTable& table, const SettingsBlock& settings,
               const ListPeriod& period, TariffState& state, ListModel& model, ListSums& sums) {
    sums = {};
    const std::vector<size_t> selection = SelectRecords(table, period);
    model.Reset(VisibleListColumns(settings), selection.size());
    ForEachListedRow(table, settings, state, selection,
                     [&](size_t recordIndex, const RowValues& row, uint32_t) {
                         AddToSums(row, sums);
                         model.AddRow(recordIndex, row);
                     });
}

// Uses the same selection and pricing as BuildList, so the sums agree with those of the shown
// list, but no cell texts are built. An empty selection leaves the sums at their initial values.
ListSums SumList(const ConnectionTable& table, const SettingsBlock& settings,
                 const ListPeriod& period, TariffState& state) {
    ListSums sums;
    ForEachListedRow(table, settings, state, SelectRecords(table, period),
                     [&](size_t, const RowValues& row, uint32_t) { AddToSums(row, sums); });
    return sums;
}

} // namespace taryfon
