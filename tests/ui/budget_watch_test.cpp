/*
 * Tests the budget from its lines in the ini file to the warnings, the hang-up and the text in the
 * main window. The fixture runs a whole Program over fakes: a test sets the state of the remote
 * access, polls the monitor model and then fires the accounting timer second by second. Each tick
 * prices the live connection on top of the stored one, and the tests read the outcome from the
 * tray, the sounds, the message boxes, the ini file and the list of hang-ups. The fakes belong to
 * the fixture and outlive a restart of the program, so what they recorded adds up over restarts.
 * BudgetWatch and MakeBudgetLine are also tested on their own.
 */
#include "program/budget_watch.h"

#include "ui/main/budget_line.h"

#include "core/cp1250.h"
#include "program/main_window_view.h"
#include "program/program.h"
#include "support/fake_services.h"
#include "support/monitor_fakes.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::FakeServices;

const std::filesystem::path kIni = "/prog/taryfon.ini";

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A program on 2 March 2004 with 2 zł spent on the 1st, at one złoty a started minute
// without VAT, and a budget of 5 zł; its monitor is driven by hand.
class BudgetInTheProgram : public ::testing::Test {
protected:
    FakeServices fakes;
    testing::MemoryFiles files;
    testing::RecordingMonitorView view;
    testing::RecordingTray tray;
    testing::FakeCaptions captions;
    testing::ScriptedRemoteAccess ras;
    testing::MapPerfStats perf;
    // Declared after the fakes it refers to, so that it is destroyed before them.
    std::unique_ptr<Program> program;
    // Points into the current program's monitor, so it is valid only until the next Restart, which
    // sets it anew.
    MonitorWindowModel* model = nullptr;

    void SetUp() override {
        files.files[kIni] = Bytes("; mój budżet\r\nbudzet_zl=5.00\r\n");
        Restart();
    }
    static std::vector<uint8_t> Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }
    // Stands for closing and starting the program. The ledger is built afresh with the one stored
    // record, so a connection made before the restart is gone from it, while the ini file keeps
    // what was written.
    void Restart() {
        // The old monitor is stopped first, as it works on the same fakes the new one is about to
        // use.
        if (program)
            program->StopMonitor();
        program = std::make_unique<Program>(fakes.services(files));
        SettingsBlock& settings = program->ledger.settings;
        // One złoty for each started 60 s and no VAT, so the stored 120 s cost 2 zł and every
        // further minute moves a budget of 5 zł by 20 %.
        settings.flatRateOnly = 1;
        settings.flatUnitPrice = 100;
        settings.flatUnitSeconds = 60;
        settings.vatPercent = 0;
        settings.negotiationSeconds = 0;
        settings.limitEndSignal = 1;
        SetFieldText(settings.limitEndWav, "koniec.wav");
        program->paths = {"/prog", {}};
        ConnectionRecord stored;
        stored.date = MakePackedDate(2004, 3, 1);
        stored.startTime = 36000;
        stored.durationSeconds = 120;
        stored.weekday = 1;
        program->ledger.table.Append(stored);
        program->budget.Load(kIni, files);
        model = &program->StartMonitor(view, tray, captions, ras, perf, 7);
        program->RebuildList();
    }
    void Connect() {
        ras.Set(kRasConnected);
        model->Poll();
        // A failed ASSERT in a helper leaves only the helper; the test itself runs on.
        ASSERT_TRUE(program->Connected());
    }
    // The accounting tick, `seconds` times.
    void Tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the callback runs, because the tick reads the time passed
            // from it. The first running timer is taken to be the accounting one, so one must be
            // running.
            fakes.clock.tick += 1000;
            fakes.timers.running.begin()->second.callback();
        }
    }
    std::vector<std::string> BalloonTexts() const {
        std::vector<std::string> texts;
        // Balloon titles and texts arrive in Windows-1250 and are compared as UTF-8; the title is
        // checked on the way.
        for (const auto& [title, text] : tray.balloons) {
            EXPECT_EQ(Cp1250ToUtf8(title), "Taryfon - budżet");
            texts.push_back(Cp1250ToUtf8(text));
        }
        return texts;
    }
};

// The stored 2 zł are 40 %. The first unit makes it 60 %, the second 80 % at 61 s, and the third
// 100 % at 121 s. The forecast spreads the cost so far over the month: 4 zł / 2 days * 31 days =
// 62 zł.
TEST_F(BudgetInTheProgram, ALiveConnectionWarnsAsItCrossesEachThresholdOnce) {
    EXPECT_EQ(Cp1250ToUtf8(tray.tips.back()), "Taryfon ver 0.8b6 – budżet 40 %");
    Connect(); // the first unit: 3 zł; 4 zł in 2 of 31 days would make 62 zł
    Tick(60);
    EXPECT_TRUE(tray.balloons.empty());
    EXPECT_EQ(Cp1250ToUtf8(tray.tips.back()), "Taryfon ver 0.8b6 – budżet 60 %");
    Tick(1); // 61 s: the second unit, 4 zł
    EXPECT_EQ(BalloonTexts(),
              std::vector<std::string>{"Budżet kosztów: wykorzystano 80 % (4,00 zł z 5,00 zł).\n"
                                       "Prognoza na koniec miesiąca: 62,00 zł."});
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"koniec.wav"});
    // What has been warned of is written to the ini file at once: the budget in grosze, 500, and
    // the threshold reached, 80.
    EXPECT_NE(Text(files.files[kIni]).find("ostrzezono_zl=01.03.2004;500;80\r\n"),
              std::string::npos);
    Tick(59);
    EXPECT_EQ(tray.balloons.size(), 1u);
    Tick(1); // 121 s: 5 zł passes 90 and 100 % at once, one warning for both
    ASSERT_EQ(tray.balloons.size(), 2u);
    EXPECT_TRUE(BalloonTexts()[1].starts_with("Budżet kosztów: wykorzystano 100 % (5,00 zł z"));
    EXPECT_EQ(Cp1250ToUtf8(tray.tips.back()), "Taryfon ver 0.8b6 – budżet 100 %");
    // The fourth unit brings 6 zł on the way, but no threshold is left to warn of.
    Tick(100);
    EXPECT_EQ(tray.balloons.size(), 2u);
    EXPECT_TRUE(ras.hungUp.empty()); // the hang-up option is off

    ras.Set(kRasOpenPort);
    model->Poll();
    ASSERT_EQ(program->ledger.table.size(), 2u);
    // Every other line of the file is kept; a restart warns of nothing again.
    EXPECT_TRUE(Text(files.files[kIni]).starts_with("; mój budżet\r\nbudzet_zl=5.00\r\n"));
    Restart();
    Connect();
    // 200 s cost four units, 6 zł in all, and pass every threshold again. The two balloons counted
    // are those from before the restart, so only the marks in the file can have kept the program
    // quiet.
    Tick(200);
    EXPECT_EQ(tray.balloons.size(), 2u);
    EXPECT_EQ(fakes.sound.played.size(), 2u);
}

TEST_F(BudgetInTheProgram, TheHangUpComesBeforeTheUnitThatWouldPassTheBudget) {
    const struct {
        const char* ini;
        // The last second at which the line must still be up; one tick later it must be hung up.
        int lastSecondOnLine;
    } cases[] = {
        // 2 zł stored and three units of one złoty make 5 zł at 120 s; the fourth unit, at
        // 180 s, would pass the budget, so the line goes 10 s before it.
        {"budzet_zl=5.00\r\nrozlacz_po_budzecie=1\r\n", 169},
        // 120 s stored and 4 minutes of budget: the unit from 60 s to 120 s of the
        // connection ends at 240 s in all, the one from 120 s would pass the budget.
        {"budzet_czas=0:04\r\nrozlacz_po_budzecie=1\r\n", 109},
    };
    for (const auto& c : cases) {
        files.files[kIni] = Bytes(c.ini);
        // The fake remote access is shared by the cases, so the hang-ups of the last one have to
        // be cleared.
        ras.hungUp.clear();
        Restart();
        Connect();
        Tick(c.lastSecondOnLine);
        EXPECT_TRUE(ras.hungUp.empty()) << c.ini;
        Tick(1);
        // One hang-up leaves two entries in the fake.
        EXPECT_EQ(ras.hungUp.size(), 2u) << c.ini;
        ras.Set(kRasOpenPort);
        model->Poll();
    }
}

// When the tray can't show a balloon, the warning waits in a timer with an interval of 0, so the
// box opens after the accounting tick has returned and does not hold it up.
TEST_F(BudgetInTheProgram, WithoutBalloonsAMessageBoxComesFromATimerOfItsOwn) {
    tray.balloonsShown = false;
    Connect();
    Tick(61);
    EXPECT_TRUE(fakes.messages.shown.empty()) << "not from inside the tick";
    const size_t timers = fakes.timers.running.size();
    // The timer started last is the last in the map. Its iterator must not be used after the
    // callback, which removes the timer.
    auto message = std::prev(fakes.timers.running.end());
    ASSERT_EQ(message->second.interval, 0u);
    message->second.callback();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Taryfon - budżet");
    EXPECT_TRUE(fakes.messages.shown[0].text.starts_with("Budżet kosztów: wykorzystano 80 %"));
    EXPECT_EQ(fakes.timers.running.size(), timers - 1);
}

TEST(BudgetWatch, ADamagedOrMissingFileIsNoBudget) {
    testing::MemoryFiles files;
    BudgetWatch watch;
    watch.Load(kIni, files);
    EXPECT_FALSE(watch.budget().AnySet());
    // The last line has the key but neither an equals sign nor a value, which sets no budget.
    files.files[kIni] = {0xFF, 0x00, '=', '\n', 'b', 'u', 'd', 'z', 'e', 't', '_', 'z', 'l'};
    watch.Load(kIni, files);
    EXPECT_FALSE(watch.budget().AnySet());

    BudgetSettings budget;
    budget.dataMegabytes = 100;
    // Saves to the path and files given to the last Load; 0 means success.
    ASSERT_EQ(watch.SaveBudget(budget), 0);
    // The unreadable line and the bare key stay as they are, only with their line ends made CR LF,
    // and the new keys follow them.
    constexpr char kKept[] = "\xFF\0=\r\nbudzet_zl\r\nbudzet_zl=\r\nbudzet_czas=\r\n"
                             "budzet_mb=100\r\nprogi=80,90,100\r\nrozlacz_po_budzecie=0\r\n";
    // The length is given because the text has a zero byte inside; the 1 taken off is the closing
    // zero of the literal.
    EXPECT_EQ(Text(files.files[kIni]), std::string(kKept, sizeof kKept - 1));
}

} // namespace
} // namespace taryfon

namespace taryfon {
namespace {

// With no figures the line still gives the money forecast, 528 * 31 / 6 = 2728 grosze. With
// several, the one with the highest share is shown: time at 92.24 % comes before money at 75.42 %.
TEST(BudgetLine, TheBudgetMostUsedWithItsBarAndEstimate) {
    BillingMonthUse use;
    use.daysInMonth = 31;
    use.daysElapsed = 6;
    use.moneyGrosze = 528;
    EXPECT_EQ(Cp1250ToUtf8(MakeBudgetLine(use, {}).text), "nie ustawiono");
    EXPECT_EQ(Cp1250ToUtf8(MakeBudgetLine(use, {}).estimate), "Prognoza: 27.28 zł");
    EXPECT_EQ(MakeBudgetLine(use, {}).percent, 0);

    BudgetFigure money{BudgetKind::Money, 700, 528, 172, 2728, 7, 7542};
    BudgetFigure time{BudgetKind::Time, 5400, 4981, 419, 25735, 16, 9224};
    BudgetLine line = MakeBudgetLine(use, {money, time});
    EXPECT_EQ(Cp1250ToUtf8(line.text), "Czas: 01:23:01 z 01:30:00 (92 %)");
    EXPECT_EQ(line.percent, 92);
    EXPECT_EQ(Cp1250ToUtf8(line.estimate), "Prognoza: 07:08:55");
    // Now money leads: 1050 of 700 is 150 %. The text shows the true share, but the percent meant
    // for the bar stops at 100.
    money.used = 1050;
    money.percentHundredths = 15000;
    line = MakeBudgetLine(use, {money, time});
    EXPECT_EQ(Cp1250ToUtf8(line.text), "Koszt: 10.50 zł z 7,00 zł (150 %)");
    EXPECT_EQ(line.percent, 100);
    EXPECT_EQ(Cp1250ToUtf8(line.estimate), "Prognoza: 27.28 zł");
}

// A window that only records the budget text. Attaching it and rebuilding the list must together
// bring just one call.
TEST_F(BudgetInTheProgram, TheMainWindowShowsTheBudgetAfterEveryBuildAndTick) {
    struct Recorder : MainWindowView {
        std::vector<std::string> lines;
        void ShowList(const Ledger&, const ListTotals&) override {}
        void ShowTimeStatistics(const TimeStatistics&, bool) override {}
        void DataFileNotSaved() override {}
        void ShowBudget(const BudgetWatch& budget) override {
            lines.push_back(Cp1250ToUtf8(MakeBudgetLine(budget.use(), budget.figures()).text));
        }
    } window;
    program->AttachMainWindow(&window);
    program->RebuildList();
    EXPECT_EQ(window.lines, std::vector<std::string>{"Koszt: 2,00 zł z 5,00 zł (40 %)"});
    Connect();
    Tick(1);
    EXPECT_EQ(window.lines.back(), "Koszt: 3,00 zł z 5,00 zł (60 %)");
    // The window is a local of this test and goes before the fixture's program does, so it has to
    // be detached.
    program->AttachMainWindow(nullptr);
}

} // namespace
} // namespace taryfon
