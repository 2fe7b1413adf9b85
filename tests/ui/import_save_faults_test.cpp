// The import command's save broken at each of its file operations in turn, by a failure or
// by a stop (a power cut): the next start must load the whole old table or the whole imported
// one, and a save that failed is told to the main window.

#include "core/connection_table.h"
#include "program/main_window_view.h"
#include "program/program.h"
#include "support/break_each_operation.h"
#include "support/fake_services.h"
#include "ui/main/import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace taryfon {
namespace {

using testing::BreakEachOperation;
using testing::Bytes;
using testing::FakeServices;
using testing::Lay;
using testing::ReadOrMarker;
using testing::TempDir;
using Fault = testing::FaultyFiles::Fault;

// Two lines around the stored connection of 15.01.2004, in the log's order (newest first).
constexpr const char* kLog = "* RpModem 3.xx log\r\n"
                             "\"20.01.2004\",\"23:59:59\",\"DB B\",3600,5,6\r\n"
                             "\"10.01.2004\",\"09:00:00\",\"   A\",60,100,2000\r\n";

ConnectionRecord Record(PackedDate date, uint16_t weekday, DaySeconds start, int32_t seconds,
                        uint32_t sent, uint32_t received, uint32_t flags) {
    ConnectionRecord record;
    record.date = date;
    record.weekday = weekday;
    record.startTime = start;
    record.durationSeconds = seconds;
    record.bytesSent = sent;
    record.bytesReceived = received;
    record.flags = flags;
    return record;
}

// Thursday 15.01.2004, 12:00:00, user 1, 52000 bit/s.
ConnectionRecord Stored() {
    ConnectionRecord record = Record(MakePackedDate(2004, 1, 15), 4, 43200, 754, 1234, 56789, 1);
    record.speedBps = 52000;
    return record;
}

Bytes BytesOf(std::initializer_list<ConnectionRecord> records) {
    Bytes bytes;
    for (const ConnectionRecord& record : records) {
        const RecordBytes one = SerializeRecord(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes.empty() ? Bytes(kRecordBytes, 0) : bytes;
}

// Counts the main window's "not saved" notices; the rest of the window is not looked at.
class NoticeWindow : public MainWindowView {
public:
    int notSaved = 0;
    void ShowList(const Ledger&, const ListTotals&) override {}
    void ShowTimeStatistics(const TimeStatistics&, bool) override {}
    void DataFileNotSaved() override { ++notSaved; }
};

class ImportSaveFaults : public ::testing::Test {
protected:
    TempDir folder;
    TempDir windows;
    TempDir logs;
    DataFilePaths paths{folder.path(), windows.path()};
    std::filesystem::path log = logs / "RpModem.log";

    void SetUp() override { std::ofstream(log, std::ios::binary) << kLog; }

    // A start of the program over the files on disk, then its import command on the log.
    // -1 when the main window was told the data file was not saved.
    int ImportAndSave(Files& files) {
        FakeServices fakes;
        fakes.fileDialogs.answer = log;
        Program program{fakes.services(files)};
        NoticeWindow window;
        program.AttachMainWindow(&window);
        program.paths = paths;
        EXPECT_EQ(AllocateConnectionTable(paths, program.ledger.table), 0);
        LoadConnectionTable(paths, program.ledger.table, DiskFiles());
        EXPECT_TRUE(ImportCommandEnabled(program.ledger.table));
        EXPECT_TRUE(RunImportCommand(program, 0));
        return window.notSaved == 0 ? 0 : -1;
    }

    Bytes LoadedTable() {
        ConnectionTable table;
        EXPECT_EQ(AllocateConnectionTable(paths, table), 0);
        LoadConnectionTable(paths, table, DiskFiles());
        return table.TableBytes();
    }

    // Breaks every operation of the import's save over the files `before` and checks that
    // the next start loads `old` or `fresh`, and that the import can then be made again.
    void BreakTheImport(const std::map<std::filesystem::path, Bytes>& before, const Bytes& old,
                        const Bytes& fresh) {
        const auto layOut = [&] { Lay({&folder, &windows}, before); };
        const auto save = [&](Files& files) { return ImportAndSave(files); };
        BreakEachOperation(layOut, save, [&](int result, Fault fault) {
            if (result != 0) {
                EXPECT_EQ(ReadOrMarker(paths.dataFile()), old);
            }
            const Bytes loaded = LoadedTable();
            if (fault == Fault::Fail && result == 0)
                EXPECT_EQ(loaded, fresh);
            else
                EXPECT_TRUE(loaded == old || loaded == fresh);
            if (loaded == old) {
                ASSERT_EQ(ImportAndSave(DiskFiles()), 0);
                EXPECT_EQ(ReadOrMarker(paths.dataFile()), fresh);
                EXPECT_EQ(ReadOrMarker(paths.windowsBackupFile()), fresh);
            }
        });
    }
};

const ConnectionRecord kTenth = Record(MakePackedDate(2004, 1, 10), 6, 32400, 60, 100, 2000, 1);
const ConnectionRecord kTwentieth =
    Record(MakePackedDate(2004, 1, 20), 2, 86399, 3600, 5, 6, kManualMark | 2);

TEST_F(ImportSaveFaults, IntoATableOfOneRecordWithBothBackups) {
    const Bytes old = BytesOf({Stored()});
    BreakTheImport({{paths.dataFile(), old},
                    {paths.backupFile(), BytesOf({})},
                    {paths.windowsBackupFile(), old}},
                   old, BytesOf({kTenth, Stored(), kTwentieth}));
}

TEST_F(ImportSaveFaults, IntoAnEmptyDataFileWithoutBackups) {
    const Bytes old = BytesOf({});
    BreakTheImport({{paths.dataFile(), old}}, old, BytesOf({kTenth, kTwentieth}));
}

} // namespace
} // namespace taryfon
