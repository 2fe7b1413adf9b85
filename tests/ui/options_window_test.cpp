/*
 * Drives the real options window over in-memory controls and checks what a save, a refused save
 * and a close without saving leave behind. A test opens the pages, edits controls through the rig,
 * calls SaveOptions and then compares four places: the settings image, the bytes of the settings
 * file, the registry's Run value and one shared log of effects. The fixture attaches a small main
 * window view that writes to that same log, so the order of the page effects and of the list
 * updates after them can be checked together. Edits stay in the controls until a save, which is
 * why the tests can copy the image after typing and still expect the old values.
 */
#include "ui/options/options_window.h"

#include "core/bytes.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "options_rig.h"
#include "program/main_window_view.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::OptionsRig;
using testing::TempDir;

// The program's view of the list, as the save and the rebuild after it reach it.
class RowsView : public MainWindowView {
public:
    // Holds a reference to the rig's recorder instead of a log of its own, so entries from the
    // options effects and from the main window end up in one sequence.
    explicit RowsView(testing::RecordingEffects& effects) : effects_(effects) {}
    // Goes straight into the log and not through Log(), so the onEffect hook isn't called for
    // "rows". A test that listens through onEffect therefore sees one entry fewer than the log
    // holds.
    void ShowList(const Ledger&, const ListTotals&) override { effects_.log.push_back("rows"); }
    void ShowListGridLines(bool grid) override { effects_.Log(grid ? "grid" : "no grid"); }
    void RebuildListColumns() override { effects_.Log("columns"); }
    void ShowTimeStatistics(const TimeStatistics&, bool) override {}
    void DataFileNotSaved() override {}

private:
    testing::RecordingEffects& effects_;
};

class OptionsWindowTest : public ::testing::Test {
protected:
    // The order of these three matters: the rig takes the folder's path when it is built, and the
    // view refers to the rig's effects. Destruction runs the other way round, the view first.
    TempDir folder;
    OptionsRig rig{folder.path()};
    RowsView view{rig.effects};

    void SetUp() override { rig.program.AttachMainWindow(&view); }
    // The view dies before the rig and its program, so it is detached here; otherwise the program
    // would be left holding a pointer to a destroyed view.
    void TearDown() override { rig.program.AttachMainWindow(nullptr); }

    std::filesystem::path SettingsFile() { return folder / "taryfon.cfg"; }
    // The path is expected in quotes, so that a folder name with spaces still reads as one program
    // path on a command line.
    std::u16string QuotedProgram() {
        return u"\"" + (folder.path() / "taryfon.exe").u16string() + u"\"";
    }
    // The bytes a save of `image` gives.
    std::vector<uint8_t> FileOf(const SettingsBlock& image) {
        // A name other than taryfon.cfg, so that building the expected bytes can't satisfy a test
        // that checks whether the settings file exists.
        const auto file = folder / "expected.cfg";
        SaveSettings(file, image, DiskFiles());
        return *ReadFileBytes(file);
    }
};

TEST_F(OptionsWindowTest, PagesInTreeOrderWithTheirTemplatesAndCaptions) {
    struct Page {
        const char* tree;
        int templateId;
        const char* caption;
    };
    // The position in this array is the page index, so a page that is added or moved has to change
    // here at the same place. Texts are compared as UTF-8 because the table and the captions hold
    // code page 1250 bytes.
    const Page expected[] = {
        {"Ogólne", 104, "Opcje/Ogólne"},
        {"Monitor", 105, "Opcje/Monitor"},
        {"Lista", 106, "Opcje/Lista"},
        {"Opłaty", 107, "Opcje/Opłaty"},
        {"Pakiety", 112, "Opcje/Pakiety internetowe"},
        {"AntyDialer", 113, "Opcje/AntyDialer"},
        {"AutoStart", 114, "Opcje/AutoStart"},
        {"Kolumny", 115, "Opcje/Kolumny"},
        {"Budżet", 116, "Opcje/Budżet"},
    };
    rig.Open();
    EXPECT_EQ(rig.window->currentPage(), 0);
    for (int index = 0; index < kOptionsPageCount; ++index) {
        const OptionsPageEntry& entry = OptionsPageTable()[static_cast<size_t>(index)];
        EXPECT_EQ(Cp1250ToUtf8(entry.treeText), expected[index].tree);
        EXPECT_EQ(entry.templateId, expected[index].templateId);
        EXPECT_EQ(Cp1250ToUtf8(rig.window->SelectPage(index)), expected[index].caption);
        EXPECT_EQ(rig.window->currentPage(), index);
        EXPECT_NE(rig.window->page(index), nullptr);
    }
    // An item that is no page changes nothing.
    EXPECT_EQ(Cp1250ToUtf8(rig.window->SelectPage(9)), "Opcje/Budżet");
    EXPECT_EQ(rig.window->page(9), nullptr);
    // Every opening starts on the first page.
    rig.Open();
    EXPECT_EQ(rig.window->currentPage(), 0);
}

TEST_F(OptionsWindowTest, PageKeysTurnRoundPastEitherEnd) {
    rig.Open();
    // Nine pages have the indexes 0 to 8, so a step of -1 from 0 gives 8 and +1 from 8 gives 0.
    // Page 4 covers the plain steps without a wrap.
    const struct {
        int shown;
        int step;
        int next;
    } cases[] = {{0, 1, 1}, {0, -1, 8}, {8, 1, 0}, {8, -1, 7}, {4, 1, 5}, {4, -1, 3}};
    for (const auto& turn : cases) {
        rig.window->SelectPage(turn.shown);
        EXPECT_EQ(rig.window->PageAfter(turn.step), turn.next) << turn.shown << " " << turn.step;
    }
}

TEST_F(OptionsWindowTest, SaveStoresEveryPageThenAppliesTheImmediateSettingsAndWritesTheFile) {
    // An older, unquoted path is put in first, so the Run value equals the quoted program only
    // once the save has replaced it.
    rig.fakes.registry.runValues["Taryfon"] = u"C:\\old\\taryfon.exe";
    rig.Open();
    rig.Type(0, IDC_GEN_NEGOTIATION, "45");
    rig.Click(0, IDC_GEN_RUN_AT_WINDOWS_START);
    rig.Click(1, IDC_MONP_ON_TOP);
    rig.Type(1, IDC_MONP_INTERVAL, "7");
    // Shown on the first page, the save still takes the second one's fields.
    rig.window->SelectPage(0);

    std::vector<std::string> seen;
    // Runs inside each effect and so records how far the save had come at that moment: whether the
    // Run value was already replaced, whether the file existed and which interval the image held.
    rig.effects.onEffect = [&](const std::string& effect) {
        const auto run = rig.fakes.registry.RunValue("Taryfon");
        seen.push_back(effect + (run == QuotedProgram() ? " after run" : "") +
                       (std::filesystem::exists(SettingsFile()) ? " after file" : "") +
                       " interval " + std::to_string(rig.image().transferIntervalSeconds));
    };
    rig.window->SaveOptions();

    const std::vector<std::string> order = {"not on top", "grid", "columns", "rows"};
    EXPECT_EQ(rig.effects.log, order);
    const std::vector<std::string> state = {"not on top after run interval 7",
                                            "grid after run interval 7",
                                            "columns after run interval 7"};
    // The interval typed on the second page is 7 at the very first effect, so every page is stored
    // before anything is applied. No entry says "after file", so the file is written after these
    // three effects.
    EXPECT_EQ(seen, state);

    SettingsBlock expected;
    // The bytes of an untouched settings block serve as the baseline for every field the test
    // didn't edit.
    const std::vector<uint8_t> defaults = FileOf(expected);
    const auto written = ReadFileBytes(SettingsFile());
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), kSettingsBytes);
    EXPECT_EQ(ReadU32(*written, 0), 45u); // negotiationSeconds
    EXPECT_EQ(ReadU32(*written, 12), 1u); // runAtWindowsStart
    EXPECT_EQ(ReadU32(*written, 40), 0u); // monitorOnTop
    EXPECT_EQ(ReadU32(*written, 60), 7u); // transferIntervalSeconds
    size_t otherDifferences = 0;
    for (size_t offset = 0; offset < kSettingsBytes; ++offset) {
        // Four fields of four bytes were edited, at offsets 0, 12, 40 and 60. Any other byte that
        // differs means a page stored something else than it had loaded.
        const bool changed = offset < 4 || (offset >= 12 && offset < 16) ||
                             (offset >= 40 && offset < 44) || (offset >= 60 && offset < 64);
        if (!changed && (*written)[offset] != defaults[offset])
            ++otherDifferences;
    }
    EXPECT_EQ(otherDifferences, 0u);
    EXPECT_EQ(rig.fakes.registry.RunValue("Taryfon"), QuotedProgram());
}

TEST_F(OptionsWindowTest, RunValueFollowsTheCheckBox) {
    struct Case {
        bool runAtStart;
        std::optional<std::u16string> before;
        bool expectValue;
    };
    const Case cases[] = {
        {true, std::nullopt, true},
        {true, u"C:\\Program Files\\taryfon.exe", true},
        {false, u"\"C:\\old\\taryfon.exe\"", false},
        {false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        rig.fakes.registry.runValues.clear();
        if (c.before)
            rig.fakes.registry.runValues["Taryfon"] = *c.before;
        // Click() toggles the box, so the image starts with the opposite of the wanted state: for
        // runAtStart true it holds 0, and the click turns it on.
        rig.image().runAtWindowsStart = c.runAtStart ? 0 : 1;
        rig.Open();
        rig.Click(0, IDC_GEN_RUN_AT_WINDOWS_START);
        rig.window->SaveOptions();
        if (c.expectValue)
            EXPECT_EQ(rig.fakes.registry.RunValue("Taryfon"), QuotedProgram());
        else
            EXPECT_FALSE(rig.fakes.registry.RunValue("Taryfon").has_value());
        // The count catches an entry left or created under some other name, which looking up
        // "Taryfon" alone would miss.
        EXPECT_EQ(rig.fakes.registry.runValues.size(), c.expectValue ? 1u : 0u);
    }
}

TEST_F(OptionsWindowTest, SaveWhileAConnectionIsTimedIsRefusedAndWritesNothing) {
    rig.fakes.registry.runValues["Taryfon"] = u"\"C:\\old\\taryfon.exe\"";
    rig.Open();
    rig.Type(0, IDC_GEN_NEGOTIATION, "45");
    rig.Click(0, IDC_GEN_RUN_AT_WINDOWS_START);
    rig.Click(1, IDC_MONP_ON_TOP);
    // Copied after the edits, so the comparison below covers the whole image and not just the
    // three edited fields.
    const SettingsBlock before = rig.image();
    rig.program.monitorData.state.connected = 1;

    rig.window->SaveOptions();

    ASSERT_EQ(rig.fakes.messages.shown.size(), 1u);
    const auto& message = rig.fakes.messages.shown[0];
    EXPECT_EQ(message.text, "Zmiany nie zostaną zapamiętane, ponieważ prowadzony jest monitoring");
    EXPECT_EQ(message.caption, "Taryfon - informacja");
    EXPECT_EQ(message.owner, 0u);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_TRUE(rig.image() == before);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(rig.effects.log.empty());
    EXPECT_EQ(rig.fakes.registry.RunValue("Taryfon"), u"\"C:\\old\\taryfon.exe\"");

    // Once the connection has ended, the same pages save.
    rig.program.monitorData.state.connected = 0;
    // Nothing is typed again: the refused save left the 45 in the control, and this one stores it.
    rig.window->SaveOptions();
    EXPECT_EQ(rig.image().negotiationSeconds, 45u);
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(OptionsWindowTest, ClosingWithoutSavingKeepsTheImageAndTheNextOpeningShowsIt) {
    rig.image().negotiationSeconds = 33;
    rig.Open();
    rig.Type(0, IDC_GEN_NEGOTIATION, "45");
    rig.Click(0, IDC_GEN_CLOSE_TO_TRAY);
    const SettingsBlock before = rig.image();
    // Destroying the window stands for closing it without a save.
    rig.window.reset();
    EXPECT_TRUE(rig.image() == before);
    // The copy was taken after the typing, so equality with it alone wouldn't notice an edit that
    // had already reached the image. The fixed 33 does.
    EXPECT_EQ(rig.image().negotiationSeconds, 33u);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    rig.Open();
    // The controls are the same objects that held "45", so reading 33 proves that opening loads
    // the pages from the image again.
    EXPECT_EQ(rig.general().text(IDC_GEN_NEGOTIATION), "33");
    EXPECT_FALSE(rig.general().checked(IDC_GEN_CLOSE_TO_TRAY));
}

} // namespace
} // namespace taryfon
