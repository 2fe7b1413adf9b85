// The Monitor page (template 105): the three sound signals with their .wav files, the
// monitor window on top, the time on the active window's caption, the limit of units and
// the interval of the transfer measurement. The three paths are written into the image at
// every change, so they are in force at once; everything else waits for the save.

#include "core/cp1250.h"
#include "res/resource.h"
#include "ui/options/options_fields.h"
#include "ui/options/options_pages.h"
#include "ui/options/texts.h"

#include <array>

namespace taryfon {

namespace {

constexpr uint32_t kHighestTransferInterval = 10;
constexpr uint32_t kHighestLimitUnits = 100;
constexpr size_t kLongestPath = kPathBytes - 1;

constexpr const char* kWavFilter = "wav Files|*.wav|All Files|*.*";

// One signal: its check box, its path edit, its "..." and "Test" buttons, and its path.
struct Signal {
    int box;
    int path;
    int choose;
    int test;
    TextField<kPathBytes> SettingsBlock::*file;
};

constexpr std::array<Signal, 3> kSignals = {{
    {IDC_MONP_OPTIMAL_SIGNAL, IDC_MONP_OPTIMAL_WAV, IDC_MONP_OPTIMAL_CHOOSE, IDC_MONP_OPTIMAL_TEST,
     &SettingsBlock::optimalHangUpWav},
    {IDC_MONP_NEW_UNIT_SIGNAL, IDC_MONP_NEW_UNIT_WAV, IDC_MONP_NEW_UNIT_CHOOSE,
     IDC_MONP_NEW_UNIT_TEST, &SettingsBlock::newUnitWav},
    {IDC_MONP_LIMIT_END_SIGNAL, IDC_MONP_LIMIT_END_WAV, IDC_MONP_LIMIT_END_CHOOSE,
     IDC_MONP_LIMIT_END_TEST, &SettingsBlock::limitEndWav},
}};

// In the order the save copies them.
constexpr std::array kMonitorFlags{
    FlagField{IDC_MONP_ON_TOP, &SettingsBlock::monitorOnTop},
    FlagField{IDC_MONP_OPTIMAL_SIGNAL, &SettingsBlock::optimalHangUpSignal},
    FlagField{IDC_MONP_NEW_UNIT_SIGNAL, &SettingsBlock::newUnitSignal},
    FlagField{IDC_MONP_LIMIT_END_SIGNAL, &SettingsBlock::limitEndSignal},
    FlagField{IDC_MONP_CAPTION_TIME, &SettingsBlock::captionTime},
    FlagField{IDC_MONP_HANGUP_AT_LIMIT, &SettingsBlock::hangUpAtLimit},
    FlagField{IDC_MONP_LIMIT_IN_UNITS, &SettingsBlock::limitInUnits},
    FlagField{IDC_MONP_LIMIT_IN_MONEY, &SettingsBlock::limitInMoney},
};

class MonitorPage : public OptionsPage {
public:
    using OptionsPage::OptionsPage;

    void OnClick(int id) override {
        for (const Signal& signal : kSignals) {
            if (id == signal.box)
                controls().enable(signal.test, controls().checked(signal.box));
            else if (id == signal.choose)
                ChooseWavFile(signal);
            else if (id == signal.test)
                TestSignal(signal);
        }
    }

    void OnTextChanged(int id) override {
        if (id == IDC_MONP_INTERVAL)
            LimitNumberField(controls(), id, kHighestTransferInterval);
        else if (id == IDC_MONP_LIMIT_UNITS)
            LimitNumberField(controls(), id, kHighestLimitUnits);
        for (const Signal& signal : kSignals) {
            if (id == signal.path)
                StorePath(signal);
        }
    }

    void Store(SettingsBlock& image) override {
        Controls& page = controls();
        StoreFlags(page, image, kMonitorFlags);
        image.transferIntervalSeconds = ReadNumberField(page, IDC_MONP_INTERVAL);
        image.limitUnits = ReadNumberField(page, IDC_MONP_LIMIT_UNITS);
    }

protected:
    void LoadControls() override {
        Controls& page = controls();
        const SettingsBlock& settings = image();
        ShowNumber(page, IDC_MONP_INTERVAL, settings.transferIntervalSeconds);
        page.setSpinnerRange(IDC_MONP_INTERVAL_SPIN, 1, kHighestTransferInterval);
        page.setSpinnerRange(IDC_MONP_LIMIT_SPIN, 1, kHighestLimitUnits);
        ShowNumber(page, IDC_MONP_LIMIT_UNITS, settings.limitUnits);
        LoadFlags(page, settings, kMonitorFlags);
        for (const Signal& signal : kSignals) {
            const std::string_view path = FieldText(settings.*signal.file);
            if (!path.empty())
                page.setText(signal.path, path);
            page.enable(signal.test, page.checked(signal.box));
        }
        // The limit always counts units.
        page.enable(IDC_MONP_LIMIT_IN_MONEY, false);
    }

private:
    TextField<kPathBytes>& PathOf(const Signal& signal) { return image().*signal.file; }

    // The edit's text is the path; a longer one than the image holds is cut in the edit,
    // so the edit never shows a path other than the one in force.
    void StorePath(const Signal& signal) {
        std::string text = controls().text(signal.path);
        if (text.size() > kLongestPath) {
            text.resize(kLongestPath);
            controls().setText(signal.path, text);
            return;
        }
        SetFieldText(PathOf(signal), text);
    }

    // An empty path first becomes the program folder's "*.wav", which stays when the user
    // cancels. A chosen file whose name the settings file cannot hold is refused.
    void ChooseWavFile(const Signal& signal) {
        TextField<kPathBytes>& path = PathOf(signal);
        FileDialogs& dialogs = context().fileDialogs;
        const std::filesystem::path& folder = context().programDirectory;
        std::filesystem::path initial = folder / "*.wav";
        if (FieldText(path).empty()) {
            if (const auto folderName = dialogs.SettingsName(folder))
                SetFieldText(path, WavPattern(*folderName));
        }
        if (!FieldText(path).empty())
            initial = Cp1250ToUtf16(FieldText(path));
        if (const auto chosen =
                dialogs.OpenFile(context().owner, ChooseWavTitle(), kWavFilter, initial)) {
            if (const auto name = dialogs.SettingsName(*chosen))
                SetFieldText(path, *name);
            else
                context().messages.Info(context().owner, UnstorableNameMessage());
        }
        controls().setText(signal.path, FieldText(path));
    }

    static std::string WavPattern(std::string folder) {
        if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
            folder += static_cast<char>(std::filesystem::path::preferred_separator);
        return folder + "*.wav";
    }

    // The sound service plays on a thread of its own, from its own copy of the path.
    void TestSignal(const Signal& signal) { context().sound.PlayWav(FieldText(PathOf(signal))); }
};

} // namespace

std::unique_ptr<OptionsPage> MakeMonitorPage(const OptionsPageContext& context) {
    return std::make_unique<MonitorPage>(context);
}

} // namespace taryfon
