/*
 * Drives the options window's budget page by control id and compares what it shows, what it
 * reports and what it leaves in "taryfon.ini". The fixture writes an ini text into a temporary
 * folder, loads the budget from it and opens the window over that budget. A test then types into
 * fields, reports the loss of focus and calls SaveOptions. The file is compared as whole text, so
 * line order, foreign lines and line ends count.
 */
#include "core/cp1250.h"
#include "core/file_io.h"
#include "options_rig.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::OptionsRig;
using testing::TempDir;

constexpr int kBudgetPage = 8;

// Gives "(none)" for a file that cannot be read, so a missing file does not compare equal to an
// empty one.
std::string FileText(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

class BudgetPageTest : public ::testing::Test {
protected:
    // Declared before the rig, which takes its path; members are destroyed in reverse order, so
    // the folder outlives the rig.
    TempDir folder;
    OptionsRig rig{folder.path()};
    testing::MemoryControls& page = rig.pages[kBudgetPage];

    // An empty text writes no file at all, so Load meets a missing one. Load runs before rig.Open,
    // because the page shows what the program's budget holds when it opens.
    void Open(const std::string& ini) {
        if (!ini.empty()) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(ini.data());
            ASSERT_EQ(WriteFileDirect(folder / "taryfon.ini", {bytes, ini.size()}), 0);
        }
        rig.program.budget.Load(folder / "taryfon.ini", DiskFiles());
        rig.Open();
    }
    void TypeAndLeave(int id, const std::string& text) {
        rig.Type(kBudgetPage, id, text);
        rig.window->page(kBudgetPage)->OnFocusLost(id);
    }
};

TEST_F(BudgetPageTest, ShowsTheFileAndWritesItBackWithItsOtherLines) {
    Open("; moje\r\nbudzet_zl=50.00\r\nbudzet_czas=30:00\r\nkolor=zielony\r\n");
    EXPECT_EQ(page.text(IDC_BUD_MONEY), "50.00");
    EXPECT_EQ(page.text(IDC_BUD_TIME), "30:00");
    EXPECT_EQ(page.text(IDC_BUD_DATA), "");
    EXPECT_EQ(page.text(IDC_BUD_THRESHOLDS), "80,90,100");
    EXPECT_FALSE(page.checked(IDC_BUD_HANG_UP));
    const SettingsImage imageBefore = SerializeSettings(rig.image());

    TypeAndLeave(IDC_BUD_MONEY, "60,5");
    // This field never reports a loss of focus; the save still takes its empty text, which clears
    // the 30:00 limit.
    rig.Type(kBudgetPage, IDC_BUD_TIME, "");
    TypeAndLeave(IDC_BUD_DATA, "500");
    TypeAndLeave(IDC_BUD_THRESHOLDS, "90,75");
    rig.Click(kBudgetPage, IDC_BUD_HANG_UP);
    EXPECT_TRUE(rig.fakes.messages.shown.empty());
    rig.window->SaveOptions();
    // Known keys change in their own lines, new ones follow at the end. "60,5" becomes 60.50, that
    // is 6050 grosze, and "90,75" is sorted to 75,90.
    EXPECT_EQ(FileText(folder / "taryfon.ini"),
              "; moje\r\nbudzet_zl=60.50\r\nbudzet_czas=\r\nkolor=zielony\r\nbudzet_mb=500\r\n"
              "progi=75,90\r\nrozlacz_po_budzecie=1\r\n");
    const BudgetSettings& budget = rig.program.budget.budget();
    EXPECT_EQ(budget.moneyGrosze, 6050u);
    EXPECT_EQ(budget.timeSeconds, std::nullopt);
    EXPECT_TRUE(budget.hangUp);
    // The settings image takes none of it: "taryfon.cfg" holds the image as it was.
    const auto settingsFile = ReadFileBytes(folder / "taryfon.cfg");
    ASSERT_TRUE(settingsFile);
    EXPECT_TRUE(std::equal(settingsFile->begin(), settingsFile->end(), imageBefore.begin(),
                           imageBefore.end()));
}

TEST_F(BudgetPageTest, ATextThatIsNoValueIsToldAndTheFieldGetsItsValueBack) {
    Open("budzet_zl=50.00\r\n");
    const std::pair<int, const char*> wrong[] = {
        {IDC_BUD_MONEY, "5.5.5"},  {IDC_BUD_MONEY, "0"},
        {IDC_BUD_TIME, "30"},      {IDC_BUD_TIME, "1:75"},
        {IDC_BUD_DATA, "0"},       {IDC_BUD_THRESHOLDS, ""},
        {IDC_BUD_THRESHOLDS, "0"}, {IDC_BUD_THRESHOLDS, "1,2,3,4"},
    };
    for (const auto& [id, text] : wrong) {
        // Taken for each row, since the value to restore differs: "50.00" for money, but an empty
        // text for time and data.
        const std::string before = page.text(id);
        rig.fakes.messages.shown.clear();
        TypeAndLeave(id, text);
        ASSERT_EQ(rig.fakes.messages.shown.size(), 1u) << text;
        EXPECT_EQ(rig.fakes.messages.shown[0].caption, "Taryfon - informacja");
        EXPECT_EQ(page.text(id), before) << text;
    }
    // Unchanged settings write nothing.
    rig.window->SaveOptions();
    EXPECT_EQ(FileText(folder / "taryfon.ini"), "budzet_zl=50.00\r\n");
}

TEST_F(BudgetPageTest, NoFileIsNoBudgetAndOnlyAChangeWritesOne) {
    Open("");
    EXPECT_EQ(page.text(IDC_BUD_MONEY), "");
    rig.window->SaveOptions();
    EXPECT_FALSE(FileExists(folder / "taryfon.ini"));
    TypeAndLeave(IDC_BUD_MONEY, "20");
    rig.window->SaveOptions();
    EXPECT_NE(FileText(folder / "taryfon.ini").find("budzet_zl=20.00\r\n"), std::string::npos);
}

} // namespace
} // namespace taryfon
