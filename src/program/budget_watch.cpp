/*
 * Measures the billing month against the budget on each Check, updates the tray tip, gives out new
 * warnings and tells the caller whether the next unit would pass the budget. A warning goes to a
 * balloon first; texts the tray does not show wait in waitingMessages_, and a timer brings them up
 * as message boxes from the message loop, so that Check is not held by a box. Without attached
 * services the figures are still computed, but no warnings are taken.
 */
#include "program/budget_watch.h"

namespace taryfon {

void BudgetWatch::Load(const std::filesystem::path& iniFile, Files& files) {
    iniFile_ = iniFile;
    files_ = &files;
    ini_ = LoadIniFile(iniFile, files);
    budget_ = ReadBudgetSettings(ini_);
}

void BudgetWatch::Attach(const BudgetServices* services) {
    // The timer belongs to the old services, so it is stopped through them before they are
    // replaced.
    if (services_ && messageTimer_)
        services_->timers.Stop(*messageTimer_);
    messageTimer_.reset();
    services_.reset();
    if (services)
        services_.emplace(*services);
}

int BudgetWatch::SaveBudget(const BudgetSettings& budget) {
    budget_ = budget;
    WriteBudgetSettings(budget, ini_);
    return files_ ? SaveIniFile(iniFile_, ini_, *files_) : -1;
}

bool BudgetWatch::Check(const ConnectionTable& table, const SettingsBlock& settings,
                        PackedDate today, const LiveConnection* live) {
    use_ = MeasureBillingMonth(table, settings, today, live ? &live->record : nullptr);
    figures_ = ComputeBudgetFigures(budget_, use_);
    if (services_) {
        const std::string tip = BudgetTooltip(kProgramTitle, figures_);
        if (tip != tip_) {
            tip_ = tip;
            services_->tray.SetTip(tip);
        }
        Warn(settings);
    }
    return live && NextUnitPassesBudget(table, settings, today, *live);
}

void BudgetWatch::Warn(const SettingsBlock& settings) {
    const std::vector<BudgetWarning> warnings =
        TakeBudgetWarnings(budget_, figures_, use_.month.from, ini_);
    if (warnings.empty())
        return;
    // Remembered before it is shown, so that neither a restart nor a crash repeats it.
    if (files_)
        SaveIniFile(iniFile_, ini_, *files_);
    const BudgetServices& services = *services_;
    for (const BudgetWarning& warning : warnings) {
        if (settings.limitEndSignal == 1)
            services.sound.PlayWav(FieldText(settings.limitEndWav));
        const std::string text = BudgetWarningText(warning);
        if (!services.tray.ShowBalloon(BudgetWarningTitle(), text))
            waitingMessages_.push_back(text);
    }
    // One timer serves the whole queue. While a box is open its loop can lead back here; the new
    // text then only joins the queue, which ShowWaitingMessages is already emptying.
    if (!waitingMessages_.empty() && !messageTimer_ && !messageOpen_)
        messageTimer_ = services.timers.Start(0, [this] { ShowWaitingMessages(); });
}

// The poll and the tick run on in the message box's own loop.
void BudgetWatch::ShowWaitingMessages() {
    if (!services_)
        return;
    // The timer would fire again inside the box's own loop, so it is stopped before the first box
    // opens.
    if (messageTimer_)
        services_->timers.Stop(*messageTimer_);
    messageTimer_.reset();
    messageOpen_ = true;
    // Attach may drop the services while a box is open, so they are tested again each round. The
    // text is copied and taken off the queue before Show, during which Warn may add to it.
    while (services_ && !waitingMessages_.empty()) {
        const std::string text = waitingMessages_.front();
        waitingMessages_.erase(waitingMessages_.begin());
        services_->messages.Show(0, text, BudgetWarningTitle(), MessageButtons::Ok,
                                 MessageIcon::Information);
    }
    messageOpen_ = false;
}

bool BudgetWatch::NextUnitPassesBudget(const ConnectionTable& table, const SettingsBlock& settings,
                                       PackedDate today, const LiveConnection& live) const {
    if (!budget_.hangUp || !live.countingUnits || settings.gprs == 1)
        return false;
    const uint64_t toNextUnit =
        live.secondsToNextUnit > 0 ? static_cast<uint64_t>(live.secondsToNextUnit) : 0;
    // The whole next unit is counted: 3500 seconds used, 40 left to the next unit and a unit of
    // 180 make 3720, which passes a limit of 3600. Reaching the limit exactly does not count as
    // passing it.
    if (budget_.timeSeconds && use_.seconds + toNextUnit + live.unitSeconds > *budget_.timeSeconds)
        return true;
    if (!budget_.moneyGrosze)
        return false;
    // The connection priced one second into its next unit.
    ConnectionRecord next = live.record;
    // The extra second carries the record over the boundary: a duration of 100 with 20 seconds
    // left becomes 121.
    next.durationSeconds += static_cast<int32_t>(toNextUnit) + 1;
    return MeasureBillingMonth(table, settings, today, &next).moneyGrosze > *budget_.moneyGrosze;
}

} // namespace taryfon
