/*
 * Runs the import command against a fake file dialog, a fake message box and real files in two
 * temporary folders, one for the program and one standing for the Windows directory. The answer
 * given to the dialog decides which log is read; its lines go into the connection table, which is
 * sorted and saved to the data file. The tests check the result together with the table, the file
 * and the messages, so that a refused import is seen to leave the data alone.
 */
#include "ui/main/import_command.h"

#include "core/connection_table.h"
#include "core/file_io.h"
#include "program/program.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::FakeServices;
using testing::TempDir;

// Lines of the log with dates out of order: 03.01, 01.01, 02.01 of 2004.
std::vector<uint8_t> UnsortedLog() {
    const std::string log = "\"03.01.2004\",\"10:00:00\",\"DBwB\",60,1,1\r\n"
                            "\"01.01.2004\",\"10:00:00\",\"DBwB\",60,2,2\r\n"
                            "\"02.01.2004\",\"10:00:00\",\"DBwB\",60,3,3\r\n";
    return {log.begin(), log.end()};
}

class ImportCommand : public ::testing::Test {
protected:
    FakeServices fakes;
    Program program{fakes.services()};
    TempDir folder, windows;

    void SetUp() override {
        program.paths = {folder.path(), windows.path()};
        ASSERT_EQ(WriteFileDirect(windows / "RpModem.log", UnsortedLog()), 0);
    }
};

TEST_F(ImportCommand, AsksForTheLogInTheWindowsDirectory) {
    // The fake dialog has been given no answer, so no log is chosen and the command returns an
    // empty result. The title, filter and suggested path are still recorded.
    EXPECT_FALSE(RunImportCommand(program, 5));
    EXPECT_EQ(fakes.fileDialogs.title, "-= Wybierz plik =-");
    EXPECT_EQ(fakes.fileDialogs.filter, "Log Files|*.log|All Files|*.*");
    EXPECT_EQ(fakes.fileDialogs.initial, windows / "RpModem.log");
    EXPECT_TRUE(program.ledger.table.empty());
    EXPECT_FALSE(FileExists(program.paths.dataFile()));
}

TEST_F(ImportCommand, AnUnreadableLogChangesNothing) {
    // Here a file is chosen but does not exist. The command must give up before saving, so no data
    // file appears.
    fakes.fileDialogs.answer = windows / "missing.log";
    EXPECT_FALSE(RunImportCommand(program, 5));
    EXPECT_TRUE(program.ledger.table.empty());
    EXPECT_FALSE(FileExists(program.paths.dataFile()));
}

TEST_F(ImportCommand, ImportsSortsAndSaves) {
    fakes.fileDialogs.answer = windows / "RpModem.log";
    const auto result = RunImportCommand(program, 5);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->added, 3u);
    const ConnectionTable& table = program.ledger.table;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].date, MakePackedDate(2004, 1, 1));
    EXPECT_EQ(table[1].date, MakePackedDate(2004, 1, 2));
    EXPECT_EQ(table[2].date, MakePackedDate(2004, 1, 3));
    // The file must equal the table's bytes after sorting, which shows that the save follows the
    // sort and not just the import.
    EXPECT_EQ(ReadFileBytes(program.paths.dataFile()).value(), table.TableBytes());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Records behind an empty first slot are not listed, yet the import's save would drop them.
TEST_F(ImportCommand, ADataFileWithBytesBehindItsEmptyFirstSlotIsNotImportedInto) {
    ConnectionTable hidden;
    ConnectionRecord record;
    record.date = MakePackedDate(2004, 1, 5);
    record.durationSeconds = 60;
    ASSERT_EQ(hidden.Append(record), 0);
    // One zeroed record serves as the empty first slot. The real record follows it, so the file is
    // two records long while loading stops at the first.
    std::vector<uint8_t> file(kRecordBytes, 0);
    const std::vector<uint8_t> behind = hidden.TableBytes();
    file.insert(file.end(), behind.begin(), behind.end());
    ASSERT_EQ(WriteFileDirect(folder / "taryfon.dat", file), 0);
    // The file has to be loaded by a start, since the refusal depends on what the program found
    // behind the table's end.
    ASSERT_EQ(program.Start({folder / "taryfon.exe", windows.path(), std::string("Ola")}),
              StartOutcome::Run);
    EXPECT_TRUE(program.ledger.table.empty());

    fakes.fileDialogs.answer = windows / "RpModem.log";
    EXPECT_FALSE(RunImportCommand(program, 5));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "Plik danych ma zapisane bajty za pierwszym pustym wpisem, których program nie "
              "wczytuje; import zapisałby plik bez nich, więc nie został wykonany.");
    // The untouched title shows that the refusal comes before the dialog, although an answer was
    // ready.
    EXPECT_EQ(fakes.fileDialogs.title, "") << "no log was asked for";
    EXPECT_TRUE(program.ledger.table.empty());
    EXPECT_EQ(ReadFileBytes(folder / "taryfon.dat"), file);
}

TEST_F(ImportCommand, AFullTableIsToldAndWhatFitKept) {
    // Room for three records' bytes takes only two records, so the third log line does not fit.
    // The import still returns a result, with tableFull set, and the two stored records stay.
    program.ledger.table = ConnectionTable(kRecordBytes * 3);
    fakes.fileDialogs.answer = windows / "RpModem.log";
    const auto result = RunImportCommand(program, 5);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->tableFull);
    EXPECT_EQ(program.ledger.table.size(), 2u);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - informacja");
    // The 5 passed to the command comes back as the owner of the message.
    EXPECT_EQ(fakes.messages.shown[0].owner, 5u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Error: Brak Pamięci dla wpisów nowych danych\r\n"
                                            "Należy zamknąć program i uruchomić go jeszcze raz");
}

} // namespace
} // namespace taryfon
