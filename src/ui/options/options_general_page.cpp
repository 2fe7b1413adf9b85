// The General page (template 104): the time corrections of every connection, the lead of
// the automatic hang-up, closing and starting. It writes nothing into the image until the
// save.

#include "res/resource.h"
#include "ui/options/options_fields.h"
#include "ui/options/options_pages.h"

#include <array>

namespace taryfon {

namespace {

constexpr uint32_t kHighestNegotiationSeconds = 90;
constexpr uint32_t kHighestDurationAdjustSeconds = 50;
constexpr uint32_t kHighestHangUpLeadSeconds = 60;

// In the order the save copies them.
constexpr std::array kGeneralFlags{
    FlagField{IDC_GEN_HIDE_LIST_AT_START, &SettingsBlock::hideListAtStart},
    FlagField{IDC_GEN_NO_EXIT_CONFIRMATION, &SettingsBlock::noExitConfirmation},
    FlagField{IDC_GEN_CLOSE_TO_TRAY, &SettingsBlock::closeToTray},
    FlagField{IDC_GEN_SUBTRACT_ADJUST, &SettingsBlock::subtractDurationAdjust},
    FlagField{IDC_GEN_RUN_AT_WINDOWS_START, &SettingsBlock::runAtWindowsStart},
    FlagField{IDC_GEN_OPEN_MONITOR, &SettingsBlock::openMonitorWindow},
};

class GeneralPage : public OptionsPage {
public:
    using OptionsPage::OptionsPage;

    void OnClick(int id) override {
        if (id == IDC_GEN_SUBTRACT_ADJUST)
            ShowAdjustDirection();
    }

    // The typed limits; the duration correction keeps any number typed (its up-down alone
    // stops at 50).
    void OnTextChanged(int id) override {
        if (id == IDC_GEN_NEGOTIATION)
            LimitNumberField(controls(), id, kHighestNegotiationSeconds);
        else if (id == IDC_GEN_HANGUP_LEAD)
            LimitNumberField(controls(), id, kHighestHangUpLeadSeconds);
    }

    void Store(SettingsBlock& image) override {
        Controls& page = controls();
        image.negotiationSeconds = ReadNumberField(page, IDC_GEN_NEGOTIATION);
        image.durationAdjustSeconds = ReadNumberField(page, IDC_GEN_DURATION_ADJUST);
        image.hangUpLeadSeconds = ReadNumberField(page, IDC_GEN_HANGUP_LEAD);
        StoreFlags(page, image, kGeneralFlags);
    }

protected:
    void LoadControls() override {
        Controls& page = controls();
        const SettingsBlock& settings = image();
        page.setSpinnerRange(IDC_GEN_NEGOTIATION_SPIN, 0, kHighestNegotiationSeconds);
        ShowNumber(page, IDC_GEN_NEGOTIATION, settings.negotiationSeconds);
        page.setSpinnerRange(IDC_GEN_DURATION_ADJUST_SPIN, 0, kHighestDurationAdjustSeconds);
        ShowNumber(page, IDC_GEN_DURATION_ADJUST, settings.durationAdjustSeconds);
        page.setSpinnerRange(IDC_GEN_HANGUP_LEAD_SPIN, 0, kHighestHangUpLeadSeconds);
        ShowNumber(page, IDC_GEN_HANGUP_LEAD, settings.hangUpLeadSeconds);
        LoadFlags(page, settings, kGeneralFlags);
        if (settings.subtractDurationAdjust == 1)
            ShowAdjustDirection();
    }

private:
    // The check box names what is done with the correction.
    void ShowAdjustDirection() {
        const bool subtract = controls().checked(IDC_GEN_SUBTRACT_ADJUST);
        controls().setText(IDC_GEN_SUBTRACT_ADJUST, subtract ? "Odejmnij" : "Doliczaj");
    }
};

} // namespace

std::unique_ptr<OptionsPage> MakeGeneralPage(const OptionsPageContext& context) {
    return std::make_unique<GeneralPage>(context);
}

} // namespace taryfon
