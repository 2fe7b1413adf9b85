#pragma once
// The budget while the program runs: its settings and what was warned, kept in
// "taryfon.ini"; once a second during a connection (and after every list build) the figures
// of the billing month with the connection in progress, the tray's tooltip, a balloon for
// each threshold newly passed, and whether the line is to be hung up before the next unit.

#include "core/connection_table.h"
#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "platform/tray_icon.h"
#include "reports/budget.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace taryfon {

constexpr const char* kProgramTitle = "Taryfon ver 0.8b6";

// What the check knows of the connection being timed.
struct LiveConnection {
    ConnectionRecord record; // as it would be stored if it ended now
    // Units are being counted by the time tariff (not inside a package, not GPRS), so the
    // next one comes in `secondsToNextUnit` and lasts `unitSeconds`.
    bool countingUnits = false;
    int32_t secondsToNextUnit = 0;
    uint32_t unitSeconds = 0;
};

// Where the warnings go; the tray exists once the main window has added its icon.
struct BudgetServices {
    TrayIcon& tray;
    Sound& sound;
    MessageBoxes& messages;
    Timers& timers;
};

class BudgetWatch {
public:
    // Reads the settings and what was warned; a missing or damaged file reads as no budget.
    void Load(const std::filesystem::path& iniFile, Files& files);
    void Attach(const BudgetServices* services);

    const BudgetSettings& budget() const { return budget_; }
    // The options' new budget, written at once with every other line of the file kept.
    // Returns -1 when the file could not be written (the new budget counts all the same).
    int SaveBudget(const BudgetSettings& budget);

    // One look at the month; `live` is the connection being timed, if any. Returns true
    // when, with the hang-up option on, the next unit would pass the money or time budget.
    bool Check(const ConnectionTable& table, const SettingsBlock& settings, PackedDate today,
               const LiveConnection* live);

    const BillingMonthUse& use() const { return use_; }
    const std::vector<BudgetFigure>& figures() const { return figures_; }

private:
    void Warn(const SettingsBlock& settings);
    void ShowWaitingMessages();
    bool NextUnitPassesBudget(const ConnectionTable& table, const SettingsBlock& settings,
                              PackedDate today, const LiveConnection& live) const;

    std::filesystem::path iniFile_;
    // Those of Load; none before it, when there is nothing to write either.
    Files* files_ = nullptr;
    IniFile ini_;
    BudgetSettings budget_;
    std::optional<BudgetServices> services_;
    BillingMonthUse use_;
    std::vector<BudgetFigure> figures_;
    std::string tip_ = kProgramTitle;
    // Warnings for a shell without balloons, shown one by one in message boxes opened
    // from a timer of their own, never from inside the tick that found them.
    std::vector<std::string> waitingMessages_;
    std::optional<TimerId> messageTimer_;
    bool messageOpen_ = false;
};

} // namespace taryfon
