/*
 * Checks the text form of a tariff in both directions: settings become name=value lines and are
 * read back, and what cannot survive the trip is refused with an exact message. TariffText and
 * ParseTariffText work on strings, SaveTariffFile and ReadTariffFile on files, with file access
 * passed in so that a test can make it fail. Fields that were read reach the settings through
 * ApplyTariff. The refusal cases are edits of the default text and depend on its line order.
 */
#include "reports/tariff_file.h"

#include "support/fakes.h"
#include "support/faulty_files.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::TempDir;

// Every tariff field away from its default, with prices that only their shortest exact
// form reads back.
SettingsBlock UnusualTariff() {
    SettingsBlock s;
    s.flatRateOnly = 1;
    s.flatUnitPrice = 4294967295u;
    s.flatUnitSeconds = 61;
    s.vatPercent = 22;
    s.weeklyChanges = 0;
    s.dailyChanges = 0;
    // The times here are whole minutes, because the file keeps hours and minutes only and a value
    // with seconds is refused.
    s.peakStart = 7 * 3600 + 30 * 60;
    s.peakEnd = 23 * 3600 + 59 * 60;
    s.weekdayPeakUnitPrice = 31;
    s.weekdayPeakUnitSeconds = 181;
    s.weekdayOffPeakUnitPrice = 32;
    s.weekdayOffPeakUnitSeconds = 361;
    s.weekendUnitPrice = 33;
    s.weekendUnitSeconds = 362;
    s.hourlyPackage = 1;
    // Zero is a legal value and must not be taken for a field left out.
    s.hourlyPackageHours = 0;
    // As a double this sum is 0.30000000000000004, so a price rounded to two or even fifteen
    // digits would read back as another value.
    s.hourlyPackagePrice = 0.1 + 0.2;
    s.packageVatPercent = 0;
    s.zonePackage = 1;
    s.zonePackagePrice = 1e22;
    s.zonePackageStart = 22 * 3600;
    s.zonePackageEnd = 23 * 3600 + 1 * 60;
    s.gprs = 1;
    s.gprsBlockKB = 0;
    s.gprsPriceSent = 0.0;
    s.gprsPriceReceived = 1.0 / 3.0;
    s.includeNegotiationTime = 1;
    return s;
}

TEST(TariffFile, ASavedTariffReadsBackFieldForFieldAndLeavesTheRestOfTheSettings) {
    TempDir dir;
    const SettingsBlock tariff = UnusualTariff();
    std::string error;
    // Returns 0 when saved and -1 when not, with the reason in error. The dash in the name takes
    // the test beyond ASCII.
    ASSERT_EQ(SaveTariffFile(dir / "nocny.taryfa", "Nocny – Plus", tariff, error, DiskFiles()), 0)
        << error;
    const std::optional<TariffFile> read = ReadTariffFile(dir / "nocny.taryfa", error, DiskFiles());
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->name, "Nocny – Plus");

    // Put into settings that differ everywhere else, only the tariff's fields change.
    SettingsBlock settings;
    // This field and monthStartDay are not part of a tariff, so ApplyTariff has to leave them
    // alone.
    settings.negotiationSeconds = 45;
    settings.monthStartDay = 12;
    SettingsBlock expected = tariff;
    expected.negotiationSeconds = 45;
    expected.monthStartDay = 12;
    // The tariff's fields differ from the defaults, so one that ApplyTariff missed would keep its
    // default and break the comparison.
    ApplyTariff(read->fields, settings);
    EXPECT_EQ(settings, expected);
    // No temporary file may stay beside the target after a successful save.
    EXPECT_FALSE(FileExists(dir / "nocny.taryfa.tmp"));
}

TEST(TariffFile, TheDefaultTariffSavesAsTheSettingsKeepIt) {
    std::string error;
    // The expected lines carry a break on both sides so that only whole lines match, not gprs=0 at
    // the start of a longer value.
    const std::optional<std::string> text = TariffText("Domyślna", SettingsBlock{}, error);
    ASSERT_TRUE(text) << error;
    for (const char* line :
         {"\nnazwa=Domyślna\n", "\nflatUnitPrice=29\n", "\npeakStart=08:00\n", "\npeakEnd=18:00\n",
          "\nhourlyPackagePrice=13.08\n", "\ngprsPriceSent=0.49\n", "\nzonePackageEnd=06:00\n",
          "\nweeklyChanges=1\n", "\ngprs=0\n"})
        EXPECT_NE(text->find(line), std::string::npos) << line;
}

TEST(TariffFile, AFlagOtherThanOneSavesAsOffBecauseItPricesAsOff) {
    SettingsBlock settings;
    // Saving writes 2 as 0, whereas reading refuses gprs=2; without the change the saved file
    // could not be read.
    settings.gprs = 2;
    std::string error;
    const std::optional<std::string> text = TariffText("x", settings, error);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\ngprs=0\n"), std::string::npos);
}

// 28830 is 08:00:30 and would lose its seconds; 86400 is 24:00, one minute past the last time
// allowed.
TEST(TariffFile, ValuesWithoutAFormThatReadsBackAreNotSaved) {
    TempDir dir;
    struct Case {
        const char* what;
        void (*spoil)(SettingsBlock&);
        const char* error;
    } cases[] = {
        {"seconds in a time", [](SettingsBlock& s) { s.peakStart = 28830; },
         "pole peakStart nie ma postaci godzina GG:MM od 00:00 do 23:59"},
        {"a time past midnight", [](SettingsBlock& s) { s.zonePackageEnd = 86400; },
         "pole zonePackageEnd nie ma postaci godzina GG:MM od 00:00 do 23:59"},
        {"a negative time", [](SettingsBlock& s) { s.zonePackageStart = -60; },
         "pole zonePackageStart nie ma postaci godzina GG:MM od 00:00 do 23:59"},
        {"a price that is not a number",
         [](SettingsBlock& s) { s.gprsPriceReceived = StoredDouble::FromBits(0x7FF8000000000000); },
         "pole gprsPriceReceived nie ma postaci kwota w złotych z kropką, np. 13.08"},
        {"a negative price", [](SettingsBlock& s) { s.hourlyPackagePrice = -1.5; },
         "pole hourlyPackagePrice nie ma postaci kwota w złotych z kropką, np. 13.08"},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, so that only the spoiled field can cause the refusal.
        SettingsBlock settings;
        c.spoil(settings);
        std::string error;
        EXPECT_EQ(SaveTariffFile(dir / "t.taryfa", "t", settings, error, DiskFiles()), -1)
            << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_FALSE(FileExists(dir / "t.taryfa")) << c.what;
    }
    std::string error;
    // A break in the name would split its line in the file, and an empty name is refused on
    // reading too.
    EXPECT_FALSE(TariffText("dwa\nwiersze", SettingsBlock{}, error));
    EXPECT_FALSE(TariffText("", SettingsBlock{}, error));
}

TEST(TariffFile, AFailedSaveKeepsTheOldFile) {
    TempDir dir;
    const std::filesystem::path path = dir / "t.taryfa";
    std::string error;
    ASSERT_EQ(SaveTariffFile(path, "stara", SettingsBlock{}, error, DiskFiles()), 0);
    const std::optional<std::vector<uint8_t>> before = ReadFileBytes(path);
    testing::FaultyFiles counting;
    // A successful save counts the file operations needed. It overwrites an existing file, as the
    // failing saves below try to, and writes the same content, so the bytes in before stay valid.
    ASSERT_EQ(SaveTariffFile(path, "stara", SettingsBlock{}, error, counting), 0);
    for (size_t operation = 0; operation < counting.operations(); ++operation) {
        // Each round fails one operation, from the first to the last. Name and tariff are new, so
        // anything that reached the old file would show.
        testing::FaultyFiles files(testing::FaultyFiles::Fault::Fail, operation);
        EXPECT_EQ(SaveTariffFile(path, "nowa", UnusualTariff(), error, files), -1) << operation;
        EXPECT_EQ(error, "nie można zapisać " + path.string()) << operation;
        EXPECT_EQ(ReadFileBytes(path), before) << operation;
    }
}

// The default tariff's text with one line replaced or added.
std::string DefaultText() {
    std::string error;
    // Relies on the default tariff having a text form, which a test above asserts.
    return *TariffText("Domyślna", SettingsBlock{}, error);
}

// Changes only the first match, on a copy. If from is absent, the check fails and replace then
// throws std::out_of_range, so a renamed field cannot leave a case unedited unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(TariffFile, ReadingAcceptsCommentsBlankLinesSpacesAndWindowsLineEnds) {
    // The byte order mark must be skipped before the first line can be recognised as a comment.
    std::string text = "\xEF\xBB\xBF# od operatora\n\n" + DefaultText();
    // These two lines end in CR LF while the others keep LF, so both line ends may occur in one
    // file.
    text = Replaced(text, "vatPercent=7\n", "  vatPercent = 22  \r\n   # uwaga\r\n");
    std::string error;
    const std::optional<TariffFile> read = ParseTariffText(text, "a.taryfa", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->fields.vatPercent, 22u);
    EXPECT_EQ(read->name, "Domyślna");
}

TEST(TariffFile, EveryRefusalNamesTheFileTheLineAndTheReason) {
    // The default text: line 1 the comment, 2 the name, then the fields from line 3
    // (flatRateOnly) to line 29 (includeNegotiationTime).
    struct Case {
        std::string text;
        // Compared whole, with the bad value quoted as written. The lone byte B6 is refused
        // because in UTF-8 it can only continue a character.
        std::string error;
    } cases[] = {
        {Replaced(DefaultText(), "vatPercent=7", "vatProcent=7"),
         "a.taryfa, wiersz 6: nieznane pole vatProcent"},
        {Replaced(DefaultText(), "vatPercent=7", "vatPercent"),
         "a.taryfa, wiersz 6: brak znaku = (wiersz ma postać nazwa=wartość)"},
        {Replaced(DefaultText(), "gprs=0", "gprs=2"),
         "a.taryfa, wiersz 25: zła wartość pola gprs: \"2\" (0 lub 1)"},
        {Replaced(DefaultText(), "flatUnitPrice=29", "flatUnitPrice=4294967296"),
         "a.taryfa, wiersz 4: zła wartość pola flatUnitPrice: \"4294967296\" (liczba całkowita "
         "od 0 do 4294967295)"},
        {Replaced(DefaultText(), "flatUnitPrice=29", "flatUnitPrice=-1"),
         "a.taryfa, wiersz 4: zła wartość pola flatUnitPrice: \"-1\" (liczba całkowita od 0 do "
         "4294967295)"},
        {Replaced(DefaultText(), "flatUnitPrice=29", "flatUnitPrice="),
         "a.taryfa, wiersz 4: zła wartość pola flatUnitPrice: \"\" (liczba całkowita od 0 do "
         "4294967295)"},
        {Replaced(DefaultText(), "peakEnd=18:00", "peakEnd=24:00"),
         "a.taryfa, wiersz 10: zła wartość pola peakEnd: \"24:00\" (godzina GG:MM od 00:00 do "
         "23:59)"},
        {Replaced(DefaultText(), "peakEnd=18:00", "peakEnd=8:00"),
         "a.taryfa, wiersz 10: zła wartość pola peakEnd: \"8:00\" (godzina GG:MM od 00:00 do "
         "23:59)"},
        {Replaced(DefaultText(), "hourlyPackagePrice=13.08", "hourlyPackagePrice=13,08"),
         "a.taryfa, wiersz 19: zła wartość pola hourlyPackagePrice: \"13,08\" (kwota w złotych z "
         "kropką, np. 13.08)"},
        {Replaced(DefaultText(), "gprsPriceSent=0.49", "gprsPriceSent=-0.49"),
         "a.taryfa, wiersz 27: zła wartość pola gprsPriceSent: \"-0.49\" (kwota w złotych z "
         "kropką, np. 13.08)"},
        {Replaced(DefaultText(), "gprsPriceSent=0.49", "gprsPriceSent=inf"),
         "a.taryfa, wiersz 27: zła wartość pola gprsPriceSent: \"inf\" (kwota w złotych z "
         "kropką, np. 13.08)"},
        {Replaced(DefaultText(), "gprsPriceSent=0.49", "gprsPriceSent=1e999"),
         "a.taryfa, wiersz 27: zła wartość pola gprsPriceSent: \"1e999\" (kwota w złotych z "
         "kropką, np. 13.08)"},
        {Replaced(DefaultText(), "gprsPriceSent=0.49", "gprsPriceSent=0.49 zł"),
         "a.taryfa, wiersz 27: zła wartość pola gprsPriceSent: \"0.49 zł\" (kwota w złotych z "
         "kropką, np. 13.08)"},
        {Replaced(DefaultText(), "gprs=0\n", "gprs=0\nvatPercent=7\n"),
         "a.taryfa, wiersz 26: pole vatPercent powtórzone (pierwsze w wierszu 6)"},
        {Replaced(DefaultText(), "nazwa=Domyślna", "nazwa=  "),
         "a.taryfa, wiersz 2: pusta nazwa taryfy"},
        {Replaced(DefaultText(), "nazwa=Domyślna", "nazwa=Domy\xB6lna"),
         "a.taryfa, wiersz 2: tekst nie jest w UTF-8"},
        {Replaced(DefaultText(), "weekendUnitSeconds=360\n", ""),
         "a.taryfa, wiersz 28: brak pola weekendUnitSeconds"},
        {Replaced(DefaultText(), "nazwa=Domyślna\n", ""), "a.taryfa, wiersz 28: brak pola nazwa"},
        {"", "a.taryfa, wiersz 1: brak pola flatRateOnly"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTariffText(c.text, "a.taryfa", error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(TariffFile, AFileThatCannotBeReadIsRefusedByName) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReadTariffFile(dir / "brak.taryfa", error, DiskFiles()));
    // Reading names just the file, whereas a failed save gives the path.
    EXPECT_EQ(error, "brak.taryfa: nie można odczytać pliku");
}

} // namespace
} // namespace taryfon
