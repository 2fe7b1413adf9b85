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

TEST_F(Cli, BadValuesMissingDirectoriesAndUnreadableLogsFailWithOneLine) {
    const std::string dirText = Utf8(dir.path());
    const std::vector<std::vector<std::string>> cases = {
        {"report"},
        {"report", "--dir", dirText, "--from", "01.03.2004"},
        {"report", "--dir", dirText, "--from", "1.3.2004", "--to", "31.03.2004"},
        {"report", "--dir", dirText, "--from", "30.02.2004", "--to", "31.03.2004"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--user", "11"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--user", "x"},
        {"report", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "extra"},
        {"list", "--dir", Utf8(dir / "missing"), "--from", "01.03.2004", "--to", "31.03.2004"},
        {"list", "--dir", dirText, "--from", "01.03.2004", "--to", "31.03.2004", "--windows-dir",
         Utf8(dir / "missing")},
        {"import", "--dir", dirText},
        {"import", "--dir", dirText, Utf8(dir / "missing.log")},
        {"import", "--dir", Utf8(dir / "missing"), Utf8(kFixture / "RpModem.log")},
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

// The commands as a user reads them in the help; written here, not taken from the table.
const char* const kCommands[] = {"report", "list", "import", "export", "summary", "chart"};

TEST_F(Cli, EveryHelpFormPrintsToStandardOutputWithStatusZero) {
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        ASSERT_EQ(Run(form), kCliSuccess) << form[0];
        EXPECT_EQ(err.str(), "") << form[0];
        EXPECT_TRUE(out.str().starts_with("taryfon-cli 0.8.6.4 - ")) << out.str();
        for (const char* command : kCommands)
            EXPECT_NE(out.str().find(std::string("\n  ") + command + " "), std::string::npos)
                << form[0] << " does not list " << command;
        EXPECT_NE(out.str().find("0 - wykonano, 1 - praca się nie powiodła, 2 - złe użycie"),
                  std::string::npos);
    }
    for (const std::string command : kCommands) {
        ASSERT_EQ(Run({"help", command}), kCliSuccess) << command;
        const std::string help = out.str();
        EXPECT_TRUE(help.starts_with("Użycie: taryfon-cli " + command + " --dir KATALOG")) << help;
        EXPECT_NE(help.find("\nOpcje:\n  --dir KATALOG "), std::string::npos) << help;
        EXPECT_NE(help.find("\nPrzykład:\n  taryfon-cli " + command + " --dir "), std::string::npos)
            << help;
        EXPECT_NE(help.find("2 - złe użycie"), std::string::npos) << help;
        for (const std::vector<std::string>& form :
             {std::vector<std::string>{command, "--help"},
              {command, "-h"},
              {command, "--dir", Utf8(dir.path()), "--help", "--no-such"}}) {
            EXPECT_EQ(Run(form), kCliSuccess) << ::testing::PrintToString(form);
            EXPECT_EQ(out.str(), help) << ::testing::PrintToString(form);
            EXPECT_EQ(err.str(), "");
        }
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"taryfon.dat"});
}

TEST_F(Cli, EveryExampleOfTheHelpIsAcceptedAsItStands) {
    for (const std::string command : kCommands) {
        ASSERT_EQ(Run({"help", command}), kCliSuccess);
        const std::string help = out.str();
        const size_t start = help.find("Przykład:\n  taryfon-cli ") + 24;
        std::istringstream example(help.substr(start, help.find('\n', start) - start));
        std::vector<std::string> arguments;
        for (std::string word; example >> word;)
            arguments.push_back(word);
        // The example's folder is not there, so the command stops right after its options
        // were read, as a call with nothing wrong in it does.
        EXPECT_NE(Run(arguments), kCliSuccess);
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
    auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, period.begin(), period.end());
        return arguments;
    };
    const std::string general = "Użycie: taryfon-cli POLECENIE OPCJE... (polecenia: report, list, "
                                "import, export, summary, chart)\nWięcej: taryfon-cli --help\n";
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
        EXPECT_EQ(Run(c.arguments), kCliFailure) << call;
        EXPECT_EQ(out.str(), "") << call;
        const std::string text = err.str();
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
    ASSERT_TRUE(expected.starts_with("{")) << expected;
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--json"}, {"--json", "--format", "json"}}) {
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
    EXPECT_EQ(std::string(written->begin(), written->end()), expected);
}

} // namespace
} // namespace taryfon
