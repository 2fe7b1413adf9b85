#pragma once
// What the program tells its main window: the window implements this, tests record it. The
// program never writes the window's controls itself.

#include "program/budget_watch.h"
#include "reports/ledger.h"
#include "reports/totals.h"

#include <string_view>

namespace taryfon {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // Before every build of the list: the period is what the window's pickers show now.
    virtual void ReadPeriod(ListPeriod& /*period*/) {}
    // The ledger's list was built anew: its rows and these totals are to be shown.
    virtual void ShowList(const Ledger& ledger, const ListTotals& totals) = 0;
    // The time statistics changed. `connectionStored`: a connection was stored in this run,
    // so a zero counter reads "00:00:00" and no longer "Brak".
    virtual void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored) = 0;
    // "taryfon.dat" could not be written: the records stay in memory, later saves try again.
    virtual void DataFileNotSaved() = 0;
    // The data file was just saved, or a save of it was tried: the monitor window's place
    // is stored with it.
    virtual void DataSaved() {}
    // The "Sesja" field (202) while a connection is timed: "00:00:00" at its start, then the
    // running time every second. At its end ShowTimeStatistics writes "Brak" there.
    virtual void ShowSessionTime(std::string_view /*text*/) {}
    // The monitor window's "Lista" button: the window comes to the foreground and shows
    // itself (and the monitor window, while a connection is timed).
    virtual void ShowYourself() {}
    // The options changed the list: grid lines on or off.
    virtual void ShowListGridLines(bool /*gridLines*/) {}
    // The options changed which columns the list shows: the old ones go and the settings'
    // columns are made again.
    virtual void RebuildListColumns() {}
    // The budget of the billing month that holds today, whatever period the list shows.
    virtual void ShowBudget(const BudgetWatch& /*budget*/) {}
};

} // namespace taryfon
