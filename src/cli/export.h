#pragma once
// The listed rows as raw values for spreadsheets and scripts: one row per connection of the
// list, with the same row values the list and the report show, as CSV (RFC 4180, UTF-8,
// CR LF) or as one JSON object with the period, the pricing settings, the rows and the
// totals. Money is rounded to grosze by the program's one rounding rule.

#include "cli/output.h"
#include "reports/ledger.h"

#include <cstdint>
#include <string>
#include <vector>

namespace taryfon {

struct ListedRow {
    uint32_t number = 0; // 1-based, as "Lp."
    RowValues values;    // its record lives in the ledger's table
};

// The rows of the ledger's last build, priced again in list order.
std::vector<ListedRow> ListedRows(Ledger& ledger);

// The rows of the ledger's period and user, each written to `output` as it is priced (the
// ledger's sums are then theirs); text fields that a spreadsheet would run as a formula
// begin with an apostrophe. A header line and one line per row.
void WriteCsv(Ledger& ledger, Output& output);

// The same rows as {"okres", "ustawienia", "wiersze", "razem"}, indented by two spaces,
// ending with a newline.
void WriteJson(Ledger& ledger, Output& output);

// YYYY-MM-DD.
std::string IsoDate(PackedDate date);
// The amount rounded to grosze with a decimal point: "0.62", "7.00".
std::string MoneyDecimal(double amount);

} // namespace taryfon
