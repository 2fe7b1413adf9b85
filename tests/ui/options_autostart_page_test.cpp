// The AutoStart page by control id: its working copy of the six entries, the titles on the
// radio buttons, the one-of-three flags and the program file chosen in the open dialog.

#include "ui/options/options_autostart_page.h"

#include "core/cp1250.h"
#include "options_page_world.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::OptionsPageWorld;

// The order ties the buttons to the data: kRadios[i] belongs to autoStartEntries[i]. The page's
// currentEntry() counts from 1, so index 2 is entry 3.
constexpr int kRadios[] = {IDC_AUTO_ENTRY_1, IDC_AUTO_ENTRY_2, IDC_AUTO_ENTRY_3,
                           IDC_AUTO_ENTRY_4, IDC_AUTO_ENTRY_5, IDC_AUTO_ENTRY_6};

// The flags are stored as given, with no check that exactly one is set; keeping to one of three is
// left to the caller. The path is converted because literals here are UTF-8 and the page's texts
// are CP1250.
AutoStartEntry Entry(const char* title, const char* path, uint32_t dontRun, uint32_t atStart,
                     uint32_t afterConnect) {
    AutoStartEntry entry;
    SetFieldText(entry.title, title);
    SetFieldText(entry.path, Utf8ToCp1250(path));
    entry.dontRun = dontRun;
    entry.runAtProgramStart = atStart;
    entry.runAfterConnect = afterConnect;
    return entry;
}

class AutoStartPageTest : public ::testing::Test {
protected:
    OptionsPageWorld world;
    // Refers into world and so must be declared after it.
    testing::MemoryControls& controls = world.controls;

    // The radio buttons are buttons: their captions raise no change notification. Their
    // template captions are "AutoStart 1" .. "AutoStart 6".
    void SetUp() override {
        // Must come before Open: the page keeps a template caption where an entry has no title, so
        // the caption has to be there already.
        for (int i = 0; i < 6; ++i) {
            controls.declareStatic(kRadios[i]);
            controls.setText(kRadios[i], "AutoStart " + std::to_string(i + 1));
        }
    }
    // The page takes its working copy from world.image at this point. Tests that need other
    // entries change the image first.
    void Open() { world.Open(&MakeAutoStartPage); }
    // The cast is valid only after Open, which puts a page made by MakeAutoStartPage into world.
    AutoStartPage& page() { return static_cast<AutoStartPage&>(*world.page); }
    // Each caption is preceded by a bar, so an empty one still shows, as two bars in a row. The
    // texts stay in CP1250.
    std::string Captions() {
        std::string all;
        for (int id : kRadios)
            all += "|" + controls.text(id);
        return all;
    }
    // One digit per box, in the order don't run, run at start, run after connect: "010" is an
    // entry run at program start.
    std::string Flags() {
        std::string shown;
        for (int id : {IDC_AUTO_DONT_RUN, IDC_AUTO_RUN_AT_START, IDC_AUTO_RUN_AFTER_CONNECT})
            shown += controls.checked(id) ? '1' : '0';
        return shown;
    }
};

// The default title "AutoStart" replaces the numbered template captions, so all six buttons read
// alike.
TEST_F(AutoStartPageTest, TheDefaultImageShowsSixEntriesTitledAutoStart) {
    Open();
    EXPECT_EQ(Captions(), "|AutoStart|AutoStart|AutoStart|AutoStart|AutoStart|AutoStart");
    EXPECT_TRUE(controls.checked(IDC_AUTO_ENTRY_1));
    EXPECT_FALSE(controls.checked(IDC_AUTO_ENTRY_2));
    EXPECT_EQ(controls.text(IDC_AUTO_PATH), "");
    EXPECT_EQ(controls.text(IDC_AUTO_TITLE), "AutoStart");
    EXPECT_EQ(Flags(), "100");
    EXPECT_EQ(controls.textLimit(IDC_AUTO_TITLE), 12);
    EXPECT_EQ(controls.textLimit(IDC_AUTO_PATH), 1023);
    EXPECT_EQ(page().currentEntry(), 1);
}

// Index 3 is the fourth button. Its title is empty, so "AutoStart 4" survives while its neighbours
// take their stored titles.
TEST_F(AutoStartPageTest, AnEmptyTitleKeepsTheTemplatesCaption) {
    world.image.autoStartEntries[1] = Entry("Poczta", "C:\\Poczta\\mail.exe", 0, 1, 0);
    world.image.autoStartEntries[3] = Entry("", "", 1, 0, 0);
    Open();
    EXPECT_EQ(Captions(), "|AutoStart|Poczta|AutoStart|AutoStart 4|AutoStart|AutoStart");
}

TEST_F(AutoStartPageTest, EachEntryShowsItsOwnPathTitleAndFlags) {
    world.image.autoStartEntries[2] = Entry("Gadu", "C:\\Program Files\\Gadu\\gg.exe", 0, 0, 1);
    world.image.autoStartEntries[5] = Entry("Żółw", "D:\\żółw.exe", 0, 1, 0);
    Open();
    world.Click(IDC_AUTO_ENTRY_3);
    EXPECT_EQ(page().currentEntry(), 3);
    EXPECT_EQ(controls.text(IDC_AUTO_PATH), "C:\\Program Files\\Gadu\\gg.exe");
    EXPECT_EQ(controls.text(IDC_AUTO_TITLE), "Gadu");
    EXPECT_EQ(Flags(), "001");
    EXPECT_TRUE(controls.checked(IDC_AUTO_ENTRY_3));
    EXPECT_FALSE(controls.checked(IDC_AUTO_ENTRY_1));
    world.Click(IDC_AUTO_ENTRY_6);
    EXPECT_EQ(Cp1250ToUtf8(controls.text(IDC_AUTO_PATH)), "D:\\żółw.exe");
    EXPECT_EQ(Flags(), "010");
}

// The three boxes act like radio buttons. The list of cases repeats one box to cover a click on a
// box that is already checked, which must not leave the entry with no flag.
TEST_F(AutoStartPageTest, AFlagBoxClearsTheOtherTwoAndTheChoiceStaysWithItsEntry) {
    Open();
    struct Case {
        int clicked;
        const char* flags;
    };
    for (const Case c : {Case{IDC_AUTO_RUN_AFTER_CONNECT, "001"},
                         Case{IDC_AUTO_RUN_AT_START, "010"}, Case{IDC_AUTO_RUN_AT_START, "010"},
                         Case{IDC_AUTO_DONT_RUN, "100"}, Case{IDC_AUTO_RUN_AFTER_CONNECT, "001"}}) {
        SCOPED_TRACE(c.clicked);
        world.Toggle(c.clicked); // clicking a checked box leaves it checked
        EXPECT_EQ(Flags(), c.flags);
        const AutoStartEntry& stored = page().autoStartCopy()[0];
        // Builds the same three digits from the stored numbers, so the copy is compared with what
        // the boxes show after each click.
        EXPECT_EQ(std::string() + char('0' + stored.dontRun) +
                      char('0' + stored.runAtProgramStart) + char('0' + stored.runAfterConnect),
                  c.flags);
    }
    world.Click(IDC_AUTO_ENTRY_2);
    // Entry 2 still has its default flag, and returning to entry 1 brings back the last choice
    // made there.
    EXPECT_EQ(Flags(), "100");
    world.Click(IDC_AUTO_ENTRY_1);
    EXPECT_EQ(Flags(), "001");
    EXPECT_EQ(world.image.autoStartEntries[0].runAfterConnect, 0u) << "only the copy changed";
}

TEST_F(AutoStartPageTest, ATypedTitleRenamesItsRadioButtonAtOnce) {
    Open();
    world.Click(IDC_AUTO_ENTRY_3);
    // Converted first because the limit counts bytes: in CP1250 "Przeglądarka" is 12, while in
    // UTF-8 the "ą" alone takes two and the last letter would be cut off.
    world.Type(IDC_AUTO_TITLE, Utf8ToCp1250("Przeglądarka internetowa"));
    EXPECT_EQ(Cp1250ToUtf8(controls.text(IDC_AUTO_TITLE)), "Przeglądarka") << "12 characters";
    EXPECT_EQ(Cp1250ToUtf8(controls.text(IDC_AUTO_ENTRY_3)), "Przeglądarka");
    EXPECT_EQ(Cp1250ToUtf8(std::string(FieldText(page().autoStartCopy()[2].title))),
              "Przeglądarka");
    EXPECT_EQ(FieldText(world.image.autoStartEntries[2].title), "AutoStart");

    // Emptying the title while the page is open blanks the button at once. The template caption
    // comes back for an empty title only when a page is opened.
    world.Type(IDC_AUTO_TITLE, "");
    EXPECT_EQ(controls.text(IDC_AUTO_ENTRY_3), "") << "no caption until the next opening";

    // "Anuluj": the window goes, and the next opening shows the image's title.
    OptionsPageWorld reopened;
    // Just the image is carried over. The typed title lived in the working copy of the first page
    // and goes with it.
    reopened.image = world.image;
    reopened.Open(&MakeAutoStartPage);
    EXPECT_EQ(reopened.controls.text(IDC_AUTO_ENTRY_3), "AutoStart");
}

TEST_F(AutoStartPageTest, ATitleSetLongerThanTheLimitIsKeptTo12Characters) {
    Open();
    // Setting the text directly gets past the limit of the edit field, so the page must cut it
    // itself: "Komunikator" has 11 letters, and the space is the twelfth character.
    controls.setText(IDC_AUTO_TITLE, "Komunikator sieciowy"); // pasted past the limit
    EXPECT_EQ(FieldText(page().autoStartCopy()[0].title), "Komunikator ");
    EXPECT_EQ(controls.text(IDC_AUTO_ENTRY_1), "Komunikator ");
}

// Entry 5 is visited in between to show that the typed path does not follow the selection, and
// that entry 4 gives it back.
TEST_F(AutoStartPageTest, ATypedPathGoesIntoTheCurrentEntry) {
    Open();
    world.Click(IDC_AUTO_ENTRY_4);
    world.Type(IDC_AUTO_PATH, "C:\\Windows\\notepad.exe");
    world.Click(IDC_AUTO_ENTRY_5);
    EXPECT_EQ(controls.text(IDC_AUTO_PATH), "");
    world.Click(IDC_AUTO_ENTRY_4);
    EXPECT_EQ(controls.text(IDC_AUTO_PATH), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(FieldText(page().autoStartCopy()[3].path), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(FieldText(page().autoStartCopy()[4].path), "");
}

TEST_F(AutoStartPageTest, TheChosenFileBecomesThePath) {
    world.image.autoStartEntries[1] = Entry("Poczta", "C:\\Stara\\mail.exe", 0, 1, 0);
    Open();
    world.Click(IDC_AUTO_ENTRY_2);
    world.fileDialogs.answer = std::filesystem::path(u"C:\\Program Files\\Poczta Łódź\\mail.exe");
    world.Click(IDC_AUTO_CHOOSE);
    EXPECT_EQ(world.fileDialogs.title, "-= Wybierz plik =-");
    EXPECT_EQ(world.fileDialogs.filter, "exe Files|*.exe|All Files|*.*");
    // The dialog starts from the path the entry already had.
    EXPECT_EQ(world.fileDialogs.initial, std::filesystem::path(u"C:\\Stara\\mail.exe"));
    EXPECT_EQ(Cp1250ToUtf8(controls.text(IDC_AUTO_PATH)),
              "C:\\Program Files\\Poczta Łódź\\mail.exe");
    EXPECT_EQ(Cp1250ToUtf8(std::string(FieldText(page().autoStartCopy()[1].path))),
              "C:\\Program Files\\Poczta Łódź\\mail.exe");
    EXPECT_TRUE(world.messages.shown.empty());

    world.fileDialogs.answer.reset(); // cancelled
    world.Click(IDC_AUTO_CHOOSE);
    EXPECT_EQ(Cp1250ToUtf8(controls.text(IDC_AUTO_PATH)),
              "C:\\Program Files\\Poczta Łódź\\mail.exe");
}

// A path with letters that CP1250 lacks is stored under a substitute name if the dialog service
// can supply one. If it cannot, the user is told and the entry keeps its previous path.
TEST_F(AutoStartPageTest, ANameOutsideCp1250IsKeptByItsShortNameOrRefused) {
    world.image.autoStartEntries[0] = Entry("Stary", "C:\\stary.exe", 0, 1, 0);
    Open();
    const std::filesystem::path greek(u"C:\\Programy\\Ελληνικά\\gra.exe");
    world.fileDialogs.answer = greek;
    // Maps the chosen file to the name that can be stored for it.
    world.fileDialogs.settingsNames[greek] = "C:\\Programy\\3F2A~1\\gra.exe";
    world.Click(IDC_AUTO_CHOOSE);
    EXPECT_EQ(FieldText(page().autoStartCopy()[0].path), "C:\\Programy\\3F2A~1\\gra.exe");
    EXPECT_TRUE(world.messages.shown.empty());

    world.fileDialogs.settingsNames.clear(); // no short name either
    world.Click(IDC_AUTO_CHOOSE);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.messages.shown[0].caption, "Taryfon - informacja");
    EXPECT_EQ(world.messages.shown[0].owner, OptionsPageWorld::kPageWindow);
    EXPECT_NE(world.messages.shown[0].text.find("Nie można zapamiętać"), std::string::npos);
    // Still the path from the first choice: a refusal changes neither the working copy nor the
    // field.
    EXPECT_EQ(FieldText(page().autoStartCopy()[0].path), "C:\\Programy\\3F2A~1\\gra.exe");
    EXPECT_EQ(controls.text(IDC_AUTO_PATH), "C:\\Programy\\3F2A~1\\gra.exe");
}

TEST_F(AutoStartPageTest, ANameTooLongForTheEntryIsRefused) {
    Open();
    // The order matters. The name of 1023 characters is stored first; the one of 1024 is then
    // refused and leaves it in place, which is why the size checked at the end is 1023 in both
    // rounds.
    for (const size_t length : {1023u, 1024u}) {
        SCOPED_TRACE(length);
        world.messages.shown.clear();
        // The drive prefix has 3 characters and the extension 4, so length - 7 letters fill the
        // rest: 1016 of them for 1023.
        const std::string name = "C:\\" + std::string(length - 7, 'a') + ".exe";
        world.fileDialogs.answer = std::filesystem::path(name);
        world.Click(IDC_AUTO_CHOOSE);
        const bool fits = length == 1023;
        EXPECT_EQ(world.messages.shown.size(), fits ? 0u : 1u);
        EXPECT_EQ(FieldText(page().autoStartCopy()[0].path).size(), 1023u);
    }
}

TEST_F(AutoStartPageTest, StoreCopiesTheWholeWorkingCopyAndNothingElse) {
    world.image.autoStartEntries[4] = Entry("Radio", "C:\\radio.exe", 0, 0, 1);
    Open();
    world.Click(IDC_AUTO_ENTRY_2);
    world.Type(IDC_AUTO_TITLE, "Poczta");
    world.Type(IDC_AUTO_PATH, "C:\\poczta.exe");
    world.Toggle(IDC_AUTO_RUN_AT_START);
    world.Click(IDC_AUTO_ENTRY_5);
    world.Toggle(IDC_AUTO_DONT_RUN);
    EXPECT_EQ(world.image.autoStartEntries[1], AutoStartEntry()) << "the image waits for the save";

    // The target starts with a setting this page does not handle. Comparing whole blocks
    // afterwards shows that it survived and that nothing beyond the entries was written.
    SettingsBlock target;
    target.twoConnectionAlert = 1;
    page().Store(target);
    SettingsBlock expected;
    expected.twoConnectionAlert = 1;
    expected.autoStartEntries[1] = Entry("Poczta", "C:\\poczta.exe", 0, 1, 0);
    // Entry 5 keeps its title and path while its flag moves from run after connect to don't run.
    expected.autoStartEntries[4] = Entry("Radio", "C:\\radio.exe", 1, 0, 0);
    EXPECT_EQ(target, expected);
}

// Filling the fields on opening could look like typing by the user. Image and working copy must
// both still equal the state taken before Open.
TEST_F(AutoStartPageTest, LoadingChangesNothingAndAsksNothing) {
    world.image.autoStartEntries[0] = Entry("Gadu", "C:\\gg.exe", 0, 0, 1);
    const SettingsBlock before = world.image;
    Open();
    EXPECT_EQ(world.image, before);
    EXPECT_EQ(page().autoStartCopy(), before.autoStartEntries);
    EXPECT_TRUE(world.messages.shown.empty());
}

} // namespace
} // namespace taryfon
