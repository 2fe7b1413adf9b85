/*
 * Runs the command line program in process through RunCli and checks its status, its two output
 * streams and the files it leaves. Each test gets its own data folder with a copy of the fixture's
 * data file, plus a second, empty folder that plays the Windows directory for backups. Tests write
 * settings, logs or data files there first, call Run, then compare exact texts or read the files
 * back. Two small parsers undo the CSV and XML escaping, so that names can be compared with what
 * was stored.
 */
#include "cli/cli.h"
#include "cli/texts.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "reports/ledger.h"
#include "support/fakes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::Utf8;

// The fixture folder is only read from: its data file is copied before use and its log is imported
// from where it lies.
const fs::path kFixture = fs::path(TARYFON_TEST_DATA) / "report";

// Sorted because a directory is listed in no fixed order. Subdirectories would be listed too, so a
// stray one also breaks a comparison.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

class Cli : public ::testing::Test {
protected:
    TempDir dir;
    // Plays no part unless a test names it, by --windows-dir or as the systemWindows argument of
    // Run.
    TempDir windows;
    std::ostringstream out, err;

    // No settings file is copied, so a test that writes none runs on the program's default
    // settings.
    void SetUp() override { fs::copy_file(kFixture / "taryfon.dat", dir / "taryfon.dat"); }

    // The streams are emptied before each call, so the output of an earlier call has to be copied
    // if it is needed later. By default neither a Windows directory nor a system date is known.
    int Run(std::vector<std::string> arguments, const std::string& systemWindows = {},
            PackedDate systemToday = 0) {
        out.str({});
        err.str({});
        return RunCli(arguments, systemWindows, out, err, systemToday);
    }
    // The command stands first and the options follow, so tests can append further options at the
    // end.
    std::vector<std::string> Period(const char* command) {
        return {command, "--dir", Utf8(dir.path()), "--from", "01.03.2004", "--to", "31.03.2004"};
    }
    // The bytes are written as they are, so the CR LF line ends in the logs stay intact.
    void WriteLog(const char* name, const std::string& text) {
        WriteFileDirect(dir / name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }
    // One line on the error stream.
    void ExpectOneErrorLine() {
        // Exactly one line feed, and that at the end, means one complete line and no usage text
        // after it.
        const std::string text = err.str();
        EXPECT_TRUE(text.starts_with("taryfon-cli: ")) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_TRUE(text.ends_with("\n")) << text;
    }
};

// User 1's name, as the options window stores it, in a settings file of the folder.
void NameUserOne(const fs::path& dir, const std::string& cp1250Name) {
    // The whole settings file is written anew from default values, so settings saved earlier by
    // the same test are lost. The name must already be in code page 1250.
    SettingsBlock settings;
    SetFieldText(settings.user(1).name, cp1250Name);
    ASSERT_EQ(SaveSettings(dir / kSettingsFileName, settings, DiskFiles()), 0);
}

// A name a spreadsheet would run as a formula reaches the CSV as text behind an apostrophe;
// the numbers and any other text stay as they are, and the JSON keeps the name unchanged.
TEST_F(Cli, CsvTextsThatASpreadsheetWouldRunAsFormulasBeginWithAnApostrophe) {
    // Only the first character decides: =, +, -, @, tab and CR get the apostrophe, while an equals
    // sign further on or a minus after a space does not. Quoting is a separate step, applied to
    // the fields with a quote, comma or CR; the tab alone needs none.
    const struct {
        std::string name;
        std::string field; // as the CSV line holds it
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+cmd|calc", "'+1+cmd|calc"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"Jan=2", "Jan=2"},
        {" -1", " -1"},
    };
    for (const auto& c : cases) {
        NameUserOne(dir.path(), c.name);
        std::vector<std::string> arguments = Period("export");
        arguments.insert(arguments.end(), {"--user", "1", "--format", "csv"});
        ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
        const std::string csv = out.str();
        // The row starts after the header's CR LF. The bare CR in one of the names cannot be taken
        // for it, as the header comes first.
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        EXPECT_TRUE(row.starts_with("1,2004-03-01,10:00:00,181,1," + c.field + ",126000,"))
            << c.name << ": " << row;

        // The last argument is the format's value, so replacing it repeats the same call for JSON.
        arguments.back() = "json";
        ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
        // None of the names holds an apostrophe, so a single one anywhere in the document would
        // have been added by the export.
        EXPECT_EQ(out.str().find("'"), std::string::npos) << c.name;
    }
}

// A user name with control characters still gives a picture that XML can read: each such
// character becomes U+FFFD, and the name's other letters stay.
TEST_F(Cli, ControlCharactersOfANameBecomeTheReplacementCharacterInTheChart) {
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the b would become part of the first escape.
    NameUserOne(dir.path(), Utf8ToCp1250("a\x01"
                                         "b\x1b[31mŁ\x7f"));
    std::vector<std::string> arguments = Period("chart");
    arguments.insert(arguments.end(), {"--user", "1", "--output", Utf8(dir / "wykres.svg")});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    const std::vector<uint8_t> svg = ReadFileBytes(dir / "wykres.svg").value();
    const std::string text(svg.begin(), svg.end());
    // EF BF BD is U+FFFD in UTF-8. The character 7F is kept, since XML 1.0 allows it, while 01 and
    // 1B are not allowed and are replaced.
    EXPECT_NE(text.find("Użytkownik: [A] a\xEF\xBF\xBD"
                        "b\xEF\xBF\xBD[31mŁ\x7f;"),
              std::string::npos)
        << text;
    // Line feed is the only control character the chart may contain. The bytes of multi-byte UTF-8
    // characters are all 80 or above and pass.
    for (uint8_t byte : svg)
        EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "byte " << int{byte};
}

// The whole JSON document, written by hand: the rows' keys in their order, the money as
// numbers, the texts escaped; with no rows the list is an empty array.
TEST_F(Cli, TheJsonExportIsTheDocumentItHasAlwaysBeen) {
    // This part is the same in both documents below, with and without a settings file, because the
    // test's settings file differs from the defaults only in the name.
    const std::string settings = "  \"ustawienia\": {\n"
                                 "    \"tryb\": \"czasowy\",\n"
                                 "    \"vat_procent\": 7,\n"
                                 "    \"pakiet\": \"brak\",\n"
                                 "    \"oplata_pakietu_zl\": 0.0,\n"
                                 "    \"vat_pakietu_procent\": 7\n"
                                 "  },\n";
    NameUserOne(dir.path(), "a\"b\\c\x01\t");
    std::vector<std::string> arguments = Period("export");
    arguments.insert(arguments.end(), {"--user", "1", "--format", "json"});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    // The figures can be followed by hand: 126000 + 1572864 bytes in 181 s are 9385 whole bytes
    // per second, times 8 is 75080. 126000 / 1024 gives 123 kB, and 0.58 with 7 % VAT gives 0.62.
    EXPECT_EQ(out.str(), "{\n"
                         "  \"okres\": {\n"
                         "    \"od\": \"2004-03-01\",\n"
                         "    \"do\": \"2004-03-31\",\n"
                         "    \"uzytkownik\": 1,\n"
                         "    \"nazwa_uzytkownika\": \"a\\\"b\\\\c\\u0001\\t\"\n"
                         "  },\n" +
                             settings +
                             "  \"wiersze\": [\n"
                             "    {\n"
                             "      \"lp\": 1,\n"
                             "      \"data\": \"2004-03-01\",\n"
                             "      \"godzina\": \"10:00:00\",\n"
                             "      \"czas_s\": 181,\n"
                             "      \"uzytkownik\": 1,\n"
                             "      \"nazwa_uzytkownika\": \"a\\\"b\\\\c\\u0001\\t\",\n"
                             "      \"wyslano_bajtow\": 126000,\n"
                             "      \"odebrano_bajtow\": 1572864,\n"
                             "      \"predkosc_bps\": 56000,\n"
                             "      \"transfer_bps\": 75080,\n"
                             "      \"jednostki\": 2,\n"
                             "      \"rozliczenie\": \"jednostki\",\n"
                             "      \"koszt_netto_zl\": 0.58,\n"
                             "      \"koszt_brutto_zl\": 0.62,\n"
                             "      \"proba_nieudana\": false,\n"
                             "      \"weryfikacja\": false,\n"
                             "      \"czas_weryfikacji_s\": 0,\n"
                             "      \"poza_pakietem\": false,\n"
                             "      \"wpis_reczny\": false\n"
                             "    }\n"
                             "  ],\n"
                             "  \"razem\": {\n"
                             "    \"polaczenia\": 1,\n"
                             "    \"czas_s\": 181,\n"
                             "    \"wyslano_kB\": 123,\n"
                             "    \"odebrano_kB\": 1536,\n"
                             "    \"sredni_transfer_bps\": 75080,\n"
                             "    \"jednostki\": 2,\n"
                             "    \"koszt_netto_zl\": 0.58,\n"
                             "    \"koszt_laczny_zl\": 0.62\n"
                             "  }\n"
                             "}\n");

    // With no data file the export still succeeds on an empty table. Without --user the number is
    // 0 and the name empty, and amounts of money print as 0.0 where counts print as 0.
    fs::remove(dir / "taryfon.dat");
    fs::remove(dir / kSettingsFileName);
    ASSERT_EQ(Run({"export", "--dir", Utf8(dir.path()), "--from", "01.03.2004", "--to",
                   "31.03.2004", "--format", "json"}),
              kCliSuccess)
        << err.str();
    EXPECT_EQ(out.str(), "{\n"
                         "  \"okres\": {\n"
                         "    \"od\": \"2004-03-01\",\n"
                         "    \"do\": \"2004-03-31\",\n"
                         "    \"uzytkownik\": 0,\n"
                         "    \"nazwa_uzytkownika\": \"\"\n"
                         "  },\n" +
                             settings +
                             "  \"wiersze\": [],\n"
                             "  \"razem\": {\n"
                             "    \"polaczenia\": 0,\n"
                             "    \"czas_s\": 0,\n"
                             "    \"wyslano_kB\": 0,\n"
                             "    \"odebrano_kB\": 0,\n"
                             "    \"sredni_transfer_bps\": 0,\n"
                             "    \"jednostki\": 0,\n"
                             "    \"koszt_netto_zl\": 0.0,\n"
                             "    \"koszt_laczny_zl\": 0.0\n"
                             "  }\n"
                             "}\n");
}

TEST_F(Cli, ReportWritesTheProgramsBytesAndNothingElse) {
    ASSERT_EQ(Run(Period("report")), kCliSuccess) << err.str();
    EXPECT_EQ(ReadFileBytes(dir / "Wykaz.txt"), ReadFileBytes(kFixture / "Wykaz.expected.txt"));
    // The exact list shows that no backup or temporary file stays behind. Upper-case W sorts
    // before lower-case t.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<fs::path>{"Wykaz.txt", "taryfon.dat"}));
    EXPECT_EQ(out.str(), "");
}

TEST_F(Cli, ListPrintsTheColumnsTheRowsAndTheTotals) {
    SettingsBlock settings;
    // One setting takes the speed column away and the other adds the day's name, so the expected
    // header shows both effects at once.
    settings.hideSpeedColumn = 1;
    settings.showDayNameColumn = 1;
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings, DiskFiles()), 0);
    std::vector<std::string> arguments = Period("list");
    arguments.insert(arguments.end(), {"--user", "1"});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    // The totals repeat the single row of user 1. The size 1.50 MB is 1572864 / 1048576.
    EXPECT_EQ(out.str(),
              "Lp.\tData\tGodzina\tDzień\tCzas\tWysłano\tOdebrano\tTransfer\tJT\tKoszt\tld\n"
              "1\t01.03.2004\t10:00:00\tPoniedziałek\t00:03:01\t123 kB\t1.50 MB\t"
              "75080 bps\t2\t0.62 zł\tA\n"
              "Liczba połączeń\t1\n"
              "Czas na linii\t00:03:01\n"
              "Wysłane dane\t123 kB\n"
              "Pobrane dane\t1.50 MB\n"
              "Transfer średni\t75080 bps\n"
              "Liczba jednostek\t2\n"
              "Koszt łączny\t0.62 zł\n");
    // Listing must not write the report file as a side effect.
    EXPECT_FALSE(fs::exists(dir / "Wykaz.txt"));
}

// Every column of every row, as the window's list shows them: the cells of a line joined
// by tabs, each in UTF-8, the lines ending in a line feed.
TEST_F(Cli, ListPrintsEveryCellOfTheWindowsListInUtf8) {
    // The expected text is built from the same ledger model the window uses, so this test compares
    // the command with the model and does not check the model's own figures.
    SettingsBlock settings;
    settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = 1;
    settings.showCost1Column = settings.showCost2Column = 1;
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings, DiskFiles()), 0);
    Ledger window;
    window.settings = settings;
    // An empty Windows directory is given here, matching the later Run, which is told of none
    // either.
    LoadConnectionTable(DataFilePaths{dir.path(), {}}, window.table, DiskFiles());
    // The 0 selects all users, as a call without --user does.
    window.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
    window.Rebuild();
    // Without this check an empty table would make the comparison below say little about rows.
    ASSERT_GE(window.model.rowCount(), 3u);
    const auto line = [&](size_t count, auto cellOf) {
        std::string text;
        // Column 0 is skipped, so the first printed cell is column 1 and the tab goes before every
        // cell after that one. Each cell is converted from code page 1250 by itself.
        for (size_t c = 1; c < count; ++c)
            text += (c > 1 ? "\t" : "") + Cp1250ToUtf8(cellOf(c));
        return text + "\n";
    };
    const auto& columns = window.model.columns();
    std::string expected = line(columns.size(), [&](size_t c) { return columns[c].header; });
    for (size_t row = 0; row < window.model.rowCount(); ++row)
        expected += line(columns.size(), [&](size_t c) { return window.model.cell(row, c); });
    const ListTotals totals = window.Totals();
    expected += "Liczba połączeń\t" + Cp1250ToUtf8(totals.connections) + "\n" + "Czas na linii\t" +
                Cp1250ToUtf8(totals.timeOnLine) + "\n" + "Wysłane dane\t" +
                Cp1250ToUtf8(totals.sent) + "\n" + "Pobrane dane\t" +
                Cp1250ToUtf8(totals.received) + "\n" + "Transfer średni\t" +
                Cp1250ToUtf8(totals.averageTransfer) + "\n" + "Liczba jednostek\t" +
                Cp1250ToUtf8(totals.units) + "\n" + "Koszt łączny\t" +
                Cp1250ToUtf8(totals.totalCost) + "\n";

    ASSERT_EQ(Run(Period("list")), kCliSuccess) << err.str();
    EXPECT_EQ(out.str(), expected);
    // These two look for Polish letters in UTF-8 in the actual output. They would catch a wrong
    // conversion that the expected text shares.
    EXPECT_NE(out.str().find("\tDzień\t"), std::string::npos);
    EXPECT_NE(out.str().find(" zł\t"), std::string::npos);
}

TEST_F(Cli, TheDataFileIsLoadedWithItsFallbacks) {
    // Renaming leaves the data folder empty and turns the only copy of the data into a backup in
    // the Windows folder.
    fs::rename(dir / "taryfon.dat", windows / "taryfon.bak");
    std::vector<std::string> arguments = Period("list");
    arguments.insert(arguments.end(), {"--windows-dir", Utf8(windows.path())});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    EXPECT_NE(out.str().find("Liczba połączeń\t3\n"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat"), ReadFileBytes(kFixture / "taryfon.dat"))
        << "a backup that was used becomes the data file again";

    // The system's Windows directory serves the same when no option names one.
    fs::remove(dir / "taryfon.dat");
    // The backup has to have survived the first run, since nothing here puts it back: restoring
    // must copy it, not move it.
    ASSERT_EQ(Run(Period("list"), Utf8(windows.path())), kCliSuccess) << err.str();
    EXPECT_NE(out.str().find("Liczba połączeń\t3\n"), std::string::npos);
}

TEST_F(Cli, TheUserOptionTakesEveryUserNumberUpToTen) {
    ConnectionTable table;
    // The counts per user differ on purpose: user 10 has two connections and users 1 and 9 have
    // one each. Reading 10 as 1 would therefore give a wrong count.
    for (uint32_t user : {1u, 10u, 10u, 9u}) {
        ConnectionRecord record;
        record.date = MakePackedDate(2004, 3, 2);
        record.startTime = 36000;
        record.durationSeconds = 60;
        record.weekday = 2;
        // The user's number is stored in the record's flags; with nothing else set, the flags
        // equal the number.
        record.flags = user;
        ASSERT_EQ(table.Append(record), 0);
    }
    ASSERT_EQ(WriteDataFile(DataFilePaths{dir.path(), {}}, table, DiskFiles()), 0);
    // The line feed belongs to the text searched for, so a count of 1 cannot match the beginning
    // of a longer number. User 0 counts all four.
    const struct {
        const char* user;
        const char* count;
    } cases[] = {{"10", "Liczba połączeń\t2\n"},
                 {"9", "Liczba połączeń\t1\n"},
                 {"0", "Liczba połączeń\t4\n"}};
    for (const auto& c : cases) {
        std::vector<std::string> arguments = Period("list");
        arguments.insert(arguments.end(), {"--user", c.user});
        ASSERT_EQ(Run(arguments), kCliSuccess) << c.user << ": " << err.str();
        EXPECT_NE(out.str().find(c.count), std::string::npos) << c.user << ": " << out.str();
    }
    std::vector<std::string> eleven = Period("list");
    eleven.insert(eleven.end(), {"--user", "11"});
    EXPECT_EQ(Run(eleven), kCliWrongUse);
    ExpectOneErrorLine();
}

// Wrong values (2) and work that could not be done (1), each with one line; the wrong uses
// that show the usage too are in the help tests.
TEST_F(Cli, BadValuesMissingDirectoriesAndUnreadableLogsFailWithOneLine) {
    const std::string dirText = Utf8(dir.path());
    // The date cases separate form from value: 1.3.2004 lacks the leading zeros, while 30.02.2004
    // has the right form but is no day of the calendar. A missing folder or log is a failure of
    // the work, not wrong use.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"report"}, kCliWrongUse},
        {{"report", "--dir", dirText, "--from", "01.03.2004"}, kCliWrongUse},
        {{"report", "--dir", dirText, "--from", "1.3.2004", "--to", "31.03.2004"}, kCliWrongUse},
        {{"report", "--dir", dirText, "--from", "30.02.2004", "--to", "31.03.2004"}, kCliWrongUse},
        {{"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--user", "11"},
         kCliWrongUse},
        {{"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--user", "x"},
         kCliWrongUse},
        {{"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "extra"},
         kCliWrongUse},
        {{"import", "--dir", dirText}, kCliWrongUse},
        {{"list", "--dir", Utf8(dir / "missing"), "--from", "01.03.2004", "--to", "31.03.2004"},
         kCliFailure},
        {{"list", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--windows-dir",
          Utf8(dir / "missing")},
         kCliFailure},
        {{"import", "--dir", dirText, Utf8(dir / "missing.log")}, kCliFailure},
        {{"import", "--dir", Utf8(dir / "missing"), Utf8(kFixture / "RpModem.log")}, kCliFailure},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.status) << ::testing::PrintToString(c.arguments);
        ExpectOneErrorLine();
    }
    // None of the failed calls may create anything, neither a report nor the missing folder.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"taryfon.dat"});
}

TEST_F(Cli, TheSummaryCountsFromTheSystemsDateUnlessTodayIsGiven) {
    const std::vector<std::string> summary = {"summary", "--dir", Utf8(dir.path())};
    // The system's date selects the month as well as the day that counts as today.
    ASSERT_EQ(Run(summary, {}, MakePackedDate(2004, 3, 6)), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().starts_with("  Okres:                   01.03.2004 - 31.03.2004\n"))
        << out.str();
    EXPECT_NE(out.str().find("  Dzisiaj:                 01:00:00\n"), std::string::npos);

    // The same system date is passed again, so the April period can only come from --today taking
    // precedence.
    std::vector<std::string> given = summary;
    given.insert(given.end(), {"--today", "01.04.2004"});
    ASSERT_EQ(Run(given, {}, MakePackedDate(2004, 3, 6)), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().starts_with("  Okres:                   01.04.2004 - 30.04.2004\n"));
    EXPECT_NE(out.str().find("  Kwiecień:                00:01:00\n"), std::string::npos);

    // Run passes 0 as the date here and there is no --today, so the command has nothing to count
    // from.
    EXPECT_EQ(Run(summary), kCliWrongUse) << "no date known";
    ExpectOneErrorLine();
}

TEST_F(Cli, ImportAppendsSortsAndSavesWithTheBackups) {
    // The import starts from an empty table, as it is refused once more than one record is stored.
    fs::remove(dir / "taryfon.dat");
    const std::vector<std::string> arguments = {"import",         "--dir",
                                                Utf8(dir.path()), Utf8(kFixture / "RpModem.log"),
                                                "--windows-dir",  Utf8(windows.path())};
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    EXPECT_EQ(out.str(), "Dodano wpisów: 3, usunięto najstarszych: 0\n");
    ConnectionTable table;
    table.SetFromFileBytes(ReadFileBytes(dir / "taryfon.dat").value());
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].date, MakePackedDate(2004, 3, 1));
    // An imported record carries the manual mark together with its user's number in the same flags
    // field.
    EXPECT_EQ(table[0].flags, kManualMark | 2u);
    // The save writes the backup into the Windows directory too, with the same bytes as the data
    // file.
    EXPECT_EQ(ReadFileBytes(windows / "taryfon.bak"), ReadFileBytes(dir / "taryfon.dat"));

    // With more than one record stored the import is refused, as the menu refuses it.
    EXPECT_EQ(Run(arguments), kCliFailure);
    ExpectOneErrorLine();
    // The file is read again to show that the refused import neither added the three records a
    // second time nor dropped any.
    table.SetFromFileBytes(ReadFileBytes(dir / "taryfon.dat").value());
    EXPECT_EQ(table.size(), 3u);
}

// A data file that is there but cannot be read is no empty table: every command says so.
// A missing one still is, and a readable backup still serves in its place.
TEST_F(Cli, AnUnreadableDataFileWithoutAReadableBackupFailsEveryCommand) {
    const std::string dirText = Utf8(dir.path());
    std::vector<std::vector<std::string>> commands = {Period("list"), Period("report"),
                                                      Period("export"), Period("chart")};
    // Entries 2 and 3 are export and chart, which each get the further option they need here.
    // Otherwise they could stop at wrong use before touching the data file.
    commands[2].insert(commands[2].end(), {"--format", "csv"});
    commands[3].insert(commands[3].end(), {"--output", Utf8(windows / "x.svg")});
    commands.push_back({"summary", "--dir", dirText, "--today", "06.03.2004"});
    commands.push_back({"import", "--dir", dirText, Utf8(kFixture / "RpModem.log")});

    fs::remove(dir / "taryfon.dat");
    // A directory under the data file's name exists but cannot be read as a file, which produces
    // the error without depending on access rights.
    fs::create_directory(dir / "taryfon.dat");
    // The first round has no backup at all; the second adds one that is just as unreadable. Both
    // must end in the same message.
    for (const char* backup : {"", "taryfon.bak"}) {
        if (*backup != '\0')
            fs::create_directory(dir / backup);
        for (const auto& arguments : commands) {
            EXPECT_EQ(Run(arguments), kCliFailure) << arguments[0] << " " << backup;
            EXPECT_NE(err.str().find("nie można odczytać pliku danych"), std::string::npos)
                << err.str();
            ExpectOneErrorLine();
            EXPECT_EQ(out.str(), "") << arguments[0];
        }
    }
    // The report must not be written from a table that could not be loaded.
    EXPECT_FALSE(fs::exists(dir / "Wykaz.txt"));

    // Now the backup is a readable copy while the data file is still unreadable, and the list
    // shows the backup's three connections.
    fs::remove(dir / "taryfon.bak");
    fs::copy_file(kFixture / "taryfon.dat", dir / "taryfon.bak");
    ASSERT_EQ(Run(Period("list")), kCliSuccess) << err.str();
    EXPECT_NE(out.str().find("Liczba połączeń\t3\n"), std::string::npos);

    // With both gone the table is merely empty: the command succeeds and shows dashes instead of a
    // zero count.
    fs::remove_all(dir / "taryfon.dat");
    fs::remove(dir / "taryfon.bak");
    ASSERT_EQ(Run(Period("list")), kCliSuccess) << err.str();
    EXPECT_NE(out.str().find("Liczba połączeń\t----\n"), std::string::npos) << out.str();
}

// Records behind the first slot dated 0 are not read, but they are there: an import, whose
// save would drop them, is refused and leaves every file as it was.
TEST_F(Cli, AnImportIntoADataFileWithBytesBehindItsFirstEmptySlotIsRefused) {
    std::vector<uint8_t> fixture = ReadFileBytes(kFixture / "taryfon.dat").value();
    // Checked before the resize, which would otherwise fill a shorter file up with zeros and
    // change what the cases mean.
    ASSERT_GE(fixture.size(), 3 * kRecordBytes);
    fixture.resize(3 * kRecordBytes);
    // All three real records lie behind an empty slot, so a reader that stops there sees none of
    // them.
    std::vector<uint8_t> emptyFirst(kRecordBytes, 0);
    emptyFirst.insert(emptyFirst.end(), fixture.begin(), fixture.end());
    std::vector<uint8_t> oneThenEmpty(fixture.begin(), fixture.begin() + kRecordBytes);
    oneThenEmpty.resize(2 * kRecordBytes, 0);
    oneThenEmpty.push_back(7); // a stray byte after the empty slot
    std::vector<uint8_t> zeroTail(fixture.begin(), fixture.begin() + kRecordBytes);
    // Three slots of zeros after one record hold nothing that a save could lose, so this import
    // goes through. The one stored record does not prevent it either, since only more than one
    // does.
    zeroTail.resize(4 * kRecordBytes, 0);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int status;
    } cases[] = {
        {"an empty first slot before three records", emptyFirst, kCliFailure},
        {"one record, an empty slot and a byte", oneThenEmpty, kCliFailure},
        {"one record and zeros", zeroTail, kCliSuccess},
        {"one empty slot", std::vector<uint8_t>(kRecordBytes, 0), kCliSuccess},
    };
    const std::vector<std::string> import = {"import", "--dir", Utf8(dir.path()),
                                             Utf8(kFixture / "RpModem.log")};
    for (const auto& c : cases) {
        ASSERT_EQ(WriteFileDirect(dir / "taryfon.dat", c.file), 0);
        // An earlier case may have left a backup; removing it makes the check that a refused
        // import writes none meaningful.
        fs::remove(dir / "taryfon.bak");
        EXPECT_EQ(Run(import), c.status) << c.name << ": " << err.str();
        if (c.status == kCliSuccess)
            continue;
        EXPECT_NE(err.str().find("za pierwszym pustym wpisem"), std::string::npos) << err.str();
        ExpectOneErrorLine();
        // The whole file is compared, so even a rewrite with the records kept but the bytes behind
        // them dropped would be noticed.
        EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat"), c.file) << c.name;
        EXPECT_FALSE(fs::exists(dir / "taryfon.bak")) << c.name;
    }
}

// A stored start day no month has is taken as the 28th, and the settings file is left alone.
TEST_F(Cli, TheSummarysMonthStartsOnADayEveryMonthHas) {
    SettingsBlock settings;
    // The stored start day is used only together with this switch.
    settings.customMonthStart = 1;
    // 31 is a day some months lack and 255 is a day of no month; both must give the 28th. On 30
    // March the period that began on 28 March is running, and it ends on 27 April.
    for (uint32_t stored : {31u, 255u}) {
        settings.monthStartDay = stored;
        ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings, DiskFiles()), 0);
        const auto image = ReadFileBytes(dir / "taryfon.cfg");
        ASSERT_EQ(Run({"summary", "--dir", Utf8(dir.path()), "--today", "30.03.2004"}), kCliSuccess)
            << err.str();
        EXPECT_TRUE(out.str().starts_with("  Okres:                   28.03.2004 - 27.04.2004\n"))
            << stored << ": " << out.str();
        // Equal bytes before and after show that the corrected day is used for the calculation
        // only and is not stored.
        EXPECT_EQ(ReadFileBytes(dir / "taryfon.cfg"), image);
    }
}

TEST_F(Cli, AnImportedLogIsStoredInDateAndTimeOrder) {
    fs::remove(dir / "taryfon.dat");
    // Each line has its own duration, 60 to 63, which identifies it after sorting. Two lines share
    // 1 March, so the time of day has to decide between them.
    const std::string log = "\"03.03.2004\",\"10:00:00\",\"  wA\",60,1,2\r\n"
                            "\"01.03.2004\",\"12:00:00\",\"  wA\",61,1,2\r\n"
                            "\"02.03.2004\",\"09:00:00\",\"  wA\",62,1,2\r\n"
                            "\"01.03.2004\",\"08:00:00\",\"  wA\",63,1,2\r\n";
    WriteLog("unsorted.log", log);
    ASSERT_EQ(Run({"import", "--dir", Utf8(dir.path()), Utf8(dir / "unsorted.log")}), kCliSuccess)
        << err.str();
    ConnectionTable table;
    table.SetFromFileBytes(ReadFileBytes(dir / "taryfon.dat").value());
    // The size is fixed first because the loop below uses it to index the four expected entries.
    ASSERT_EQ(table.size(), 4u);
    // Start times are seconds since midnight: 08:00 is 28800, 12:00 is 43200, 09:00 is 32400 and
    // 10:00 is 36000.
    const struct {
        PackedDate date;
        DaySeconds start;
        int32_t duration;
    } expected[] = {{MakePackedDate(2004, 3, 1), 28800, 63},
                    {MakePackedDate(2004, 3, 1), 43200, 61},
                    {MakePackedDate(2004, 3, 2), 32400, 62},
                    {MakePackedDate(2004, 3, 3), 36000, 60}};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].date, expected[i].date) << i;
        EXPECT_EQ(table[i].startTime, expected[i].start) << i;
        EXPECT_EQ(table[i].durationSeconds, expected[i].duration) << i;
    }
}

// RFC 4180 as a spreadsheet reads it: a quoted field may hold commas, doubled quotes and
// line breaks; records end with CR LF (a bare CR or LF ends one as well).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Parsing begins with one record holding one empty field, so there is always a field to append
    // to. The line a,"b""c" becomes the two fields a and b"c.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Fetched anew for each character, because adding a field or a record can move the strings
        // in memory.
        std::string& field = records.back().back();
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the index skips the second; a
            // single quote ends the quoted part. Commas and line breaks are plain text here.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"' && field.empty()) {
            // A quote opens a quoted field only at the field's start; later in an unquoted field
            // it is taken as an ordinary character.
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' || c == '\n') {
            // A bare CR or LF ends a record too, as spreadsheets read it.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // The new record again starts with one empty field.
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    // The line end of the last record has opened one more, which is dropped here. An empty text
    // gives no records at all.
    if (records.back().size() == 1 && records.back()[0].empty())
        records.pop_back();
    return records;
}

// XML character data back to text; a bare "&" or "<" is a fault of the writer.
std::optional<std::string> XmlText(std::string_view data) {
    // Copies plain characters and replaces each reference, so a&amp;b becomes a&b. A reference
    // without its semicolon or with an unknown name gives no result instead of a guess.
    std::string text;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '<')
            return std::nullopt;
        if (data[i] != '&') {
            text += data[i];
            continue;
        }
        const size_t end = data.find(';', i);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view entity = data.substr(i + 1, end - i - 1);
        static const std::map<std::string_view, char> kEntities = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        // Besides the five named entities, decimal references are read: &#13; gives a CR. The
        // value is stored as one char, so it serves for ASCII codes only.
        if (const auto found = kEntities.find(entity); found != kEntities.end())
            text += found->second;
        else if (entity.starts_with("#") && entity.size() > 1)
            text += static_cast<char>(std::stoi(std::string(entity.substr(1))));
        else
            return std::nullopt;
        // Moves to the semicolon; the loop's own increment then steps past it.
        i = end;
    }
    return text;
}

// User names holding every character an output format must escape: each comes back from
// the CSV, the JSON and the SVG chart exactly as it was stored.
TEST_F(Cli, UserNamesComeBackWholeFromEveryOutputFormat) {
    // One character that needs escaping per name, so that each one alone must be handled.
    const std::vector<std::string> names = {"a,b",
                                            "say \"hi\"",
                                            "cr\rhere",
                                            "lf\nhere",
                                            "\"",
                                            "q\"b\\s/\x01\x1f\t\n\r\x7f|",
                                            "&<>\"'&amp;\\ Żółć",
                                            "back\\slash",
                                            "tab\there",
                                            "plain Łódź"};
    // User numbers start at 1 and the list at 0, so entry 5 belongs to user 6 and entry 6 to user
    // 7. The calls below rely on this, and on entries 1 and 7 for users 2 and 8.
    const std::string& jsonName = names[5];
    const std::string& markupName = names[6];
    SettingsBlock settings;
    ConnectionTable table;
    // User n connects at n o'clock, so the rows in time order follow the order of the names and
    // row r can be compared with name r - 1.
    for (uint32_t user = 1; user <= names.size(); ++user) {
        // Names are stored in code page 1250 while the list and all outputs are UTF-8, so the
        // conversion is tested in both directions.
        SetFieldText(settings.user(static_cast<int>(user)).name, Utf8ToCp1250(names[user - 1]));
        ConnectionRecord record;
        record.date = MakePackedDate(2004, 3, 2);
        record.startTime = static_cast<DaySeconds>(3600 * user);
        record.durationSeconds = 60;
        record.weekday = 2;
        record.flags = user;
        ASSERT_EQ(table.Append(record), 0);
    }
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings, DiskFiles()), 0);
    ASSERT_EQ(WriteDataFile(DataFilePaths{dir.path(), {}}, table, DiskFiles()), 0);

    std::vector<std::string> all = Period("export");
    all.insert(all.end(), {"--format", "csv"});
    ASSERT_EQ(Run(all), kCliSuccess) << err.str();
    const auto records = ParseCsv(out.str());
    ASSERT_GE(records.size(), 3u);
    // A line break or quote that was not escaped properly would split or join records, so the
    // count is checked before any field.
    ASSERT_EQ(records.size(), names.size() + 1) << out.str();
    const std::vector<std::string>& header = records[0];
    // The column is found by its header, so the test does not depend on the column order. If the
    // header is missing, the index equals the size and the next check stops the test.
    const size_t name =
        std::find(header.begin(), header.end(), "nazwa_uzytkownika") - header.begin();
    ASSERT_LT(name, header.size());
    for (size_t r = 1; r < records.size(); ++r) {
        ASSERT_EQ(records[r].size(), header.size()) << "row " << r;
        // The names come back without an apostrophe because none of them begins with a character
        // that a spreadsheet takes for a formula.
        EXPECT_EQ(records[r][name], names[r - 1]) << "row " << r;
    }

    // Each pair is a user number as the option takes it and the name expected for it. These four
    // hold the characters that JSON must escape and those of markup.
    for (const auto& [number, expected] : {std::pair{"6", jsonName}, std::pair{"7", markupName},
                                           std::pair{"2", names[1]}, std::pair{"8", names[7]}}) {
        std::vector<std::string> arguments = Period("export");
        arguments.insert(arguments.end(), {"--format", "json", "--user", number});
        ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
        const std::string text = out.str();
        // Control characters inside a string must appear as escapes. Line feeds are allowed
        // because they only lay out the document.
        for (char c : text)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != ' ')
                << "a raw control character in the JSON of user " << number;
        // Parsing without exceptions returns a discarded value for bad input, which the next check
        // reports together with the text.
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << text;
        EXPECT_EQ(document["okres"]["nazwa_uzytkownika"], expected) << number;
        // The name stands in the document's head and again in each row, and both places must be
        // escaped.
        for (const auto& row : document["wiersze"])
            EXPECT_EQ(row["nazwa_uzytkownika"], expected) << number;
    }

    std::vector<std::string> chart = Period("chart");
    chart.insert(chart.end(), {"--user", "7", "--output", Utf8(dir / "wykres.svg")});
    ASSERT_EQ(Run(chart), kCliSuccess) << err.str();
    const std::optional<std::vector<uint8_t>> svg = ReadFileBytes(dir / "wykres.svg");
    ASSERT_TRUE(svg);
    const std::string markup(svg->begin(), svg->end());
    const std::string label = "Użytkownik: ";
    const size_t from = markup.find(label);
    ASSERT_NE(from, std::string::npos) << markup;
    // The text element's end tag marks the end of the label. A raw tag-like piece in the name
    // would cut the data short and fail the comparison.
    const size_t to = markup.find("</text>", from);
    ASSERT_NE(to, std::string::npos);
    const std::string_view data =
        std::string_view(markup).substr(from + label.size(), to - from - label.size());
    const std::optional<std::string> text = XmlText(data);
    ASSERT_TRUE(text) << data;
    // Only the start is compared, because the label goes on after the name. The letter in brackets
    // follows the user number: A for 1, so G for 7.
    EXPECT_TRUE(text->starts_with("[G] " + markupName)) << data;
}

TEST_F(Cli, ImportCountsTheUnreadableLines) {
    fs::remove(dir / "taryfon.dat");
    // Three lines are unreadable in different ways: a day that February lacks, a lone quote, and
    // letters in place of the day. The good lines between them must still be stored.
    const std::string log = "\"30.02.2004\",\"10:00:00\",\"  wA\",60,1,2\r\n"
                            "\"01.03.2004\",\"12:00:00\",\"  wA\",61,1,2\r\n"
                            "\"\r\n"
                            "\"02.03.2004\",\"09:00:00\",\"  wA\",62,1,2\r\n"
                            "\"xx.03.2004\",\"09:00:00\",\"  wA\",62,1,2\r\n";
    WriteLog("damaged.log", log);
    ASSERT_EQ(Run({"import", "--dir", Utf8(dir.path()), Utf8(dir / "damaged.log")}), kCliSuccess)
        << err.str();
    EXPECT_EQ(out.str(), "Dodano wpisów: 2, usunięto najstarszych: 0, nieczytelnych linii: 3\n");
    // Two records and not a byte more: the unreadable lines leave no empty slots behind.
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat")->size(), 2 * kRecordBytes);
}

// One unreadable line is counted too; none leaves the count out.
TEST(CliTexts, TheImportLineNamesEveryUnreadableLine) {
    // The arguments are the added, the dropped and the unreadable entries. The text has no line
    // end; the command adds it when printing.
    EXPECT_EQ(ImportSummaryLine(4, 1, 1),
              "Dodano wpisów: 4, usunięto najstarszych: 1, nieczytelnych linii: 1");
    EXPECT_EQ(ImportSummaryLine(0, 0, 0), "Dodano wpisów: 0, usunięto najstarszych: 0");
}

TEST_F(Cli, ImportReportsTheDroppedLines) {
    fs::remove(dir / "taryfon.dat");
    // The table keeps 3000 entries, so 3205 lines leave 3205 - 3000 = 205 to drop. All lines are
    // equal, so this test checks the counts and not which entries were dropped.
    std::string log;
    for (int i = 0; i < 3205; ++i)
        log += "\"01.01.2004\",\"10:00:00\",\"  wA\",60,1,2\r\n";
    WriteLog("big.log", log);
    ASSERT_EQ(Run({"import", "--dir", Utf8(dir.path()), Utf8(dir / "big.log")}), kCliSuccess);
    EXPECT_EQ(out.str(), "Dodano wpisów: 3000, usunięto najstarszych: 205\n");
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat")->size(), 3000 * kRecordBytes);
}

// The commands as a user reads them in the help; written here, not taken from the table.
const char* const kCommands[] = {"report",  "list",  "import", "export",
                                 "summary", "chart", "budget"};

TEST_F(Cli, EveryHelpFormPrintsToStandardOutputWithStatusZero) {
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        // Help needs no folder and no date, so nothing else is passed.
        ASSERT_EQ(Run(form), kCliSuccess) << form[0];
        EXPECT_EQ(err.str(), "") << form[0];
        EXPECT_TRUE(out.str().starts_with("taryfon-cli 0.8.6.4 - ")) << out.str();
        // A command is looked for at the start of an indented line and followed by a blank, so a
        // mention within a sentence does not count as listing it.
        for (const char* command : kCommands)
            EXPECT_NE(out.str().find(std::string("\n  ") + command + " "), std::string::npos)
                << form[0] << " does not list " << command;
        EXPECT_NE(out.str().find("0 - wykonano, 1 - praca się nie powiodła, 2 - złe użycie"),
                  std::string::npos);
    }
    // The loop variable is a string, not a char pointer, so that it can be joined with the
    // literals below.
    for (const std::string command : kCommands) {
        ASSERT_EQ(Run({"help", command}), kCliSuccess) << command;
        const std::string help = out.str();
        EXPECT_TRUE(help.starts_with("Użycie: taryfon-cli " + command + " --dir KATALOG")) << help;
        EXPECT_NE(help.find("\nOpcje:\n  --dir KATALOG "), std::string::npos) << help;
        EXPECT_NE(help.find("\nPrzykład:\n  taryfon-cli " + command + " --dir "), std::string::npos)
            << help;
        EXPECT_NE(help.find("2 - złe użycie"), std::string::npos) << help;
        // All spellings must print the same text as help followed by the command. In the last one
        // --help wins even over an unknown option after it.
        for (const std::vector<std::string>& form :
             {std::vector<std::string>{command, "--help"},
              {command, "-h"},
              {command, "--dir", Utf8(dir.path()), "--help", "--no-such"}}) {
            EXPECT_EQ(Run(form), kCliSuccess) << ::testing::PrintToString(form);
            EXPECT_EQ(out.str(), help) << ::testing::PrintToString(form);
            EXPECT_EQ(err.str(), "");
        }
    }
    // Although one form names the folder, asking for help must not do any of the command's work
    // there.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"taryfon.dat"});
}

TEST_F(Cli, EveryExampleOfTheHelpIsAcceptedAsItStands) {
    for (const std::string command : kCommands) {
        ASSERT_EQ(Run({"help", command}), kCliSuccess);
        const std::string help = out.str();
        // In UTF-8 the text searched for has 25 bytes, as the letter ł takes two. Adding 24 lands
        // on the blank before the command's name, which reading by words skips.
        const size_t start = help.find("Przykład:\n  taryfon-cli ") + 24;
        // Only the rest of that one line is taken and split at blanks, so an example must not need
        // quotes.
        std::istringstream example(help.substr(start, help.find('\n', start) - start));
        std::vector<std::string> arguments;
        for (std::string word; example >> word;)
            arguments.push_back(word);
        // The example's folder is not there, so the command stops right after its options
        // were read, as a call with nothing wrong in it does.
        EXPECT_NE(Run(arguments), kCliSuccess);
        // Reaching this message proves that every option was accepted. The test needs a machine on
        // which this folder does not exist.
        EXPECT_EQ(err.str(), "taryfon-cli: katalog nie istnieje: C:\\Taryfon\n")
            << ::testing::PrintToString(arguments);
    }
}

TEST_F(Cli, VersionIsTheProgramsOwn) {
    ASSERT_EQ(Run({"--version"}), kCliSuccess);
    EXPECT_EQ(out.str(), "taryfon-cli 0.8.6.4\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(Cli, WrongUseNamesTheFaultThenShowsTheUsageOfTheCommand) {
    const std::string dirText = Utf8(dir.path());
    const std::vector<std::string> period = {"--from", "01.03.2004", "--to", "31.03.2004"};
    // The period goes in right after the command's name, so the list must not be empty. The
    // options under test stay last.
    auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, period.begin(), period.end());
        return arguments;
    };
    // Shown when no known command was given, so there is no command whose usage could be printed.
    const std::string general = "Użycie: taryfon-cli POLECENIE OPCJE... (polecenia: report, list, "
                                "import, export, summary, chart, budget, tariff, compare)\nWięcej: "
                                "taryfon-cli --help\n";
    // An option nobody knows and an option that belongs to another command get different messages.
    // --json beside --format csv is a conflict, while beside --format json it is accepted, as the
    // test after this one shows. --version works only when it stands alone.
    const struct {
        std::vector<std::string> arguments;
        std::string fault;
        std::string usage; // the command's, or empty for the general one
    } cases[] = {
        {{}, "brak polecenia", ""},
        {{"print"}, "nieznane polecenie: print", ""},
        {{"help", "print"}, "nieznane polecenie: print", ""},
        {{"help", "list", "report"}, "help przyjmuje jedno polecenie", ""},
        {{"--version", "list"}, "nieznane polecenie: --version", ""},
        {with({"report", "--dir", dirText, "--usr", "1"}), "nieznana opcja: --usr", "report"},
        {{"import", "--dir", dirText, "--from", "01.03.2004"},
         "import nie przyjmuje opcji --from",
         "import"},
        {with({"report", "--dir", dirText, "--json"}), "report nie przyjmuje opcji --json",
         "report"},
        {with({"list", "--dir", dirText, "--dir", dirText}), "opcja podana dwa razy: --dir",
         "list"},
        {{"list", "--dir", dirText, "--from"}, "brak wartości opcji --from", "list"},
        {with({"export", "--dir", dirText, "--json", "--format", "csv"}),
         "--json i --format csv wykluczają się", "export"},
        {with({"export", "--dir", dirText, "--json", "--json"}), "opcja podana dwa razy: --json",
         "export"},
    };
    for (const auto& c : cases) {
        const std::string call = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(Run(c.arguments), kCliWrongUse) << call;
        EXPECT_EQ(out.str(), "") << call;
        const std::string text = err.str();
        // The first line names the fault and everything after it is the usage, so the two are
        // compared separately.
        const size_t firstLineEnd = text.find('\n');
        EXPECT_EQ(text.substr(0, firstLineEnd), "taryfon-cli: " + c.fault) << call;
        const std::string usage = text.substr(firstLineEnd + 1);
        if (c.usage.empty()) {
            EXPECT_EQ(usage, general) << call;
        } else {
            EXPECT_TRUE(usage.starts_with("Użycie: taryfon-cli " + c.usage + " --dir KATALOG"))
                << call << usage;
            EXPECT_TRUE(usage.ends_with("\nWięcej: taryfon-cli help " + c.usage + "\n"))
                << call << usage;
            // Two line feeds mean one line of usage and one that points to the help; the full
            // option list is not printed.
            EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 2) << call << usage;
        }
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"taryfon.dat"});
}

TEST_F(Cli, JsonIsAnotherSpellingOfFormatJson) {
    std::vector<std::string> format = Period("export");
    format.insert(format.end(), {"--format", "json"});
    ASSERT_EQ(Run(format), kCliSuccess) << err.str();
    const std::string expected = out.str();
    // Makes sure that there is a document, so the comparisons below cannot succeed on two empty
    // texts.
    ASSERT_TRUE(expected.starts_with("{")) << expected;
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--json"}, {"--json", "--format", "json"}}) {
        // Giving both spellings together is allowed when they agree, and the result is the same
        // document.
        std::vector<std::string> json = Period("export");
        json.insert(json.end(), extra.begin(), extra.end());
        ASSERT_EQ(Run(json), kCliSuccess) << err.str();
        EXPECT_EQ(out.str(), expected);
    }
    std::vector<std::string> toFile = Period("export");
    toFile.insert(toFile.end(), {"--json", "--output", Utf8(dir / "marzec.json")});
    ASSERT_EQ(Run(toFile), kCliSuccess) << err.str();
    const std::optional<std::vector<uint8_t>> written = ReadFileBytes(dir / "marzec.json");
    ASSERT_TRUE(written);
    // The file must hold the same bytes as the standard output, so no line end may be translated
    // on the way.
    EXPECT_EQ(std::string(written->begin(), written->end()), expected);
}

} // namespace
} // namespace taryfon
