// The General and Monitor pages of the options window, by control id.

#include "core/cp1250.h"
#include "options_rig.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::MemoryControls;
using testing::OptionsRig;

// Indexes into rig.pages, and the page argument of the rig's Type, Click and Press calls.
constexpr int kGeneral = 0;
constexpr int kMonitor = 1;

using Flag = uint32_t SettingsBlock::*;

class OptionsPagesTest : public ::testing::Test {
protected:
    // The program folder ends in a backslash; the file dialog test expects "*.wav" directly after
    // it.
    OptionsRig rig{"C:\\Taryfon\\"};
};

// Opens the window twice: first over the default image, then over a changed one. `page` is taken
// before the second Open() and read after it, so the rig has to keep the same controls object
// across both.
TEST_F(OptionsPagesTest, GeneralPageShowsTheImage) {
    rig.Open();
    MemoryControls& page = rig.general();
    EXPECT_EQ(page.text(IDC_GEN_NEGOTIATION), "20");
    EXPECT_EQ(page.text(IDC_GEN_DURATION_ADJUST), "0");
    EXPECT_EQ(page.text(IDC_GEN_HANGUP_LEAD), "10");
    EXPECT_EQ(page.spinnerHigh(IDC_GEN_NEGOTIATION_SPIN), 90);
    // This is the range of the arrows alone: the table of typed numbers accepts 99 in the same
    // field.
    EXPECT_EQ(page.spinnerHigh(IDC_GEN_DURATION_ADJUST_SPIN), 50);
    EXPECT_EQ(page.spinnerHigh(IDC_GEN_HANGUP_LEAD_SPIN), 60);
    EXPECT_EQ(page.spinnerLow(IDC_GEN_HANGUP_LEAD_SPIN), 0);
    EXPECT_FALSE(page.checked(IDC_GEN_SUBTRACT_ADJUST));

    SettingsBlock& image = rig.image();
    image.negotiationSeconds = 35;
    image.durationAdjustSeconds = 7;
    image.hangUpLeadSeconds = 12;
    image.subtractDurationAdjust = 1;
    image.closeToTray = 1;
    image.runAtWindowsStart = 1;
    rig.Open();
    EXPECT_EQ(page.text(IDC_GEN_NEGOTIATION), "35");
    EXPECT_EQ(page.text(IDC_GEN_DURATION_ADJUST), "7");
    EXPECT_EQ(page.text(IDC_GEN_HANGUP_LEAD), "12");
    EXPECT_TRUE(page.checked(IDC_GEN_SUBTRACT_ADJUST));
    // The caption has to follow the box on load as well, not only on a click.
    EXPECT_EQ(page.text(IDC_GEN_SUBTRACT_ADJUST), "Odejmnij");
    EXPECT_TRUE(page.checked(IDC_GEN_CLOSE_TO_TRAY));
    EXPECT_TRUE(page.checked(IDC_GEN_RUN_AT_WINDOWS_START));
    // Not set above, so it guards against a box that shows another box's flag.
    EXPECT_FALSE(page.checked(IDC_GEN_NO_EXIT_CONFIRMATION));
}

// Rows sit above, just above and exactly on a limit, because a limit that is off by one shows only
// there. The eleven-digit number does not fit in 32 bits and must still end as 90, not wrap round
// to some small value. An interval of 0 stays as typed, although the spinner starts at 1.
TEST_F(OptionsPagesTest, TypedNumbersAreLimitedFieldByField) {
    struct Case {
        int page, id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {kGeneral, IDC_GEN_NEGOTIATION, "120", "90"},
        {kGeneral, IDC_GEN_NEGOTIATION, "91", "90"},
        {kGeneral, IDC_GEN_NEGOTIATION, "90", "90"},
        {kGeneral, IDC_GEN_NEGOTIATION, "99999999999", "90"},
        {kGeneral, IDC_GEN_HANGUP_LEAD, "75", "60"},
        {kGeneral, IDC_GEN_HANGUP_LEAD, "60", "60"},
        {kGeneral, IDC_GEN_DURATION_ADJUST, "99", "99"},
        {kMonitor, IDC_MONP_INTERVAL, "15", "10"},
        {kMonitor, IDC_MONP_INTERVAL, "10", "10"},
        {kMonitor, IDC_MONP_INTERVAL, "0", "0"},
        {kMonitor, IDC_MONP_LIMIT_UNITS, "250", "100"},
        {kMonitor, IDC_MONP_LIMIT_UNITS, "101", "100"},
        {kMonitor, IDC_MONP_LIMIT_UNITS, "100", "100"},
    };
    // The fields watched for side effects: limiting one number must not rewrite another, not even
    // on the other page.
    const std::pair<int, int> numberFields[] = {{kGeneral, IDC_GEN_NEGOTIATION},
                                                {kGeneral, IDC_GEN_HANGUP_LEAD},
                                                {kGeneral, IDC_GEN_DURATION_ADJUST},
                                                {kMonitor, IDC_MONP_INTERVAL},
                                                {kMonitor, IDC_MONP_LIMIT_UNITS}};
    for (const Case& c : cases) {
        rig.Open();
        // Taken after Open() and before the typing, so each case compares with its own starting
        // texts. The map is keyed by control id alone, so ids must not repeat between the two
        // pages.
        std::map<int, std::string> others;
        for (const auto& [page, id] : numberFields)
            others[id] = rig.pages[page].text(id);
        rig.Type(c.page, c.id, c.typed);
        EXPECT_EQ(rig.pages[c.page].text(c.id), c.shown) << c.typed;
        for (const auto& [page, id] : numberFields) {
            if (id != c.id) {
                EXPECT_EQ(rig.pages[page].text(id), others[id]) << c.id << " typed, " << id;
            }
        }
    }
}

// The box starts clear, so the first click checks it and gives "Odejmnij" (subtract); the second
// clears it and gives "Doliczaj" (add).
TEST_F(OptionsPagesTest, DurationCheckBoxNamesWhatIsDoneWithTheCorrection) {
    rig.Open();
    rig.Click(kGeneral, IDC_GEN_SUBTRACT_ADJUST);
    EXPECT_EQ(rig.general().text(IDC_GEN_SUBTRACT_ADJUST), "Odejmnij");
    rig.Click(kGeneral, IDC_GEN_SUBTRACT_ADJUST);
    EXPECT_EQ(rig.general().text(IDC_GEN_SUBTRACT_ADJUST), "Doliczaj");
}

// Each box is clicked once and saved, then the whole block is compared, so a box that also writes
// to a neighbouring field fails. The two limit boxes are covered the same way: changing one must
// leave the other's flag alone.
TEST_F(OptionsPagesTest, EachCheckBoxIsSavedIntoItsOwnField) {
    struct Box {
        int page, id;
        Flag field;
    };
    const Box boxes[] = {
        {kGeneral, IDC_GEN_RUN_AT_WINDOWS_START, &SettingsBlock::runAtWindowsStart},
        {kGeneral, IDC_GEN_OPEN_MONITOR, &SettingsBlock::openMonitorWindow},
        {kGeneral, IDC_GEN_HIDE_LIST_AT_START, &SettingsBlock::hideListAtStart},
        {kGeneral, IDC_GEN_NO_EXIT_CONFIRMATION, &SettingsBlock::noExitConfirmation},
        {kGeneral, IDC_GEN_CLOSE_TO_TRAY, &SettingsBlock::closeToTray},
        {kGeneral, IDC_GEN_SUBTRACT_ADJUST, &SettingsBlock::subtractDurationAdjust},
        {kMonitor, IDC_MONP_ON_TOP, &SettingsBlock::monitorOnTop},
        {kMonitor, IDC_MONP_OPTIMAL_SIGNAL, &SettingsBlock::optimalHangUpSignal},
        {kMonitor, IDC_MONP_NEW_UNIT_SIGNAL, &SettingsBlock::newUnitSignal},
        {kMonitor, IDC_MONP_LIMIT_END_SIGNAL, &SettingsBlock::limitEndSignal},
        {kMonitor, IDC_MONP_CAPTION_TIME, &SettingsBlock::captionTime},
        {kMonitor, IDC_MONP_HANGUP_AT_LIMIT, &SettingsBlock::hangUpAtLimit},
        {kMonitor, IDC_MONP_LIMIT_IN_UNITS, &SettingsBlock::limitInUnits},
        {kMonitor, IDC_MONP_LIMIT_IN_MONEY, &SettingsBlock::limitInMoney},
    };
    for (const Box& box : boxes) {
        // Reset before Open(), which loads the image; otherwise the flag saved in the previous
        // round would still be there.
        rig.image() = SettingsBlock{};
        const SettingsBlock defaults;
        rig.Open();
        rig.Click(box.page, box.id);
        rig.window->SaveOptions();
        SettingsBlock expected;
        // Some flags are on by default, so the click is expected to turn the default round, not to
        // give 1. monitorOnTop, for example, goes from 1 to 0.
        expected.*box.field = defaults.*box.field == 1 ? 0 : 1;
        EXPECT_TRUE(rig.image() == expected) << box.id;
    }
}

// An empty field is saved as 0 and does not fall back to the default: clearing the negotiation
// time, which starts at 20, stores 0. The correction of 99 is saved in full, beyond the 50 its
// spinner reaches.
TEST_F(OptionsPagesTest, NumberFieldsAreSavedAsTyped) {
    struct Field {
        int page, id;
        const char* typed;
        Flag field;
        uint32_t saved;
    };
    const Field fields[] = {
        {kGeneral, IDC_GEN_NEGOTIATION, "45", &SettingsBlock::negotiationSeconds, 45},
        {kGeneral, IDC_GEN_NEGOTIATION, "", &SettingsBlock::negotiationSeconds, 0},
        {kGeneral, IDC_GEN_DURATION_ADJUST, "99", &SettingsBlock::durationAdjustSeconds, 99},
        {kGeneral, IDC_GEN_HANGUP_LEAD, "", &SettingsBlock::hangUpLeadSeconds, 0},
        {kGeneral, IDC_GEN_HANGUP_LEAD, "33", &SettingsBlock::hangUpLeadSeconds, 33},
        {kMonitor, IDC_MONP_INTERVAL, "7", &SettingsBlock::transferIntervalSeconds, 7},
        {kMonitor, IDC_MONP_INTERVAL, "", &SettingsBlock::transferIntervalSeconds, 0},
        {kMonitor, IDC_MONP_LIMIT_UNITS, "42", &SettingsBlock::limitUnits, 42},
        {kMonitor, IDC_MONP_LIMIT_UNITS, "0", &SettingsBlock::limitUnits, 0},
    };
    for (const Field& field : fields) {
        // Starting from defaults each time lets `expected` differ from a fresh block in just the
        // one field under test.
        rig.image() = SettingsBlock{};
        rig.Open();
        rig.Type(field.page, field.id, field.typed);
        rig.window->SaveOptions();
        SettingsBlock expected;
        expected.*field.field = field.saved;
        EXPECT_TRUE(rig.image() == expected) << field.id << " '" << field.typed << "'";
    }
}

TEST_F(OptionsPagesTest, MonitorPageShowsTheImage) {
    SettingsBlock& image = rig.image();
    image.transferIntervalSeconds = 4;
    image.limitUnits = 30;
    image.newUnitSignal = 1;
    image.limitInMoney = 1;
    image.limitInUnits = 0;
    // The image has to be complete before Open(), since the page takes its texts and button states
    // from it at load.
    SetFieldText(image.newUnitWav, "C:\\dzwieki\\impuls.wav");
    rig.Open();
    MemoryControls& page = rig.monitor();
    EXPECT_EQ(page.text(IDC_MONP_INTERVAL), "4");
    EXPECT_EQ(page.text(IDC_MONP_LIMIT_UNITS), "30");
    // The spinners start at 1, yet 0 can still be typed and saved in both fields.
    EXPECT_EQ(page.spinnerLow(IDC_MONP_INTERVAL_SPIN), 1);
    EXPECT_EQ(page.spinnerHigh(IDC_MONP_INTERVAL_SPIN), 10);
    EXPECT_EQ(page.spinnerLow(IDC_MONP_LIMIT_SPIN), 1);
    EXPECT_EQ(page.spinnerHigh(IDC_MONP_LIMIT_SPIN), 100);
    // This test does not set the flag; the box is on by default.
    EXPECT_TRUE(page.checked(IDC_MONP_ON_TOP));
    EXPECT_TRUE(page.checked(IDC_MONP_NEW_UNIT_SIGNAL));
    EXPECT_TRUE(page.checked(IDC_MONP_LIMIT_IN_MONEY));
    EXPECT_EQ(page.text(IDC_MONP_NEW_UNIT_WAV), "C:\\dzwieki\\impuls.wav");
    EXPECT_EQ(page.text(IDC_MONP_OPTIMAL_WAV), "");
    // A test button follows its signal's box. New unit is the one signal switched on here, so the
    // other two buttons stay disabled.
    EXPECT_TRUE(page.enabled(IDC_MONP_NEW_UNIT_TEST));
    EXPECT_FALSE(page.enabled(IDC_MONP_OPTIMAL_TEST));
    EXPECT_FALSE(page.enabled(IDC_MONP_LIMIT_END_TEST));
    // The money limit cannot be chosen, whatever the image holds.
    EXPECT_FALSE(page.enabled(IDC_MONP_LIMIT_IN_MONEY));
}

// Ties one signal's four controls to the image field that holds its sound file, so the tests can
// run the same steps over all three signals.
struct SignalIds {
    int box, path, choose, test;
    TextField<kPathBytes> SettingsBlock::*file;
};
// The typed paths in the playing test are matched to these rows by position.
const SignalIds kSignals[] = {
    {IDC_MONP_OPTIMAL_SIGNAL, IDC_MONP_OPTIMAL_WAV, IDC_MONP_OPTIMAL_CHOOSE, IDC_MONP_OPTIMAL_TEST,
     &SettingsBlock::optimalHangUpWav},
    {IDC_MONP_NEW_UNIT_SIGNAL, IDC_MONP_NEW_UNIT_WAV, IDC_MONP_NEW_UNIT_CHOOSE,
     IDC_MONP_NEW_UNIT_TEST, &SettingsBlock::newUnitWav},
    {IDC_MONP_LIMIT_END_SIGNAL, IDC_MONP_LIMIT_END_WAV, IDC_MONP_LIMIT_END_CHOOSE,
     IDC_MONP_LIMIT_END_TEST, &SettingsBlock::limitEndWav},
};

// No path is set here, so the box alone decides whether its test button is enabled. Checking all
// three buttons after the click finds one wired to the wrong box. The window is opened again for
// each signal and nothing is saved, so an earlier round does not carry over.
TEST_F(OptionsPagesTest, EachSignalsBoxEnablesItsOwnTestButton) {
    for (const SignalIds& signal : kSignals) {
        rig.Open();
        MemoryControls& page = rig.monitor();
        rig.Click(kMonitor, signal.box);
        for (const SignalIds& other : kSignals)
            EXPECT_EQ(page.enabled(other.test), other.box == signal.box) << other.test;
        // The second click clears the box, and the button must go back to disabled with it.
        rig.Click(kMonitor, signal.box);
        EXPECT_FALSE(page.enabled(signal.test));
    }
}

// A typed path reaches the image at once: there is no SaveOptions() anywhere in this test. The
// number fields and boxes are tested through a save instead.
TEST_F(OptionsPagesTest, PathsAreInForceAtEveryChangeAndPlayedByTheirTestButton) {
    rig.Open();
    const char* typed[] = {"C:\\a.wav", "C:\\b.wav", "C:\\c.wav"};
    // All three paths are typed before any is checked, so one that landed in another signal's
    // field would be seen.
    for (size_t i = 0; i < 3; ++i)
        rig.Type(kMonitor, kSignals[i].path, typed[i]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(FieldText(rig.image().*kSignals[i].file), typed[i]);
        rig.Press(kMonitor, kSignals[i].test);
    }
    const std::vector<std::string> played = {"C:\\a.wav", "C:\\b.wav", "C:\\c.wav"};
    // The order counts as well: the list must match the order in which the buttons were pressed.
    EXPECT_EQ(rig.fakes.sound.played, played);

    // Closing without "OK" keeps them; a path longer than the image holds is cut in the
    // edit too.
    rig.window.reset();
    // Read after the window is gone, so the path must be held by the image itself and not by the
    // page.
    EXPECT_EQ(FieldText(rig.image().newUnitWav), "C:\\b.wav");
    rig.Open();
    // Typed into a newly opened window, as the old one was destroyed above. Of 1500 characters the
    // first 1023 remain, and edit and image must agree on them.
    rig.Type(kMonitor, IDC_MONP_LIMIT_END_WAV, std::string(1500, 'x'));
    EXPECT_EQ(rig.monitor().text(IDC_MONP_LIMIT_END_WAV), std::string(1023, 'x'));
    EXPECT_EQ(FieldText(rig.image().limitEndWav), std::string(1023, 'x'));
}

TEST_F(OptionsPagesTest, ChoosingAFileStartsInTheProgramFolderAndCancelKeepsThePattern) {
    rig.Open();
    // No answer has been scripted yet, so this choice is a cancel. The pattern offered as the
    // starting point is still written to the field and to the image.
    rig.Press(kMonitor, IDC_MONP_NEW_UNIT_CHOOSE);
    auto& dialogs = rig.fakes.fileDialogs;
    EXPECT_EQ(dialogs.initial, std::filesystem::path("C:\\Taryfon\\*.wav"));
    // The title is in code page 1250 and is converted before it is compared with the UTF-8
    // literal.
    EXPECT_EQ(Cp1250ToUtf8(dialogs.title), "-= Wybierz plik dźwiękowy typu *.wav =-");
    EXPECT_EQ(dialogs.filter, "wav Files|*.wav|All Files|*.*");
    EXPECT_EQ(rig.monitor().text(IDC_MONP_NEW_UNIT_WAV), "C:\\Taryfon\\*.wav");
    EXPECT_EQ(FieldText(rig.image().newUnitWav), "C:\\Taryfon\\*.wav");
    EXPECT_EQ(FieldText(rig.image().optimalHangUpWav), "");

    // A second choice starts from the field's text and takes the chosen file.
    dialogs.answer = std::filesystem::path(u"C:\\Dźwięki\\koniec.wav");
    rig.Press(kMonitor, IDC_MONP_NEW_UNIT_CHOOSE);
    // The same path as the first time, but now it comes from the field, where the cancelled choice
    // left it.
    EXPECT_EQ(dialogs.initial, std::filesystem::path("C:\\Taryfon\\*.wav"));
    // The settings keep the path in code page 1250, which has a character for "ź", so this name
    // can be stored without a short form.
    EXPECT_EQ(Cp1250ToUtf8(FieldText(rig.image().newUnitWav)), "C:\\Dźwięki\\koniec.wav");
    EXPECT_EQ(Cp1250ToUtf8(rig.monitor().text(IDC_MONP_NEW_UNIT_WAV)), "C:\\Dźwięki\\koniec.wav");
    EXPECT_TRUE(rig.fakes.messages.shown.empty());
}

// Code page 1250 has neither Cyrillic nor Greek letters. The first name is stored through its
// short form. The second has none, so the choice is refused with a message and the old path stays
// in both the image and the field.
TEST_F(OptionsPagesTest, AFileNameTheSettingsCannotHoldIsStoredByItsShortNameOrRefused) {
    auto& dialogs = rig.fakes.fileDialogs;
    const std::filesystem::path russian(u"C:\\Звуки\\сигнал.wav");
    const std::filesystem::path greek(u"C:\\Ήχοι\\σήμα.wav");
    // Only the Russian path gets an entry, which is what separates the two cases.
    dialogs.settingsNames[russian] = "C:\\9A1B~1\\C3D4~1.WAV";
    // An existing path is needed here: with an empty field, a refusal could not be told from one
    // that wiped the old value.
    SetFieldText(rig.image().limitEndWav, "C:\\stary.wav");
    rig.Open();

    dialogs.answer = russian;
    rig.Press(kMonitor, IDC_MONP_OPTIMAL_CHOOSE);
    EXPECT_EQ(FieldText(rig.image().optimalHangUpWav), "C:\\9A1B~1\\C3D4~1.WAV");

    // The test's dialogs give no short name for this one.
    dialogs.answer = greek;
    rig.Press(kMonitor, IDC_MONP_LIMIT_END_CHOOSE);
    EXPECT_EQ(FieldText(rig.image().limitEndWav), "C:\\stary.wav");
    EXPECT_EQ(rig.monitor().text(IDC_MONP_LIMIT_END_WAV), "C:\\stary.wav");
    // One message in all, so the Russian name was replaced by its short form silently and just the
    // Greek one was reported.
    ASSERT_EQ(rig.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(rig.fakes.messages.shown[0].caption, "Taryfon - informacja");
    EXPECT_EQ(rig.fakes.messages.shown[0].owner, static_cast<WindowRef>(501));
    EXPECT_NE(rig.fakes.messages.shown[0].text.find("Nie można zapamiętać"), std::string::npos);
}

} // namespace
} // namespace taryfon
