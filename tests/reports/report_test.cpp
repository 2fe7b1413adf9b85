/*
 * Checks the text report of the list, from its exact bytes to the way it replaces the old file.
 * Each report is taken from a freshly rebuilt ledger, so it prices rows as the list does. One test
 * compares a whole report with a stored file, and the others look at single lines after splitting
 * the text and converting it to UTF-8. A write that breaks off must leave the old report or the
 * complete new one, never a mixture.
 */
#include "reports/report.h"

#include "reports/ledger.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "reports/list_builder.h"
#include "support/break_each_operation.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::TempDir;

const std::filesystem::path kFixture = std::filesystem::path(TARYFON_TEST_DATA) / "report";

class Report : public ::testing::Test {
protected:
    Ledger ledger = MarchLedger();
    ConnectionTable& table = ledger.table;
    SettingsBlock& settings = ledger.settings;
    ListPeriod& period = ledger.period;

    static Ledger MarchLedger() {
        Ledger ledger;
        ledger.table = ConnectionTable(kRecordBytes * 12000);
        ledger.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 0};
        return ledger;
    }

    // What one run of the program does: build the list, show its totals, write the report.
    std::string ReportOfList() {
        // The rebuild comes first, as the totals handed to the request have to belong to the
        // current table, settings and period.
        ledger.Rebuild();
        return ledger.ReportText(
            ledger.MakeReportRequest(period.periodFrom, period.periodTo, ledger.Totals()));
    }
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            // An EXPECT, as an ASSERT cannot be used in a function that returns a value. The break
            // below it is needed: npos + 2 wraps round to 1, and the loop would read the text
            // again.
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(Cp1250ToUtf8(text.substr(at, end - at)));
            at = end + 2;
        }
        return lines;
    }
};

TEST_F(Report, MatchesTheExpectedFileByteForByte) {
    table.SetFromFileBytes(ReadFileBytes(kFixture / "taryfon.dat").value());
    const auto expected = ReadFileBytes(kFixture / "Wykaz.expected.txt").value();
    const std::string text = ReportOfList();
    // Compared as raw bytes with no conversion, so code page, padding and line ends all count.
    EXPECT_EQ(text, std::string(expected.begin(), expected.end()));

    TempDir program;
    ASSERT_EQ(WriteReportFile(program.path(), text, DiskFiles()), 0);
    EXPECT_EQ(ReportFile(program.path()), program / "Wykaz.txt");
    EXPECT_EQ(ReadFileBytes(program / "Wykaz.txt"), expected);
    // A missing folder is not created: the write reports -1.
    EXPECT_EQ(WriteReportFile(program / "missing", text, DiskFiles()), -1);
}

// A full disk or a power cut at any step of writing the report leaves the old report whole,
// or the new one.
TEST_F(Report, ABrokenWriteLeavesTheOldReportOrTheWholeNewOne) {
    using testing::BreakEachOperation;
    using testing::Bytes;
    using Fault = testing::FaultyFiles::Fault;
    TempDir program;
    // The two contents differ in length and in their bytes, so a mixture of them equals neither.
    const Bytes old(300, 'o');
    const std::string text = "  Wykaz\r\n" + std::string(500, 'n') + "\r\n";
    const Bytes fresh(text.begin(), text.end());
    const auto layOut = [&] { testing::Lay({&program}, {{program / "Wykaz.txt", old}}); };
    const auto write = [&](Files& files) { return WriteReportFile(program.path(), text, files); };
    BreakEachOperation(layOut, write, [&](int result, Fault fault) {
        const Bytes left = testing::ReadOrMarker(program / "Wykaz.txt");
        // A reported error means the old report is untouched. Success after a failing operation
        // means the new one is in place. With the other kind of fault either report will do, as
        // long as it is whole.
        if (result != 0)
            EXPECT_EQ(left, old);
        else if (fault == Fault::Fail)
            EXPECT_EQ(left, fresh);
        else
            EXPECT_TRUE(left == old || left == fresh);
    });
}

TEST_F(Report, AnEmptyListGivesTheHeaderAndTheSummary) {
    settings.hourlyPackage = 1;
    const std::vector<std::string> lines = Lines(ReportOfList());
    // Six header lines, two lines after the empty table and fifteen of summary. Rows are inserted
    // from index 6 on and move everything below them down.
    ASSERT_EQ(lines.size(), 6u + 2 + 15);
    EXPECT_EQ(lines[0], "  Wykaz połączen wykonanych w dniach od 01.03.2004 do 31.03.2004");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "  Użytkownik:  wszyscy");
    EXPECT_EQ(lines[10], "  Liczba połączen:         ----");
    // The package fee is due without a single connection: 13.08 x 1.07 = 13.9956, shown as 14,00.
    EXPECT_EQ(lines[20], "  Koszt łączny:            14,00 zł");
}

TEST_F(Report, PiecesArePaddedAndStrippedOfTheirUnits) {
    settings.zonePackage = 1;
    SetFieldText(settings.user(2).name, "Ola");
    period.listUserFilter = 2;
    ConnectionRecord fast;
    fast.date = MakePackedDate(2004, 3, 1);
    fast.weekday = 1;
    fast.startTime = 10 * 3600;
    fast.durationSeconds = 3 * 3600; // 10:00..13:00, peak: 60 units of 180 s
    fast.speedBps = 56000;
    fast.bytesSent = 123 * 1024;
    fast.flags = 2;
    table.Append(fast);
    ConnectionRecord night = fast;
    night.startTime = 3600; // in the zone
    night.durationSeconds = 600;
    table.Append(night);
    const std::vector<std::string> lines = Lines(ReportOfList());
    // 125952 bytes in 10800 s are 11 whole bytes a second, 88 bps, and 60 units at 0.29 with 7 %
    // VAT are 18.618. "bps" and "zł" are dropped from the cells, but "kB" stays.
    EXPECT_EQ(lines[6], "    1 01.03.2004 10:00:00 03:00:00  56000     123 kB    ---- kB       "
                        "88   60  18.62 B");
    EXPECT_EQ(lines[7], "    2 01.03.2004 01:00:00 00:10:00  56000     123 kB    ---- kB     "
                        "1672 -pt-     -- B");
    // Two rows move the user line from index 8 to 10.
    EXPECT_EQ(lines[10], "  Użytkownik: [B] Ola");
}

TEST_F(Report, PricesGprsRowsAsTheListDoesAndHasNoLengthLimit) {
    settings.gprs = 1;
    for (int i = 0; i < 5000; ++i) {
        ConnectionRecord record;
        // 200 records a day fill 1 to 25 March, each day 200 kB received: 2 blocks, 0.98 net, 1.05
        // with VAT.
        record.date = MakePackedDate(2004, 3, 1 + i / 200);
        record.startTime = i % 200;
        record.durationSeconds = 1;
        record.bytesReceived = 1024;
        table.Append(record);
    }
    const std::string text = ReportOfList();
    EXPECT_GT(text.size(), 409600u);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 6u + 5000 + 2 + 15);
    EXPECT_TRUE(lines[6].ends_with(" -rs-   ----  ")) << lines[6];
    // Index 205 is 6 header lines plus record 199, the last of 1 March, which carries the whole
    // day's cost.
    EXPECT_TRUE(lines[205].ends_with(" -rs-   1.05  ")) << lines[205];
    // A second report prices the same as the first.
    EXPECT_EQ(ReportOfList(), text);
}

} // namespace
} // namespace taryfon
