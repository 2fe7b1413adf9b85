/*
 * Runs a TariffComparison over a ledger holding one call and over tariff files written to a
 * temporary directory. The ledger's own tariff is row 0, and the files given to AddFiles follow as
 * further rows, priced on the same call. AddFiles and SaveCurrent report failure as CP1250 text
 * and success as an empty string, so the tests convert the longer texts to UTF-8 before comparing
 * them.
 */
#include "ui/main/tariff_comparison.h"

#include "core/cp1250.h"
#include "core/dates.h"
#include "core/file_io.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace taryfon {
namespace {

using testing::TempDir;

class TariffComparisonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectionRecord record; // Monday 01.03.2004, 10:00, 181 s: 2 peak units of 29 gr
        record.date = MakePackedDate(2004, 3, 1);
        record.weekday = static_cast<uint16_t>(DayOfWeek(record.date));
        record.startTime = 10 * 3600;
        record.durationSeconds = 181;
        ledger.table.Append(record);
        // The last value filters the list on user 2, shown as [B]. The record has no user, so a
        // test that wants the call counted must first set listUserFilter to 0.
        ledger.period = {MakePackedDate(2004, 3, 1), MakePackedDate(2004, 3, 31), 2};
        ledger.settings.user(2).name = {'O', 'l', 'a'};
        single.flatRateOnly = 1;
        single.flatUnitPrice = 10;
        std::string error;
        ASSERT_EQ(SaveTariffFile(dir / "a.taryfa", "A", single, error, DiskFiles()), 0);
    }

    // Member initialisers run before SetUp, so the table is already replaced when the record is
    // appended.
    Ledger ledger{[] {
        Ledger l;
        l.table = ConnectionTable(kRecordBytes * 8);
        return l;
    }()};
    SettingsBlock single;
    TempDir dir;
};

TEST_F(TariffComparisonTest, ShowsTheListsPeriodAndUserWithTheCurrentTariffFirst) {
    TariffComparison comparison(ledger, DiskFiles());
    EXPECT_EQ(Cp1250ToUtf8(comparison.PeriodText()),
              "Okres: 01.03.2004 - 31.03.2004, użytkownik: [B] Ola");
    ASSERT_EQ(comparison.rows().size(), 1u);
    EXPECT_EQ(comparison.rows()[0].name, "Bieżąca taryfa");
    EXPECT_EQ(comparison.rows()[0].connections, 0u); // the record has no user
    EXPECT_FALSE(comparison.CanRemove(0));
}

TEST_F(TariffComparisonTest, FilesAreAddedReadAgainInTheirPlaceAndRemoved) {
    // Without this the userless call would be filtered out, and the totals of 21 and 107 below
    // depend on it.
    ledger.period.listUserFilter = 0;
    TariffComparison comparison(ledger, DiskFiles());
    // The file holds nothing but a name, so it is refused for the missing flatRateOnly.
    std::ofstream(dir / "b.taryfa") << "nazwa=B\n";
    EXPECT_EQ(Cp1250ToUtf8(
                  comparison.AddFiles({dir / "a.taryfa", dir / "b.taryfa", dir / "brak.taryfa"})),
              "Nie dodano pliku taryfy:\r\nb.taryfa, wiersz 1: brak pola flatRateOnly\r\n"
              "brak.taryfa: nie można odczytać pliku");
    ASSERT_EQ(comparison.rows().size(), 2u);
    EXPECT_EQ(comparison.rows()[1].name, "A");
    EXPECT_EQ(comparison.rows()[1].total, 21); // 2 units of 10 gr with 7 %
    EXPECT_TRUE(comparison.rows()[1].cheapest);

    // The same file changed and added again replaces its row.
    single.flatUnitPrice = 50;
    std::string error;
    ASSERT_EQ(SaveTariffFile(dir / "a.taryfa", "A2", single, error, DiskFiles()), 0);
    EXPECT_EQ(comparison.AddFiles({dir / "a.taryfa"}), "");
    ASSERT_EQ(comparison.rows().size(), 2u);
    EXPECT_EQ(comparison.rows()[1].name, "A2");
    // The price is now 50 gr: 2 units make 100 gr, and 7 % on top gives 107.
    EXPECT_EQ(comparison.rows()[1].total, 107);

    ASSERT_EQ(SaveTariffFile(dir / "c.taryfa", "C", single, error, DiskFiles()), 0);
    EXPECT_EQ(comparison.AddFiles({dir / "c.taryfa"}), "");
    EXPECT_TRUE(comparison.CanRemove(2));
    // Rows 0 to 2 exist here, so 3 is just past the end.
    EXPECT_FALSE(comparison.CanRemove(3));
    comparison.Remove(0); // the current tariff stays
    // Remove(0) shifted nothing, so row 1 is still A2, and C moves up from row 2.
    comparison.Remove(1);
    ASSERT_EQ(comparison.rows().size(), 2u);
    EXPECT_EQ(comparison.rows()[0].name, "Bieżąca taryfa");
    EXPECT_EQ(comparison.rows()[1].name, "C");
    // Adding the removed file again adds it anew, after the others.
    EXPECT_EQ(comparison.AddFiles({dir / "a.taryfa"}), "");
    ASSERT_EQ(comparison.rows().size(), 3u);
    EXPECT_EQ(comparison.rows()[2].name, "A2");
}

TEST_F(TariffComparisonTest, SavesOnlyToATariffFile) {
    TariffComparison comparison(ledger, DiskFiles());
    EXPECT_EQ(comparison.SaveCurrent(dir / "obecna.taryfa"), "");
    std::string error;
    const std::optional<TariffFile> saved =
        ReadTariffFile(dir / "obecna.taryfa", error, DiskFiles());
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->name, "obecna");
    EXPECT_TRUE(Cp1250ToUtf8(comparison.SaveCurrent(dir / "taryfon.cfg"))
                    .starts_with("Plik taryfy musi mieć rozszerzenie .taryfa:\r\n"));
    EXPECT_FALSE(FileExists(dir / "taryfon.cfg"));
    // The directory "brak" was never created, so the extension passes and the writing itself
    // fails.
    EXPECT_TRUE(Cp1250ToUtf8(comparison.SaveCurrent(dir / "brak" / "x.taryfa"))
                    .starts_with("Nie zapisano taryfy:\r\nnie można zapisać "));
}

} // namespace
} // namespace taryfon
