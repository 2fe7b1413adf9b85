#pragma once
// The main window's list as one piece of state: the period and user it shows, the rows and
// sums of its last build, and the tariff state the build priced them with. The window
// procedure calls these operations and then puts the model's texts into its list view.

#include "core/settings.h"
#include "reports/list_builder.h"
#include "reports/list_period.h"
#include "reports/totals.h"
#include "tariff/tariff.h"

#include <filesystem>

namespace taryfon {

class ConnectionTable;
class Controls;
class Shell;

struct ConnectionList {
    ListPeriod period;
    TariffState tariff;
    ListModel model;
    ListSums sums;
};

// Builds the list for the period and user it holds and publishes the totals in the main
// window and the statistics dialog.
void BuildAndPublishList(ConnectionList& list, const ConnectionTable& table,
                         const SettingsBlock& settings, Controls& mainWindow, Controls& statistics);

// Reads the two date pickers into the period first, then builds and publishes.
void RebuildList(ConnectionList& list, const ConnectionTable& table, const SettingsBlock& settings,
                 Controls& mainWindow, Controls& statistics);

// The report command: the rows of the last build, the dates the pickers show now and the
// totals as the fields show them, written to "Wykaz.txt" and opened.
int WriteListReport(ConnectionList& list, const ConnectionTable& table,
                    const SettingsBlock& settings, Controls& mainWindow, Controls& statistics,
                    const std::filesystem::path& programDirectory, Shell& shell);

} // namespace taryfon
