/*
 * Drives the command-line entry point RunCli in-process and checks how it compares phone tariffs
 * over a date range. The fixture gives a test its own temporary directory with a copy of the call
 * data; helpers build a compare command, run it and capture both output streams. The success path
 * chains commands: a tariff is saved to a file, edited into a cheaper one, and both are compared
 * against the total that the list command prints. The remaining tests cover refused arguments and
 * files, with exact Polish messages and exit statuses, and a documentation sample that must stay
 * readable.
 */
#include "cli/cli.h"

#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::Utf8;

const fs::path kFixture = fs::path(TARYFON_TEST_DATA) / "report";

class CompareCli : public ::testing::Test {
protected:
    TempDir dir;
    std::ostringstream out, err;

    // Works on a copy, so files the commands write land in the temporary directory and not in the
    // shared test data. No taryfon.cfg is copied; the check at the end of the refusal test depends
    // on that.
    void SetUp() override { fs::copy_file(kFixture / "taryfon.dat", dir / "taryfon.dat"); }

    int Run(std::vector<std::string> arguments) {
        // Both streams are emptied first, so they hold the latest run alone. Text needed after
        // another Run must be copied out before it.
        out.str({});
        err.str({});
        return RunCli(arguments, {}, out, err);
    }
    // Builds the arguments without running anything. The files go last, after the options, in the
    // order given, and the JSON rows are expected in that same order.
    std::vector<std::string> Compare(std::vector<std::string> files, bool json = false) {
        std::vector<std::string> arguments = {"compare",    "--dir", Utf8(dir.path()), "--from",
                                              "01.03.2004", "--to",  "31.03.2004"};
        if (json)
            arguments.push_back("--json");
        arguments.insert(arguments.end(), files.begin(), files.end());
        return arguments;
    }
    // Uses a non-fatal check, so the text is still returned and the caller's comparison also
    // reports what was printed.
    std::string ErrorLine() const {
        std::string text = err.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        return text;
    }
};

TEST_F(CompareCli, ASavedCurrentTariffComparesEqualToTheListsTotal) {
    const std::string saved = Utf8(dir / "Obecna.taryfa");
    ASSERT_EQ(Run({"tariff", "--dir", Utf8(dir.path()), "--save", saved}), kCliSuccess)
        << err.str();
    // A cheaper single rate: 10 gr for every 180 s.
    const std::vector<uint8_t> bytes = ReadFileBytes(dir / "Obecna.taryfa").value();
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\nnazwa=Obecna\n"), std::string::npos);
    // These keys must exist in the saved file: if one is missing, find gives npos and replace
    // throws std::out_of_range, ending the test here.
    for (auto [from, to] : {std::pair{"flatRateOnly=0", "flatRateOnly=1"},
                            std::pair{"flatUnitPrice=29", "flatUnitPrice=10"},
                            std::pair{"nazwa=Obecna", "nazwa=Tania"}})
        text.replace(text.find(from), std::string(from).size(), to);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // compare reads it. Binary mode keeps the line endings as they were read.
    std::ofstream(dir / "tania.taryfa", std::ios::binary) << text;

    ASSERT_EQ(
        Run({"list", "--dir", Utf8(dir.path()), "--from", "01.03.2004", "--to", "31.03.2004"}),
        kCliSuccess);
    const std::string list = out.str();
    // Takes the number between the label's tab and the next space, then swaps the decimal comma
    // for a dot so std::stod reads all of it: "12,34 " would give 12.34.
    const size_t cost = list.find("Koszt łączny\t");
    ASSERT_NE(cost, std::string::npos);
    std::string listTotal = list.substr(cost + std::string("Koszt łączny\t").size());
    listTotal = listTotal.substr(0, listTotal.find(' '));
    std::replace(listTotal.begin(), listTotal.end(), ',', '.');

    ASSERT_EQ(Run(Compare({saved, Utf8(dir / "tania.taryfa")}, true)), kCliSuccess) << err.str();
    const nlohmann::json json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["okres"]["od"], "2004-03-01");
    EXPECT_EQ(json["okres"]["do"], "2004-03-31");
    const auto& rows = json["wiersze"];
    // Row 0 is the current tariff, which compare adds by itself, so two files give three rows. The
    // fatal check guards the indexing below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["nazwa"], "Bieżąca taryfa");
    EXPECT_EQ(rows[0]["plik"], "taryfon.cfg");
    EXPECT_DOUBLE_EQ(rows[0]["razem_zl"].get<double>(), std::stod(listTotal));
    EXPECT_EQ(rows[1]["nazwa"], "Obecna");
    EXPECT_EQ(rows[1]["plik"], saved);
    // Saving and reading back must not change the price at all, hence exact equality and a
    // difference of zero.
    EXPECT_EQ(rows[1]["razem_zl"], rows[0]["razem_zl"]);
    EXPECT_EQ(rows[1]["roznica_zl"], 0.0);
    EXPECT_EQ(rows[2]["nazwa"], "Tania");
    EXPECT_LT(rows[2]["razem_zl"].get<double>(), rows[0]["razem_zl"].get<double>());
    EXPECT_LT(rows[2]["roznica_procent"].get<double>(), 0.0);
    for (const char* key : {"polaczenia", "jednostki", "koszt_netto_zl", "koszt_brutto_zl",
                            "oplata_pakietu_zl", "gprs_zl", "roznica_zl"})
        EXPECT_TRUE(rows[2].contains(key)) << key;
    EXPECT_EQ(rows[0]["najtanszy"], false);
    EXPECT_EQ(rows[1]["najtanszy"], false);
    EXPECT_EQ(rows[2]["najtanszy"], true);

    ASSERT_EQ(Run(Compare({Utf8(dir / "tania.taryfa")})), kCliSuccess);
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    // Five lines for one file: the period, a second line not checked here, the column header, the
    // current tariff and the file's tariff.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], "Okres: 01.03.2004 - 31.03.2004");
    EXPECT_TRUE(all[2].starts_with("Taryfa\tPlik\tPołączenia\t")) << all[2];
    EXPECT_TRUE(all[3].starts_with("Bieżąca taryfa\ttaryfon.cfg\t")) << all[3];
    EXPECT_TRUE(all[4].starts_with("Tania\t")) << all[4];
    EXPECT_TRUE(all[4].ends_with("\t*")) << all[4];
}

TEST_F(CompareCli, WrongUseAndRefusedFilesFailWithOneLine) {
    const std::string cfg = Utf8(dir / "taryfon.cfg");
    // Bad arguments are expected to give kCliWrongUse, while files that cannot be read, parsed or
    // written give kCliFailure. The reversed-dates case names the malformed file on purpose:
    // expecting the date message pins that dates are checked before the file is read.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"tariff", "--dir", Utf8(dir.path())}, kCliWrongUse, "brak opcji --save (plik .taryfa)"},
        {{"tariff", "--dir", Utf8(dir.path()), "--save", cfg},
         kCliWrongUse,
         "plik taryfy musi mieć rozszerzenie .taryfa: " + cfg},
        {{"tariff", "--dir", Utf8(dir.path()), "--save", Utf8(dir / ".taryfa")},
         kCliWrongUse,
         "plik taryfy musi mieć rozszerzenie .taryfa: " + Utf8(dir / ".taryfa")},
        {{"tariff", "--dir", Utf8(dir.path()), "--save", Utf8(dir / "brak" / "t.taryfa")},
         kCliFailure,
         "nie można zapisać " + Utf8(dir / "brak" / "t.taryfa")},
        {Compare({}), kCliWrongUse, "podaj co najmniej jeden plik taryfy"},
        {Compare({Utf8(dir / "nie ma.taryfa")}), kCliFailure,
         "nie ma.taryfa: nie można odczytać pliku"},
        {Compare({Utf8(dir / "zla.taryfa")}), kCliFailure,
         "zla.taryfa, wiersz 2: nieznane pole cena"},
        {{"compare", "--dir", Utf8(dir.path()), "--from", "02.03.2004", "--to", "01.03.2004",
          Utf8(dir / "zla.taryfa")},
         kCliWrongUse,
         "data --from jest późniejsza niż --to"},
    };
    std::ofstream(dir / "zla.taryfa") << "# cennik\ncena=7\n";
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.status) << c.error;
        EXPECT_EQ(ErrorLine(), "taryfon-cli: " + c.error + "\n");
    }
    // Wrong options are told with the command's usage after them.
    const std::vector<std::string> twice = {
        "compare", "--dir",      Utf8(dir.path()), "--from", "01.03.2004",
        "--to",    "31.03.2004", "--json",         "--json", Utf8(dir / "zla.taryfa")};
    EXPECT_EQ(Run(twice), kCliWrongUse);
    EXPECT_TRUE(err.str().starts_with("taryfon-cli: opcja podana dwa razy: --json\nUżycie: "
                                      "taryfon-cli compare --dir KATALOG"))
        << err.str();
    EXPECT_EQ(Run({"list", "--dir", Utf8(dir.path()), "--json"}), kCliWrongUse);
    EXPECT_TRUE(err.str().starts_with("taryfon-cli: list nie przyjmuje opcji --json\n"))
        << err.str();
    // One case above named this very path as its save target, so a refused save must not leave a
    // file behind.
    EXPECT_FALSE(FileExists(dir / "taryfon.cfg"));
}

TEST_F(CompareCli, TheREADMEsExampleTariffFileReads) {
    const fs::path sample =
        fs::path(TARYFON_TEST_DATA) / ".." / ".." / "docs" / "taryfy" / "nocny.taryfa";
    ASSERT_EQ(Run(Compare({Utf8(sample)})), kCliSuccess) << err.str();
    // The leading newline and trailing tab pin the name as the whole first column of a row.
    EXPECT_NE(out.str().find("\nPakiet nocny 0-6\t"), std::string::npos) << out.str();
}

} // namespace
} // namespace taryfon
