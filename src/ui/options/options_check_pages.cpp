// The AntyDialer and Columns pages: nothing but check boxes, each showing one flag.

#include "res/resource.h"
#include "ui/options/options_fields.h"
#include "ui/options/options_pages.h"

#include <array>
#include <span>

namespace taryfon {
namespace {

// Each row ties a check box id to a pointer to a SettingsBlock member. LoadFlags and StoreFlags
// walk the same table, so one row covers both directions.
constexpr std::array kAntyDialerFields{
    FlagField{IDC_ANTY_TWO_CONNECTION_ALERT, &SettingsBlock::twoConnectionAlert},
};

// In the order the save copies them.
constexpr std::array kColumnsFields{
    FlagField{IDC_COL_SHOW_END_TIME, &SettingsBlock::showEndTimeColumn},
    FlagField{IDC_COL_SHOW_DAY_NAME, &SettingsBlock::showDayNameColumn},
    FlagField{IDC_COL_SHOW_COST1, &SettingsBlock::showCost1Column},
    FlagField{IDC_COL_SHOW_COST2, &SettingsBlock::showCost2Column},
    FlagField{IDC_COL_SHOW_AUTH_TIME, &SettingsBlock::showAuthTimeColumn},
    FlagField{IDC_COL_HIDE_SPEED, &SettingsBlock::hideSpeedColumn},
    FlagField{IDC_COL_HIDE_TRANSFER, &SettingsBlock::hideTransferColumn},
    FlagField{IDC_COL_HIDE_COST, &SettingsBlock::hideCostColumn},
    FlagField{IDC_COL_HIDE_ID, &SettingsBlock::hideIdColumn},
    FlagField{IDC_COL_HIDE_UNITS, &SettingsBlock::hideUnitsColumn},
};

// Serves both pages, which differ only in their table. The boxes themselves hold the edits until
// Store, so there is no working copy and no click handling.
class CheckBoxPage : public OptionsPage {
public:
    // The span does not own the table, which must outlive the page; both callers pass constexpr
    // arrays at namespace scope, which last for the whole run.
    CheckBoxPage(const OptionsPageContext& context, std::span<const FlagField> fields)
        : OptionsPage(context), fields_(fields) {}

    // Writes each listed flag, changed or not, and leaves the rest of target alone.
    void Store(SettingsBlock& target) override { StoreFlags(controls(), target, fields_); }

protected:
    void LoadControls() override { LoadFlags(controls(), image(), fields_); }

private:
    std::span<const FlagField> fields_;
};

} // namespace

std::unique_ptr<OptionsPage> MakeAntyDialerPage(const OptionsPageContext& context) {
    return std::make_unique<CheckBoxPage>(context, kAntyDialerFields);
}

std::unique_ptr<OptionsPage> MakeColumnsPage(const OptionsPageContext& context) {
    return std::make_unique<CheckBoxPage>(context, kColumnsFields);
}

} // namespace taryfon
