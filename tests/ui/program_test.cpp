/*
 * Tests the program object from start-up to the end of a monitored connection. The start-up tests
 * lay out data, settings and snapshot files, call Start with given system facts and check which
 * files were read, changed or left alone and which user slot was taken. The monitor tests replace
 * remote access, timers, clock and views with fakes and move a connection along by hand: set a
 * line state, poll, run the seconds, then check what the main window was told and what the table
 * stored. Each test builds its own Program, since Start and the monitor change its state.
 */
#include "program/program.h"

#include "core/current_connection.h"
#include "core/file_io.h"
#include "program/main_window_view.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

namespace taryfon {
namespace {

using testing::FakeServices;
using testing::TempDir;

// The date and the duration tell the records apart; the other fields are the same in each, so
// whole records can be compared with ==.
ConnectionRecord Stored(int day, int32_t seconds) {
    ConnectionRecord record;
    record.date = MakePackedDate(2004, 3, static_cast<uint16_t>(day));
    record.startTime = 36000;
    record.durationSeconds = seconds;
    return record;
}

TEST(ProgramFileName, OnlyTaryfonExeInAnyLetterCase) {
    const struct {
        std::u16string name;
        bool runs;
    } cases[] = {
        {u"taryfon.exe", true},       {u"TARYFON.EXE", true},
        {u"TaRyFoN.ExE", true},       {u"tary\u00ADfon.exe", false},
        {u"taryfon2.exe", false},     {u"taryfon.ex", false},
        {u"taryfon.exe.exe", false},  {u"", false},
        {u"t\u0430ryfon.exe", false}, {u"taryfon .exe", false},
        {u"TARYFON\u0130EXE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsProgramFileName(c.name), c.runs) << c.name.size();
}

class StartUp : public ::testing::Test {
protected:
    // Declared before the program, which is built from its services and so must not outlive it.
    FakeServices fakes;
    Program program{fakes.services()};
    TempDir folder, windows;

    // No program file is created in the folder; the start gets the path as a plain fact, and its
    // file name is what the tests vary.
    SystemFacts Facts(const char* fileName = "taryfon.exe") {
        return {folder / fileName, windows.path(), std::string("Ola")};
    }
    // An ASSERT in a helper leaves only the helper. The test itself runs on, already marked as
    // failed.
    void WriteData(std::vector<ConnectionRecord> records) {
        ConnectionTable table;
        for (const ConnectionRecord& record : records)
            table.Append(record);
        ASSERT_EQ(WriteFileDirect(folder / "taryfon.dat", table.TableBytes()), 0);
    }
    void WriteSettings(const SettingsBlock& settings) {
        ASSERT_EQ(SaveSettings(folder / "taryfon.cfg", settings, DiskFiles()), 0);
    }
    // Gives an optional, so two readings can be compared as a whole, a missing file included.
    std::optional<std::vector<uint8_t>> Bytes(const char* name) {
        return ReadFileBytes(folder / name);
    }
};

TEST_F(StartUp, AnotherProgramFileNameReadsAndWritesNothing) {
    WriteData({Stored(1, 60)});
    // This writes polaczenie.dat, the snapshot of a running connection that a normal start takes
    // over into the table and then removes. Here it has to survive.
    ASSERT_EQ(WriteCurrentConnectionFile(folder.path(), Stored(2, 30), DiskFiles()), 0);
    SettingsBlock settings;
    settings.autoStartEntries[0].runAtProgramStart = 1;
    SetFieldText(settings.autoStartEntries[0].path, "C:\\poczta.exe");
    WriteSettings(settings);
    const auto data = Bytes("taryfon.dat");
    const auto config = Bytes("taryfon.cfg");

    EXPECT_EQ(program.Start(Facts("tary\u00ADfon.exe")), StartOutcome::WrongProgramFile);
    EXPECT_TRUE(program.ledger.table.empty());
    EXPECT_EQ(program.currentUserNumber, 0);
    EXPECT_EQ(Bytes("taryfon.dat"), data);
    EXPECT_EQ(Bytes("taryfon.cfg"), config);
    EXPECT_TRUE(FileExists(folder / "polaczenie.dat"));
    // AutoStart entries may be opened a little after Start returns, so an immediate check would
    // pass too early. The short wait gives a wrongly started entry time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fakes.shell->opened.empty());
}

TEST_F(StartUp, LoadsSettingsAndDataThenRecoversThenFindsTheUserThenStartsAutoStart) {
    // 3100 stored records widen the table beyond the default 128000 bytes.
    std::vector<ConnectionRecord> records(3100, Stored(1, 60));
    WriteData(records);
    ASSERT_EQ(WriteCurrentConnectionFile(folder.path(), Stored(2, 30), DiskFiles()), 0);
    SettingsBlock settings;
    SetFieldText(settings.user(1).name, "Ala");
    SetFieldText(settings.user(2).name, "Ola");
    settings.autoStartEntries[3].runAtProgramStart = 1;
    SetFieldText(settings.autoStartEntries[3].path, "C:\\poczta.exe");
    WriteSettings(settings);
    const auto config = Bytes("taryfon.cfg");

    ASSERT_EQ(program.Start(Facts("TARYFON.EXE")), StartOutcome::Run);
    EXPECT_EQ(program.paths.programDirectory, folder.path());
    EXPECT_EQ(program.paths.windowsDirectory, windows.path());
    EXPECT_EQ(program.ledger.table.capacityBytes(), 3100u * 40 + 8040);
    // The snapshot comes after the loaded records, and the data file holds them all.
    ASSERT_EQ(program.ledger.table.size(), 3101u);
    // The loaded records take the indexes 0 to 3099, so 3100 is the recovered one at the end.
    EXPECT_EQ(program.ledger.table[3100], Stored(2, 30));
    // value() throws if the file is missing, which fails the test instead of comparing nothing.
    EXPECT_EQ(Bytes("taryfon.dat").value(), program.ledger.table.TableBytes());
    EXPECT_FALSE(FileExists(folder / "polaczenie.dat"));
    // "Ola" is found in slot 2 of the loaded settings, which stay as they were.
    EXPECT_EQ(program.currentUserNumber, 2);
    // A user who already has a slot causes no save, so the file must match byte for byte.
    EXPECT_EQ(Bytes("taryfon.cfg"), config);
    // Polls for up to 500 times 10 ms, five seconds in all, and stops as soon as the entry has
    // been opened. A fixed sleep would be either slow or unreliable.
    for (int wait = 0; wait < 500 && fakes.shell->opened.empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].path, std::filesystem::path("C:\\poczta.exe"));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(StartUp, ANewUserTakesAFreeSlotAndTheSettingsAreSavedAtOnce) {
    // The folder is empty here: no settings, no data and no snapshot, so Start works from the
    // defaults.
    ASSERT_EQ(program.Start(Facts()), StartOutcome::Run);
    EXPECT_EQ(program.currentUserNumber, 1);
    SettingsBlock saved;
    // Read back into a fresh block, so the name can only have come from the file.
    ASSERT_EQ(LoadSettings(folder / "taryfon.cfg", saved, DiskFiles()), 0);
    EXPECT_EQ(FieldText(saved.user(1).name), "Ola");
    EXPECT_TRUE(program.ledger.table.empty());
    // With nothing loaded or recovered, Start has no reason to write a data file.
    EXPECT_FALSE(FileExists(folder / "taryfon.dat"));
}

TEST(ProgramFiles, StartAndSavesGoThroughTheProgramsOwnFiles) {
    FakeServices fakes;
    // Test and program share this one in-memory store: the test prepares files in it, and the
    // program reads and saves there.
    testing::MemoryFiles files;
    // A folder that isn't expected on the real disk. If any load or save went round the given
    // files, it would either miss the prepared data or leave a trace that the last check finds.
    const std::filesystem::path folder = "/nowhere/on/disk";
    ConnectionTable table;
    table.Append(Stored(1, 60));
    ASSERT_EQ(SaveConnectionTable({folder, {}}, table, files), 0);
    SettingsBlock settings;
    SetFieldText(settings.user(1).name, "Ala");
    ASSERT_EQ(SaveSettings(folder / "taryfon.cfg", settings, files), 0);

    Program program{fakes.services(files)};
    ASSERT_EQ(program.Start({folder / "taryfon.exe", {}, std::string("Ola")}), StartOutcome::Run);
    ASSERT_EQ(program.ledger.table.size(), 1u);
    EXPECT_EQ(program.ledger.table[0], Stored(1, 60));
    // "Ola" took slot 2, and the settings were saved at once, into the same files.
    EXPECT_EQ(program.currentUserNumber, 2);
    SettingsBlock saved;
    ASSERT_EQ(LoadSettings(folder / "taryfon.cfg", saved, files), 0);
    EXPECT_EQ(FieldText(saved.user(2).name), "Ola");

    // The second half covers the way out: a record added in memory must reach the shared store
    // through SaveData.
    program.ledger.table.Append(Stored(2, 30));
    ASSERT_EQ(program.SaveData(), 0);
    ConnectionTable read;
    ReadConnectionTable({folder, {}}, read, files);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(StartUp, AnUnreadableUserNameOrDetectionOffTouchesNoSlot) {
    SystemFacts facts = Facts();
    // An empty user name stands for one the system couldn't supply. No slot is taken then, and so
    // no settings file appears either.
    facts.userName.reset();
    ASSERT_EQ(program.Start(facts), StartOutcome::Run);
    EXPECT_EQ(program.currentUserNumber, 0);
    EXPECT_FALSE(FileExists(folder / "taryfon.cfg"));

    SettingsBlock settings;
    // Detection is on by default, as the other start-up tests rely on it, so it is switched off
    // explicitly here.
    settings.autoDetectUser = 0;
    WriteSettings(settings);
    // A new program is used because the first one has already been through Start and loaded its
    // settings.
    Program second(fakes.services());
    ASSERT_EQ(second.Start(Facts()), StartOutcome::Run);
    EXPECT_EQ(second.currentUserNumber, 0);
    EXPECT_EQ(FieldText(second.ledger.settings.user(1).name), "");
}

TEST_F(StartUp, ADamagedDataFileFallsBackToItsBackup) {
    ConnectionTable backup;
    backup.Append(Stored(5, 10));
    // Only the backup is written; there is no taryfon.dat at all, which is the form of damage this
    // test uses.
    ASSERT_EQ(WriteFileDirect(folder / "taryfon.bak", backup.TableBytes()), 0);
    ASSERT_EQ(program.Start(Facts()), StartOutcome::Run);
    ASSERT_EQ(program.ledger.table.size(), 1u);
    // The start doesn't just load the backup but also puts the data file back with the same bytes.
    EXPECT_EQ(Bytes("taryfon.dat").value(), backup.TableBytes());
}

TEST(VersionCheck, TheMessageIsOwnedByTheMainWindowAndTheKindIsSet) {
    FakeServices fakes;
    Program program(fakes.services());
    program.CheckWindowsVersion({kPlatformNt, 5, 1, 2600, "Service Pack 2"}, 42);
    // NT 5.1 is accepted as kind 2 without a message, while NT 4.0 below gives -1 and a message.
    // Both calls use the same program, so the kind is set again by each check.
    EXPECT_EQ(program.windowsKind, 2);
    EXPECT_TRUE(fakes.messages.shown.empty());

    program.CheckWindowsVersion({kPlatformNt, 4, 0, 1381, "Service Pack 6"}, 42);
    EXPECT_EQ(program.windowsKind, -1);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].owner, 42u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - Version Check");
    // rfind with position 0 tests for a prefix: the text must begin with this and may go on with
    // the rest.
    EXPECT_EQ(fakes.messages.shown[0].text.rfind("Microsoft Windows NT 4.0 (Build 1381)", 0), 0u);
}

} // namespace
} // namespace taryfon

namespace taryfon {
namespace {

// Keeps just the latest session text and statistics but counts the list updates and the calls to
// come forward, so a repeated call shows up in a test.
class MonitorWindowRecorder : public MainWindowView {
public:
    std::string session;
    int lists = 0;
    int shownYourself = 0;
    TimeStatistics statistics;
    void ShowList(const Ledger&, const ListTotals&) override { ++lists; }
    void ShowTimeStatistics(const TimeStatistics& counted, bool) override {
        statistics = counted;
        // New statistics put "Brak" in place of the session time. A test that reads it after a
        // connection therefore knows that the statistics came after the last running time.
        session = "Brak";
    }
    void DataFileNotSaved() override {}
    void ShowSessionTime(std::string_view text) override { session = std::string(text); }
    void ShowYourself() override { ++shownYourself; }
};

// A program with its monitor started over fakes and a main window that records what it
// hears; the accounting tick is run a second at a time.
struct MonitoredProgram {
    // The fakes and the files come first because the program is built from them. The views and the
    // remote access are handed over later by reference, so the tests call StopMonitor while all of
    // them still exist.
    FakeServices fakes;
    testing::MemoryFiles files;
    Program program{fakes.services(files)};
    MonitorWindowRecorder window;
    testing::RecordingMonitorView view;
    testing::RecordingTray tray;
    testing::FakeCaptions captions;
    testing::ScriptedRemoteAccess ras;
    testing::MapPerfStats perf;
    // Refers to the object StartMonitor returned, so it isn't to be used after StopMonitor.
    MonitorWindowModel* model = nullptr;

    explicit MonitoredProgram(uint32_t durationAdjustSeconds = 0) {
        // Both settings are in place before the monitor starts. With no negotiation time to wait
        // for, the first tick already counts, and the numbers in the tests stay simple.
        program.ledger.settings.negotiationSeconds = 0;
        program.ledger.settings.durationAdjustSeconds = durationAdjustSeconds;
        program.paths = {"/prog", {}};
        program.AttachMainWindow(&window);
        model = &program.StartMonitor(view, tray, captions, ras, perf, 7);
    }
    // Needs a running timer, so a connection must have been polled first: begin() of an empty
    // collection can't be dereferenced. The clock moves before the callback, which then finds a
    // full second gone by.
    void Ticks(int seconds) {
        for (int second = 1; second <= seconds; ++second) {
            fakes.clock.tick += 1000;
            fakes.timers.running.begin()->second.callback();
        }
    }
};

TEST(ProgramMonitor, TheMainWindowHearsOfTheConnection) {
    MonitoredProgram monitored;
    Program& program = monitored.program;
    MonitorWindowRecorder& window = monitored.window;
    // Pressed before any connection exists; it makes the main window come forward and doesn't
    // itself connect.
    monitored.model->ButtonPressed();
    EXPECT_EQ(window.shownYourself, 1);
    // Setting a state alone does nothing. The monitor learns of it at the next Poll, both for the
    // start and for the end of the connection.
    monitored.ras.Set(kRasConnected);
    monitored.model->Poll();
    EXPECT_TRUE(program.Connected());
    EXPECT_EQ(window.session, "00:00:00");
    monitored.Ticks(125);
    // 125 seconds are two minutes and five seconds.
    EXPECT_EQ(window.session, "00:02:05");
    monitored.ras.Set(kRasOpenPort);
    monitored.model->Poll();
    EXPECT_FALSE(program.Connected());
    EXPECT_EQ(window.session, "Brak");
    // The adjustment is 0 here, so the stored duration and the counted seconds agree at 125 and
    // today equals the month.
    EXPECT_EQ(window.statistics.todaySeconds, 125u);
    EXPECT_EQ(window.statistics.monthSeconds, 125u);
    // One update for the whole connection: the 125 ticks refresh the session time without showing
    // the list again.
    EXPECT_EQ(window.lists, 1);
    EXPECT_EQ(program.ledger.table.size(), 1u);
    program.StopMonitor();
    EXPECT_EQ(program.monitor(), nullptr);
}

// The seconds "Sesja" counted and the stored duration differ by the user's adjustment of
// 4 s: the month takes the first, the day, the week and all time the second.
TEST(ProgramMonitor, TheMonthCountsTheRunningSecondsTheRestTheStoredOnes) {
    MonitoredProgram monitored(4);
    monitored.ras.Set(kRasConnected);
    monitored.model->Poll();
    monitored.Ticks(125);
    monitored.ras.Set(kRasOpenPort);
    monitored.model->Poll();
    const Program& program = monitored.program;
    ASSERT_EQ(program.ledger.table.size(), 1u);
    // 125 counted seconds plus the adjustment of 4 give the stored 129.
    EXPECT_EQ(program.ledger.table[0].durationSeconds, 129);
    const TimeStatistics& statistics = monitored.window.statistics;
    EXPECT_EQ(statistics.monthSeconds, 125u);
    EXPECT_EQ(statistics.todaySeconds, 129u);
    EXPECT_EQ(statistics.weekSeconds, 129u);
    EXPECT_EQ(statistics.allSeconds, 129u);
    monitored.program.StopMonitor();
}

// At start-up the counters take the user filter, today and the first build's time, each
// where it belongs: user 2's 50 s today and 300 s earlier; the list's 77 s as the month.
TEST(ProgramStart, TimeStatisticsTakeTheFilterTheDayAndTheListTime) {
    FakeServices fakes;
    Program program{fakes.services()};
    MonitorWindowRecorder window;
    program.AttachMainWindow(&window);
    // Today comes from the fake clock, the same one the program is given, so the result doesn't
    // depend on the day the test runs.
    const PackedDate today = PackDate(fakes.clock.LocalTime());
    for (const auto& [date, seconds, user] : {std::tuple{today, 50, 2u}, std::tuple{today, 7, 1u},
                                              std::tuple{MakePackedDate(2000, 1, 1), 300, 2u}}) {
        ConnectionRecord record;
        record.date = date;
        record.durationSeconds = seconds;
        // The user number is stored in the record's flags, which is what the filter is compared
        // with.
        record.flags = user;
        ASSERT_EQ(program.ledger.table.Append(record), 0);
    }
    program.ledger.period.listUserFilter = 2;
    // No sum of 50, 7 and 300 gives 77, so this value in the month can't have been counted from
    // the records.
    program.ledger.sums.totalSeconds = 77;
    program.InitTimeStatistics();
    EXPECT_EQ(window.statistics.todaySeconds, 50u);
    // 50 + 300 for user 2; the 7 seconds of user 1 are left out by the filter.
    EXPECT_EQ(window.statistics.allSeconds, 350u);
    EXPECT_EQ(window.statistics.monthSeconds, 77u);
}

} // namespace
} // namespace taryfon
