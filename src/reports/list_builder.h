#pragma once
// The connection list of the main window, built whole from the table: which records the
// period and user select, every row's values priced afresh by the tariff engine, the cell
// texts of the visible columns, and the sums the totals are made of. The window only puts
// these texts into its list view; the report lays the same row values out as text.

#include "core/record.h"
#include "core/settings.h"
#include "reports/list_period.h"
#include "tariff/tariff.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

class ConnectionTable;

// The list's columns, left to right.
enum class ListColumn {
    Item, // empty, width 0: carries the list item itself
    Number,
    Date,
    Start,
    End,
    DayName,
    Duration,
    AuthTime,
    Speed,
    Sent,
    Cost1,
    Received,
    Cost2,
    Transfer,
    Units,
    Cost,
    Id,
};
constexpr size_t kListColumnCount = 17;

enum class ColumnAlign { Left, Centre, Right };

struct ColumnSpec {
    ListColumn column;
    std::string header; // CP1250
    // The narrowest the column is drawn, in the dialog units of the window that shows it;
    // 0 for the item column, which is never drawn.
    int minWidthUnits;
    ColumnAlign align;
};

// Every column, shown or not.
const std::vector<ColumnSpec>& AllListColumns();
// The columns the settings show, in their order; the first is always the empty one.
std::vector<ColumnSpec> VisibleListColumns(const SettingsBlock& settings);

// Added up over the rows of one build.
struct ListSums {
    uint32_t rowCount = 0;
    uint32_t totalSeconds = 0; // displayed durations
    uint32_t sentKB = 0;       // bytes / 1024 per row, remainder dropped
    uint32_t receivedKB = 0;
    uint32_t transferSum = 0; // bits per second
    uint32_t unitsSum = 0;    // rows priced by time only
    double grossSum = 0.0;
    double netSum = 0.0; // the input of TotalCost
};

// How a row's units and cost cells read.
enum class RowCharge {
    Units,          // priced by the time tariff: units and the gross cost
    Package,        // wholly in the hourly or zone package: "-pt-" and "-- zł"
    GprsCharged,    // GPRS, the last listed row of its date: "-rs-" and the day's cost
    GprsNotCharged, // GPRS, its bytes go on to the next listed row: "-rs-" and "----"
};

// Everything one row shows, before it becomes text.
struct RowValues {
    const ConnectionRecord* record = nullptr;
    bool sameDateAsNext = false;
    uint32_t displayedSeconds = 0;
    uint32_t sentKB = 0;
    uint32_t receivedKB = 0;
    // Average transfer in bps; none when no byte moved or the duration is 0.
    bool hasTransfer = false;
    uint32_t transferBps = 0;
    RowCharge charge = RowCharge::Units;
    uint32_t units = 0;
    // What the row counts in the sums: 0 for package rows and uncharged GPRS rows.
    double grossCost = 0.0;
    double netCost = 0.0;
    // GPRS only: the net costs of the sent and received data.
    double sentNetCost = 0.0;
    double receivedNetCost = 0.0;
    bool chargedBeyondPackage = false;
};

// Prices one row. `sameDateAsNext`: the next listed row has the same date. The rows of
// one build or report must be priced in order with one state, reset at their start.
RowValues PriceRow(const SettingsBlock& settings, TariffState& state,
                   const ConnectionRecord& record, bool sameDateAsNext);

// Adds a row's values to the sums.
void AddToSums(const RowValues& row, ListSums& sums);

// The text of one cell of the row numbered `number` (1-based), appended to `out`.
void AppendCellText(ListColumn column, const RowValues& row, uint32_t number, std::string& out);

// "ld": the user letter (a space for none, "J" for 10 and above) and the markers.
void AppendIdText(const ConnectionRecord& record, bool chargedBeyondPackage, std::string& out);

// The rows of one build: per row the table index of its record and the texts of the
// visible columns, all kept in one block of text.
class ListModel {
public:
    const std::vector<ColumnSpec>& columns() const { return columns_; }
    size_t rowCount() const { return recordIndexes_.size(); }
    // The index in the table of the record a row came from.
    size_t recordIndex(size_t row) const { return recordIndexes_[row]; }
    const std::vector<size_t>& selection() const { return recordIndexes_; }
    std::string_view cell(size_t row, size_t column) const;

    void Reset(std::vector<ColumnSpec> columns, size_t expectedRows);
    // Appends the row's cells for the visible columns.
    void AddRow(size_t recordIndex, const RowValues& values);

private:
    std::vector<ColumnSpec> columns_;
    std::vector<size_t> recordIndexes_;
    std::string texts_;
    std::vector<uint32_t> cellEnds_;
};

// The records the period and user select, as indexes into the table, in table order.
std::vector<size_t> SelectRecords(const ConnectionTable& table, const ListPeriod& period);

// Prices the rows of `selection` (table indexes in list order) as a build does: the state
// is reset first, each row knows whether the next one has the same date, and `visit` gets
// every row with its 1-based number. Indexes beyond the table are skipped.
using ListedRowVisitor = std::function<void(size_t recordIndex, const RowValues&, uint32_t)>;
void ForEachListedRow(const ConnectionTable& table, const SettingsBlock& settings,
                      TariffState& state, const std::vector<size_t>& selection,
                      const ListedRowVisitor& visit);
// The same for the records the period and user select, in table order, as a build lists
// them, without a list of their indexes: memory stays flat however many rows there are.
void ForEachSelectedRow(const ConnectionTable& table, const SettingsBlock& settings,
                        TariffState& state, const ListPeriod& period,
                        const ListedRowVisitor& visit);

// The sums of a build of the period, without the cell texts: what the list's totals would
// show, for pricing the same rows under other settings.
ListSums SumList(const ConnectionTable& table, const SettingsBlock& settings,
                 const ListPeriod& period, TariffState& state);

// A whole build: resets the state and the sums, selects, prices every row in table order
// and fills the model. However many records the period holds, all are listed.
void BuildList(const ConnectionTable& table, const SettingsBlock& settings,
               const ListPeriod& period, TariffState& state, ListModel& model, ListSums& sums);

} // namespace taryfon
