#pragma once
// What the program tells its main window: the window implements this, tests record it. The
// program never writes the window's controls itself.

#include "reports/ledger.h"
#include "reports/totals.h"

namespace taryfon {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // The ledger's list was built anew: its rows and these totals are to be shown.
    virtual void ShowList(const Ledger& ledger, const ListTotals& totals) = 0;
    // The time statistics changed. `connectionStored`: a connection was stored in this run,
    // so a zero counter reads "00:00:00" and no longer "Brak".
    virtual void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) = 0;
    // "taryfon.dat" could not be written: the records stay in memory, later saves try again.
    virtual void DataFileNotSaved() = 0;
};

} // namespace taryfon
