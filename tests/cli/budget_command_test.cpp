/*
 * Runs the budget command, and the estimates at the end of the summary, in process against a small
 * sample folder and compares the printed text. Each test works on a fresh copy of the data and
 * settings files, so it may delete the settings to see what remains without a budget. The date
 * comes from --today or from the system date handed to Run. The README's example is checked
 * against the real output as well.
 */
#include "cli/cli.h"

#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace taryfon {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::Utf8;

const fs::path kSample = fs::path(TARYFON_TEST_DATA) / "budget";

class CliBudget : public ::testing::Test {
protected:
    TempDir dir;
    std::ostringstream out, err;

    void SetUp() override {
        fs::copy_file(kSample / "taryfon.dat", dir / "taryfon.dat");
        fs::copy_file(kSample / "taryfon.ini", dir / "taryfon.ini");
    }
    // Both streams are emptied first, so after each call they hold that call's output alone. A
    // systemToday of 0 means that no date is known, which WrongUse relies on.
    int Run(std::vector<std::string> arguments, PackedDate systemToday = 0) {
        out.str({});
        err.str({});
        return RunCli(arguments, {}, out, err, systemToday);
    }
    std::vector<std::string> Budget(std::initializer_list<std::string> more = {}) {
        std::vector<std::string> arguments = {"budget", "--dir", Utf8(dir.path())};
        arguments.insert(arguments.end(), more);
        return arguments;
    }
    bool Has(const std::string& text) const { return out.str().find(text) != std::string::npos; }
};

// The warnings listed do not follow from the percentage beside them: the cost has 80 at 75.42 %,
// the time has none at 92.24 %.
TEST_F(CliBudget, JsonOfTheSampleFolder) {
    // March 2004 to the 6th: 5.28 zł and 01:23:01 as the list's totals; 6 of 31 days gone.
    ASSERT_EQ(Run(Budget({"--today", "06.03.2004", "--json"})), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().starts_with("{\n  \"okres\": {\"od\": \"2004-03-01\", \"do\": "
                                      "\"2004-03-31\"},\n  \"dzis\": \"2004-03-06\",\n"))
        << out.str();
    // 5.28 × 31 / 6 = 27.28; 1.72 zł over 26 days = 0.066.
    EXPECT_TRUE(Has("\"koszt\": {\"limit\": 7.00, \"wykorzystano\": 5.28, \"procent\": 75.42, "
                    "\"pozostalo\": 1.72, \"prognoza\": 27.28, \"na_dzien\": 0.07, "
                    "\"ostrzezono\": [80]}"))
        << out.str();
    // 4981 of 5400 s; 4981 × 31 / 6 = 25735.2; 419 s over 26 days = 16.1.
    EXPECT_TRUE(Has("\"czas\": {\"limit\": 5400, \"wykorzystano\": 4981, \"procent\": 92.24, "
                    "\"pozostalo\": 419, \"prognoza\": 25735, \"na_dzien\": 16, "
                    "\"ostrzezono\": []}"))
        << out.str();
    // The limit is 2 x 1024 x 1024; only the start of this object is compared.
    EXPECT_TRUE(Has("\"dane\": {\"limit\": 2097152, "));
    EXPECT_TRUE(out.str().ends_with("}\n}\n"));
}

TEST_F(CliBudget, TheReadmeShowsWhatTheSampleFolderGives) {
    // This runs on the sample folder itself, not on the copy, so the command must not write there.
    ASSERT_EQ(Run({"budget", "--dir", Utf8(kSample), "--today", "06.03.2004", "--json"}),
              kCliSuccess);
    std::ifstream readme(fs::path(TARYFON_TEST_DATA) / ".." / ".." / "README.md");
    std::string line, block;
    bool inBlock = false;
    while (std::getline(readme, line)) {
        // The order of the three tests matters: the command line itself is not collected, because
        // inBlock is set only after the append. The first line without the four-space indent, even
        // a blank one, ends the block.
        if (inBlock && !line.starts_with("    "))
            break;
        if (inBlock)
            block += line.substr(4) + '\n';
        if (line == "    taryfon-cli budget --dir tests/data/budget --today 06.03.2004 --json")
            inBlock = true;
    }
    // If the README or its command line is not found, the block stays empty and the comparison
    // fails.
    EXPECT_EQ(block, out.str());
}

TEST_F(CliBudget, LinesAndWhatIsNotSet) {
    ASSERT_EQ(Run(Budget({"--today", "06.03.2004"})), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().starts_with("  Okres rozliczeniowy:     01.03.2004 - 31.03.2004\n"
                                      "  Dzień:                   06.03.2004 (6 z 31)\n"))
        << out.str();
    // The limit is expected with a decimal comma and the other amounts with a point. The printed
    // 5.28 / 7.00 would be 75.4286 %, yet 75.42 is expected, so the figure must not be replaced by
    // a rounded 75.43.
    EXPECT_TRUE(Has("  Budżet kosztów:          7,00 zł\n"
                    "  Wykorzystano:            5.28 zł (75.42 %)\n"
                    "  Pozostało:               1.72 zł\n"
                    "  Prognoza:                27.28 zł\n"
                    "  Na dzień:                0.07 zł\n"
                    "  Ostrzeżono:              80 %\n"))
        << out.str();

    // Without the file, no budget is set; the month starts on the settings' own day.
    fs::remove(dir / "taryfon.ini");
    ASSERT_EQ(Run(Budget({"--json"}), MakePackedDate(2004, 3, 6)), kCliSuccess) << err.str();
    // Without a budget the document closes right after the date, with no comma left behind and no
    // empty objects.
    EXPECT_EQ(out.str(), "{\n  \"okres\": {\"od\": \"2004-03-01\", \"do\": \"2004-03-31\"},\n"
                         "  \"dzis\": \"2004-03-06\"\n}\n");
    ASSERT_EQ(Run(Budget(), MakePackedDate(2004, 3, 6)), kCliSuccess);
    EXPECT_TRUE(Has("  Budżet:                  nie ustawiono\n")) << out.str();
}

TEST_F(CliBudget, TheSummaryEndsWithTheEstimates) {
    // The month asked for is January, yet the estimates are for the month that holds --today.
    // 07:08:55 is the 25735 seconds of the JSON test: 7 x 3600 + 8 x 60 + 55.
    const std::vector<std::string> summary = {"summary", "--dir",   Utf8(dir.path()), "--month",
                                              "01.2004", "--today", "06.03.2004"};
    ASSERT_EQ(Run(summary), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().ends_with("  Miesiąc rozliczeniowy 01.03.2004 - 31.03.2004:\n\n"
                                    "  Prognoza kosztu:         27.28 zł\n"
                                    "  Prognoza czasu:          07:08:55\n"
                                    "  Prognoza danych:         8.38 MB\n"))
        << out.str();
    // Without the settings file only the cost estimate remains; the time and data lines disappear.
    fs::remove(dir / "taryfon.ini");
    ASSERT_EQ(Run(summary), kCliSuccess) << err.str();
    EXPECT_TRUE(out.str().ends_with(":\n\n  Prognoza kosztu:         27.28 zł\n")) << out.str();
}

TEST_F(CliBudget, WrongUse) {
    // The call without a date is wrong only because Run passes 0 as the system's date. The last
    // argument serves as the label of a failure, so no entry may be empty.
    const std::vector<std::string> wrong[] = {
        Budget({"--today", "32.03.2004"}),
        Budget({"--json", "--json"}),
        Budget({"--from", "01.03.2004"}),
        Budget(),             // no date known
        {"budget", "--json"}, // no folder
        Budget({"--today", "06.03.2004", "dodatkowy"}),
    };
    for (const auto& arguments : wrong) {
        EXPECT_EQ(Run(arguments), kCliWrongUse) << arguments.back();
        EXPECT_TRUE(err.str().starts_with("taryfon-cli: ")) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

} // namespace
} // namespace taryfon
