#pragma once
// The main window's list and its figures as fields: the totals below the list and in the
// statistics dialog, the time statistics and the report command.

#include "platform/message_box.h"
#include "reports/totals.h"

namespace taryfon {

class Controls;
class Program;

// The totals as the fields show them: the main window's (1011, 1016) and the statistics
// dialog's (1010, 1012..1015, 3016, 3017).
void ShowMainWindowTotals(const ListTotals& totals, Controls& mainWindow);
void ShowStatisticsTotals(const ListTotals& totals, Controls& statistics);

// The counters "Razem", the month, "W tygodniu" and "Dzisiaj"; "Sesja" reads "Brak".
void ShowTimeStatistics(const TimeStatistics& statistics, bool connectionStored,
                        Controls& mainWindow);

// The report command: the rows of the last build, the dates the pickers show now and the
// last build's totals as the fields show them, each cut to 19 characters, written to
// "Wykaz.txt" and opened with the shell (also when writing failed, as an older file may
// still be there to show). Returns -1 when the text could not be made or the file could
// not be written.
int WriteListReport(Program& program, Controls& mainWindow, WindowRef owner);

} // namespace taryfon
