#include "cli/cli.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "reports/ledger.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const fs::path kFixture = fs::path(TARYFON_TEST_DATA) / "report";

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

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
    TempDir windows;
    std::ostringstream out, err;

    void SetUp() override { fs::copy_file(kFixture / "taryfon.dat", dir / "taryfon.dat"); }

    int Run(std::vector<std::string> arguments, const std::string& systemWindows = {},
            PackedDate systemToday = 0) {
        out.str({});
        err.str({});
        return RunCli(arguments, systemWindows, out, err, systemToday);
    }
    std::vector<std::string> Period(const char* command) {
        return {command, "--dir", Utf8(dir.path()), "--from", "01.03.2004", "--to", "31.03.2004"};
    }
    // One line on the error stream.
    void ExpectOneErrorLine() {
        const std::string text = err.str();
        EXPECT_TRUE(text.starts_with("taryfon-cli: ")) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_TRUE(text.ends_with("\n")) << text;
    }
};

// User 1's name, as the options window stores it, in a settings file of the folder.
void NameUserOne(const fs::path& dir, const std::string& cp1250Name) {
    SettingsBlock settings;
    SetFieldText(settings.user(1).name, cp1250Name);
    ASSERT_EQ(SaveSettings(dir / kSettingsFileName, settings), 0);
}

// A name a spreadsheet would run as a formula reaches the CSV as text behind an apostrophe;
// the numbers and any other text stay as they are, and the JSON keeps the name unchanged.
TEST_F(Cli, CsvTextsThatASpreadsheetWouldRunAsFormulasBeginWithAnApostrophe) {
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
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        EXPECT_TRUE(row.starts_with("1,2004-03-01,10:00:00,181,1," + c.field + ",126000,"))
            << c.name << ": " << row;

        arguments.back() = "json";
        ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
        EXPECT_EQ(out.str().find("'"), std::string::npos) << c.name;
    }
}

// A user name with control characters still gives a picture that XML can read: each such
// character becomes U+FFFD, and the name's other letters stay.
TEST_F(Cli, ControlCharactersOfANameBecomeTheReplacementCharacterInTheChart) {
    NameUserOne(dir.path(), Utf8ToCp1250("a\x01"
                                         "b\x1b[31mŁ\x7f"));
    std::vector<std::string> arguments = Period("chart");
    arguments.insert(arguments.end(), {"--user", "1", "--output", Utf8(dir / "wykres.svg")});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    const std::vector<uint8_t> svg = ReadFileBytes(dir / "wykres.svg").value();
    const std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("Użytkownik: [A] a\xEF\xBF\xBD"
                        "b\xEF\xBF\xBD[31mŁ\x7f;"),
              std::string::npos)
        << text;
    for (uint8_t byte : svg)
        EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "byte " << int{byte};
}

// The whole JSON document, written by hand: the rows' keys in their order, the money as
// numbers, the texts escaped; with no rows the list is an empty array.
TEST_F(Cli, TheJsonExportIsTheDocumentItHasAlwaysBeen) {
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
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<fs::path>{"Wykaz.txt", "taryfon.dat"}));
    EXPECT_EQ(out.str(), "");
}

TEST_F(Cli, ListPrintsTheColumnsTheRowsAndTheTotals) {
    SettingsBlock settings;
    settings.hideSpeedColumn = 1;
    settings.showDayNameColumn = 1;
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings), 0);
    std::vector<std::string> arguments = Period("list");
    arguments.insert(arguments.end(), {"--user", "1"});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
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
    EXPECT_FALSE(fs::exists(dir / "Wykaz.txt"));
}

// Every column of every row, as the window's list shows them: the cells of a line joined
// by tabs, each in UTF-8, the lines ending in a line feed.
TEST_F(Cli, ListPrintsEveryCellOfTheWindowsListInUtf8) {
    SettingsBlock settings;
    settings.showEndTimeColumn = settings.showDayNameColumn = settings.showAuthTimeColumn = 1;
    settings.showCost1Column = settings.showCost2Column = 1;
    ASSERT_EQ(SaveSettings(dir / "taryfon.cfg", settings), 0);
    Ledger window;
    window.settings = settings;
    LoadConnectionTable(DataFilePaths{dir.path(), {}}, window.table);
    window.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
    window.Rebuild();
    ASSERT_GE(window.model.rowCount(), 3u);
    const auto line = [&](size_t count, auto cellOf) {
        std::string text;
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
    EXPECT_NE(out.str().find("\tDzień\t"), std::string::npos);
    EXPECT_NE(out.str().find(" zł\t"), std::string::npos);
}

TEST_F(Cli, TheDataFileIsLoadedWithItsFallbacks) {
    fs::rename(dir / "taryfon.dat", windows / "taryfon.bak");
    std::vector<std::string> arguments = Period("list");
    arguments.insert(arguments.end(), {"--windows-dir", Utf8(windows.path())});
    ASSERT_EQ(Run(arguments), kCliSuccess) << err.str();
    EXPECT_NE(out.str().find("Liczba połączeń\t3\n"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat"), ReadFileBytes(kFixture / "taryfon.dat"))
        << "a backup that was used becomes the data file again";

    // The system's Windows directory serves the same when no option names one.
    fs::remove(dir / "taryfon.dat");
    ASSERT_EQ(Run(Period("list"), Utf8(windows.path())), kCliSuccess) << err.str();
    EXPECT_NE(out.str().find("Liczba połączeń\t3\n"), std::string::npos);
}

TEST_F(Cli, TheUserOptionTakesEveryUserNumberUpToTen) {
    ConnectionTable table;
    for (uint32_t user : {1u, 10u, 10u, 9u}) {
        ConnectionRecord record;
        record.date = MakePackedDate(2004, 3, 2);
        record.startTime = 36000;
        record.durationSeconds = 60;
        record.weekday = 2;
        record.flags = user;
        ASSERT_EQ(table.Append(record), 0);
    }
    ASSERT_EQ(WriteDataFile(DataFilePaths{dir.path(), {}}, table), 0);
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
    EXPECT_EQ(Run(eleven), kCliFailure);
    ExpectOneErrorLine();
}

TEST_F(Cli, BadOptionsMissingDirectoriesAndUnreadableLogsFailWithOneLine) {
    const std::string dirText = Utf8(dir.path());
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"print"},
        {"report"},
        {"report", "--dir", dirText, "--from", "01.03.2004"},
        {"report", "--dir", dirText, "--from", "1.3.2004", "--to", "31.03.2004"},
        {"report", "--dir", dirText, "--from", "30.02.2004", "--to", "31.03.2004"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--user", "11"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--user", "x"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--usr", "1"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "extra"},
        {"list", "--dir", dirText, "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004"},
        {"list", "--dir", Utf8(dir / "missing"), "--from", "01.03.2004", "--to", "31.03.2004"},
        {"list", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--windows-dir",
         Utf8(dir / "missing")},
        {"import", "--dir", dirText},
        {"import", "--dir", dirText, Utf8(dir / "missing.log")},
        {"import", "--dir", Utf8(dir / "missing"), Utf8(kFixture / "RpModem.log")},
        {"list", "--dir", dirText, "--from"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(Run(arguments), kCliFailure) << ::testing::PrintToString(arguments);
        ExpectOneErrorLine();
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"taryfon.dat"});
}

TEST_F(Cli, TheSummaryCountsFromTheSystemsDateUnlessTodayIsGiven) {
    const std::vector<std::string> summary = {"summary", "--dir", Utf8(dir.path())};
    ASSERT_EQ(Run(summary, {}, MakePackedDate(2004, 3, 6)), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().starts_with("  Okres:                   01.03.2004 - 31.03.2004\n"))
        << out.str();
    EXPECT_NE(out.str().find("  Dzisiaj:                 01:00:00\n"), std::string::npos);

    std::vector<std::string> given = summary;
    given.insert(given.end(), {"--today", "01.04.2004"});
    ASSERT_EQ(Run(given, {}, MakePackedDate(2004, 3, 6)), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().starts_with("  Okres:                   01.04.2004 - 30.04.2004\n"));
    EXPECT_NE(out.str().find("  Kwiecień:                00:01:00\n"), std::string::npos);

    EXPECT_EQ(Run(summary), kCliFailure) << "no date known";
    ExpectOneErrorLine();
}

TEST_F(Cli, ImportAppendsSortsAndSavesWithTheBackups) {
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
    EXPECT_EQ(table[0].flags, kManualMark | 2u);
    EXPECT_EQ(ReadFileBytes(windows / "taryfon.bak"), ReadFileBytes(dir / "taryfon.dat"));

    // With more than one record stored the import is refused, as the menu refuses it.
    EXPECT_EQ(Run(arguments), kCliFailure);
    ExpectOneErrorLine();
    table.SetFromFileBytes(ReadFileBytes(dir / "taryfon.dat").value());
    EXPECT_EQ(table.size(), 3u);
}

TEST_F(Cli, AnImportedLogIsStoredInDateAndTimeOrder) {
    fs::remove(dir / "taryfon.dat");
    const std::string log = "\"03.03.2004\",\"10:00:00\",\"  wA\",60,1,2\r\n"
                            "\"01.03.2004\",\"12:00:00\",\"  wA\",61,1,2\r\n"
                            "\"02.03.2004\",\"09:00:00\",\"  wA\",62,1,2\r\n"
                            "\"01.03.2004\",\"08:00:00\",\"  wA\",63,1,2\r\n";
    WriteFileDirect(dir / "unsorted.log",
                    {reinterpret_cast<const uint8_t*>(log.data()), log.size()});
    ASSERT_EQ(Run({"import", "--dir", Utf8(dir.path()), Utf8(dir / "unsorted.log")}), kCliSuccess)
        << err.str();
    ConnectionTable table;
    table.SetFromFileBytes(ReadFileBytes(dir / "taryfon.dat").value());
    ASSERT_EQ(table.size(), 4u);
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

TEST_F(Cli, ImportReportsTheDroppedLines) {
    fs::remove(dir / "taryfon.dat");
    std::string log;
    for (int i = 0; i < 3205; ++i)
        log += "\"01.01.2004\",\"10:00:00\",\"  wA\",60,1,2\r\n";
    WriteFileDirect(dir / "big.log", {reinterpret_cast<const uint8_t*>(log.data()), log.size()});
    ASSERT_EQ(Run({"import", "--dir", Utf8(dir.path()), Utf8(dir / "big.log")}), kCliSuccess);
    EXPECT_EQ(out.str(), "Dodano wpisów: 3000, usunięto najstarszych: 205\n");
    EXPECT_EQ(ReadFileBytes(dir / "taryfon.dat")->size(), 3000 * kRecordBytes);
}

} // namespace
} // namespace taryfon
