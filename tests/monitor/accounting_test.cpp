// The one-second tick: units and the live cost, the signals, the automatic hang-up, the
// packages, GPRS, the caption stamp, the monitor window's colours, and whole runs.

#include "core/cp1250.h"
#include "monitor/monitor_colours.h"
#include "monitor_rig.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

using testing::LocalTime;
using testing::MonitorRig;

// Field texts come in code page 1250 while the literal here is UTF-8, so the unit has to be
// converted before the strings can compare equal. Callers give the amount as the monitor writes
// it: a counted cost has a point ("0.62"), a zero cost a comma ("0,00").
std::string Zl(const char* amount) {
    return std::string(amount) + Utf8ToCp1250(" zł");
}

void SetWav(TextField<kPathBytes>& field, const char* path) {
    SetFieldText(field, path);
}

// Seconds after detection at which the line was hung up (two hang-ups each).
std::vector<int> HangUpSeconds(MonitorRig& rig, int seconds) {
    // Counting starts with the first second after the call, so the numbers are seconds after
    // detection only if this directly follows Connect(). The list is empty when the line was never
    // hung up.
    std::vector<int> at;
    for (int second = 1; second <= seconds; ++second) {
        const size_t before = rig.ras.hungUp.size();
        rig.Second(kRasConnected);
        if (rig.ras.hungUp.size() != before) {
            // A wrong number of hang-ups is reported with its second and the loop goes on, so the
            // returned list stays complete.
            EXPECT_EQ(rig.ras.hungUp.size() - before, 2u) << second;
            at.push_back(second);
        }
    }
    return at;
}

TEST(Limit, HangsUpTheLeadSecondsBeforeTheUnitAfterTheLimit) {
    struct Case {
        uint32_t limitUnits;
        int firstHangUp;
    };
    // Units of 180 s begin at 0, 180, 360: the hang-up comes 10 s before the unit after
    // the limit.
    for (const Case& c : {Case{1, 170}, Case{3, 530}}) {
        // A new rig for each limit, as the units counted and the sounds played would otherwise
        // carry over.
        MonitorRig rig;
        rig.settings.hangUpAtLimit = 1;
        rig.settings.limitUnits = c.limitUnits;
        rig.settings.hangUpLeadSeconds = 10;
        rig.settings.limitEndSignal = 1;
        SetWav(rig.settings.limitEndWav, "koniec.wav");
        rig.Connect();
        // The scripted line stays connected whatever is hung up, so two seconds more show that the
        // hang-up is tried again each second. With a limit of 3 the next unit would begin at 540,
        // which gives 530, 531 and 532.
        const std::vector<int> at = HangUpSeconds(rig, c.firstHangUp + 2);
        EXPECT_EQ(at, (std::vector<int>{c.firstHangUp, c.firstHangUp + 1, c.firstHangUp + 2}))
            << c.limitUnits;
        // The signal goes with the second, not with the single hang-up: three seconds make six
        // hang-ups but three sounds.
        EXPECT_EQ(rig.sound.played, std::vector<std::string>(3, "koniec.wav"));
    }
}

TEST(Limit, NoHangUpWithoutTheOption) {
    MonitorRig rig;
    // The limit is set but hangUpAtLimit is not. Units begin at 180 and 360, so 400 s runs well
    // past the limit of one.
    rig.settings.limitUnits = 1;
    rig.Connect();
    EXPECT_TRUE(HangUpSeconds(rig, 400).empty());
}

TEST(Signals, OptimalDisconnectAtExactlyFifteenAndNewUnitAtEachUnit) {
    MonitorRig rig;
    rig.settings.optimalHangUpSignal = 1;
    rig.settings.newUnitSignal = 1;
    SetWav(rig.settings.optimalHangUpWav, "opt.wav");
    SetWav(rig.settings.newUnitWav, "new.wav");
    rig.Connect();
    // At 164 s the next unit is 16 s away. The empty list also shows that the first unit, which
    // begins at detection, plays no new-unit signal.
    rig.Seconds(164, kRasConnected);
    EXPECT_TRUE(rig.sound.played.empty());
    rig.Second(kRasConnected); // 165: 15 s left
    EXPECT_EQ(rig.sound.played, std::vector<std::string>{"opt.wav"});
    rig.Seconds(15, kRasConnected); // 180: the second unit
    EXPECT_EQ(rig.sound.played, (std::vector<std::string>{"opt.wav", "new.wav"}));
    // Two units at 0.29 zł plus 7 % make 0.6206, shown as 0.62. The countdown is back at a full
    // unit because this tick is the one that began it.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0.62"));
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "180");
    // A late tick that jumps over 15 plays nothing.
    rig.Seconds(164, kRasConnected);
    // One tick takes the elapsed time from 344 to 346 s, so the seconds left go from 16 to 14 and
    // are never equal to 15.
    rig.Step(2000, kRasConnected);
    EXPECT_EQ(rig.data.live.secondsToNextUnit, 14);
    EXPECT_EQ(rig.sound.played.size(), 2u);
}

TEST(Rates, AUnitIsPeakOrOffPeakByTheClockWhenItBegins) {
    struct Case {
        PackedDate date;
        DaySeconds at;
        uint32_t unitSeconds;
    };
    // The first and second case are one second apart on either side of 18:00, the end of the peak
    // hours. A unit keeps the length it got at its beginning, even when nearly all of it lies in
    // the other period.
    const Case cases[] = {
        {testing::kTuesday, 17 * 3600 + 59 * 60 + 59, 180}, // peak for its whole length
        {testing::kTuesday, 18 * 3600, 360},
        {testing::kTuesday, 7 * 3600 + 59 * 60, 360},
        {MakePackedDate(2005, 3, 28), 12 * 3600, 300},  // Easter Monday
        {MakePackedDate(2004, 12, 26), 12 * 3600, 300}, // a Sunday and a holiday
        {MakePackedDate(2011, 4, 25), 12 * 3600, 180},  // Easter Monday beyond the table
    };
    for (const Case& c : cases) {
        MonitorRig rig;
        rig.settings.flatRateOnly = 0;
        // A length that is neither the peak 180 nor the off-peak 360, so a result of 300 can come
        // only from the weekend and holiday rule.
        rig.settings.weekendUnitSeconds = 300;
        // Connect() moves the clock one second before the connection is seen. Starting a second
        // early makes the first unit begin exactly at the time of the case.
        rig.clock.now = LocalTime(c.date, c.at - 1);
        rig.Connect();
        EXPECT_EQ(rig.data.live.unitSeconds, c.unitSeconds) << c.date << " " << c.at;
    }
}

TEST(Rates, NoTariffChosenChargesZeroUnitsEveryTick) {
    MonitorRig rig;
    rig.settings.flatRateOnly = 0;
    rig.settings.weeklyChanges = 0;
    rig.Connect();
    rig.Seconds(3, kRasConnected);
    // One unit at detection and one for each of the three ticks. A tariff with 180 s units would
    // still stand at 1 here. The cost stays zero however many are counted.
    EXPECT_EQ(rig.data.live.unitsCounted, 4u);
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0,00"));
}

// 5 h of package with 4 h 50 min used earlier this month; 20 s of negotiation not counted.
TEST(HourlyPackage, RunsOutThenUnitsAreCounted) {
    MonitorRig rig;
    rig.settings.hourlyPackage = 1;
    rig.settings.hourlyPackageHours = 5;
    rig.settings.negotiationSeconds = 20;
    rig.settings.limitEndSignal = 1;
    SetWav(rig.settings.limitEndWav, "koniec.wav");
    ConnectionRecord earlier;
    earlier.date = MakePackedDate(2004, 3, 1);
    // The record holds 17420 s including its 20 s of negotiation, so 17400 s count as used and 600
    // s of the 18000 s package are left.
    earlier.durationSeconds = 4 * 3600 + 50 * 60 + 20;
    earlier.flags = 2;
    rig.table.Append(earlier);
    ConnectionRecord lastMonth = earlier;
    // The last day of the month before. If it were counted, the package would be used up before
    // the connection began.
    lastMonth.date = MakePackedDate(2004, 2, 29);
    rig.table.Append(lastMonth);
    rig.Connect();
    EXPECT_EQ(rig.data.live.packageUsedBefore, 17400u);

    rig.Second(kRasConnected);
    // While the package lasts, the cost field shows the time left in it and the countdown field
    // the share used. 17401 of 18000 s is 96.67 %, cut down to 96 %.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], "00:09:59");
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "96%");
    EXPECT_EQ(rig.view.fields[IDC_MON_TIME], "00:00:01");
    EXPECT_EQ(rig.monitor->Colours(IDC_MON_COST).text, kBlack);
    rig.Seconds(419, kRasConnected);
    // 420 s into the connection 180 s are left of the 600. The field that was black at 599 s is
    // red by now.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], "00:03:00");
    EXPECT_EQ(rig.monitor->Colours(IDC_MON_COST),
              (FieldColours{FieldBrush::Window, kRed, FieldBackground::White}));
    // The tick that brings the time left to zero still shows the package and plays nothing. The
    // change to units comes with the next one.
    rig.Seconds(180, kRasConnected);
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], "00:00:00");
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "100%");
    EXPECT_TRUE(rig.sound.played.empty());

    rig.Second(kRasConnected); // the package ran out on the last tick
    EXPECT_EQ(rig.sound.played, std::vector<std::string>{"koniec.wav"});
    // The connection is 601 s old, but time and units are counted from the end of the package: 1 s
    // gone, one unit charged, 179 s to the next.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0.31"));
    EXPECT_EQ(rig.view.fields[IDC_MON_TIME], "00:00:01");
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "179");
    // 180 s after the package ended the second unit begins. The signal for the end of the package
    // is not played a second time.
    rig.Seconds(179, kRasConnected);
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0.62"));
    EXPECT_EQ(rig.view.fields[IDC_MON_TIME], "00:03:00");
    EXPECT_EQ(rig.sound.played.size(), 1u);
}

TEST(HourlyPackage, UsedUpEarlierCountsUnitsFromTheStart) {
    MonitorRig rig;
    rig.settings.hourlyPackage = 1;
    rig.settings.hourlyPackageHours = 1;
    ConnectionRecord earlier;
    earlier.date = MakePackedDate(2004, 3, 2);
    // The rig has no negotiation seconds, so the record counts in full and uses up exactly the one
    // hour of the package.
    earlier.durationSeconds = 3600;
    rig.table.Append(earlier);
    rig.Connect();
    rig.Second(kRasConnected);
    // Seconds to the next unit, not a percentage: the package was never active for this
    // connection, so its first unit began at detection.
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "179");
    EXPECT_EQ(rig.data.live.packageActive, 0u);
}

TEST(HourlyPackage, TheAccountingMonthMayStartOnAnotherDay) {
    struct Case {
        PackedDate today;
        uint32_t used;
    };
    // Month from the 10th: records on 9 Feb, 10 Feb, 9 Mar, 10 Mar, of 100 s each.
    for (const Case& c :
         {Case{MakePackedDate(2004, 3, 9), 200}, Case{MakePackedDate(2004, 3, 10), 100},
          Case{MakePackedDate(2004, 1, 5), 0}}) {
        // On 9 March the month runs from 10 February, which takes in the second and third record,
        // 200 s. On 10 March a new month begins with only the fourth, 100 s. For 5 January the
        // month began in December, and the records, all dated later, must not count.
        MonitorRig rig;
        rig.settings.hourlyPackage = 1;
        rig.settings.customMonthStart = 1;
        rig.settings.monthStartDay = 10;
        for (PackedDate date : {MakePackedDate(2004, 2, 9), MakePackedDate(2004, 2, 10),
                                MakePackedDate(2004, 3, 9), MakePackedDate(2004, 3, 10)}) {
            ConnectionRecord record;
            record.date = date;
            record.durationSeconds = 100;
            rig.table.Append(record);
        }
        rig.clock.now = LocalTime(c.today, 12 * 3600);
        rig.Connect();
        EXPECT_EQ(rig.data.live.packageUsedBefore, c.used) << c.today;
    }
}

// The package used so far counts the listed user's connections only; user 10 is not user 1.
TEST(HourlyPackage, TheUsedSecondsAreTheListedUsers) {
    // Filter 10 must not pick up user 1 or the other way round. Filter 0 takes in everyone's
    // connections: 100 + 200 + 400 = 700.
    const struct {
        uint32_t filter;
        uint32_t used;
    } cases[] = {{10, 200}, {1, 100}, {0, 700}};
    for (const auto& c : cases) {
        MonitorRig rig;
        rig.settings.hourlyPackage = 1;
        rig.listUserFilter = c.filter;
        for (const auto& [user, seconds] :
             {std::pair{1u, 100}, std::pair{10u, 200}, std::pair{0u, 400}}) {
            ConnectionRecord record;
            record.date = MakePackedDate(2004, 3, 1);
            record.durationSeconds = seconds;
            // The user's number is kept in the flags of the record, together with the marks. These
            // records carry no mark.
            record.flags = user;
            rig.table.Append(record);
        }
        rig.Connect();
        EXPECT_EQ(rig.data.live.packageUsedBefore, c.used) << c.filter;
    }
}

TEST(ZonePackage, MidnightToSixIsFreeAndSixChargesAUnit) {
    MonitorRig rig;
    rig.settings.zonePackage = 1;
    rig.settings.zonePackageStart = 0;
    rig.settings.zonePackageEnd = 6 * 3600;
    // 05:58:59, because Connect() uses up one second before detection.
    rig.clock.now = LocalTime(testing::kTuesday, 6 * 3600 - 61);
    rig.Connect(); // 05:59:00
    rig.Second(kRasConnected);
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0,00"));
    // Inside the zone no unit is running, so the countdown is a single space and not an empty
    // text. The time is counted all the same.
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], " ");
    EXPECT_EQ(rig.view.fields[IDC_MON_TIME], "00:00:01");
    // 05:59:59, the last second that is still free: the start of the zone belongs to it, the end
    // does not.
    rig.Seconds(58, kRasConnected);
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0,00"));
    rig.Second(kRasConnected); // 06:00:00
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0.31"));
    // The first unit begins with the tick at 06:00:00, not at detection a minute before, so a
    // whole unit lies ahead.
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "180");
    rig.Seconds(180, kRasConnected);
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0.62"));
}

TEST(ZonePackage, AZoneThatWrapsMidnightIsNeverInside) {
    MonitorRig rig;
    rig.settings.zonePackage = 1;
    rig.settings.zonePackageStart = 22 * 3600;
    rig.settings.zonePackageEnd = 6 * 3600;
    rig.clock.now = LocalTime(testing::kTuesday, 23 * 3600);
    rig.Connect();
    rig.Seconds(180, kRasConnected);
    // Units were charged at detection and 180 s later although 23:00 lies between the two ends on
    // a clock face. A zone that was in force would show "0,00".
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("0.62"));
}

// Blocks of 100 kB at 0.49 zł with 7 %; 300 kB received earlier today.
TEST(Gprs, StartedBlocksOfTheDaysTrafficAreCharged) {
    struct Case {
        uint32_t blockKB;
        uint32_t sent;
        const char* sentCost;
        const char* receivedCost;
    };
    // A started block is charged whole, at 0.5243 zł with tax: 102400 bytes fill one block exactly
    // and one byte more starts the second. Received are the 300 kB of the day and 1 byte, so four
    // blocks, 2.0972. In 1 kB blocks 2049 bytes make 3 blocks, and the received traffic 301.
    const Case cases[] = {
        {100, 1, "0.52", "2.10"},
        {100, 102400, "0.52", "2.10"},
        {100, 102401, "1.05", "2.10"},
        {0, 2049, "1.57", "157.81"}, // 0 prices as 1 kB blocks
    };
    for (const Case& c : cases) {
        MonitorRig rig;
        rig.settings.gprs = 1;
        rig.settings.gprsBlockKB = c.blockKB;
        ConnectionRecord earlier;
        earlier.date = testing::kTuesday;
        earlier.durationSeconds = 60;
        earlier.bytesReceived = 300 * 1024;
        rig.table.Append(earlier);
        rig.Connect();
        rig.ras.statistics = {c.sent, 1, 0};
        // The statistics are read after the first tick.
        rig.Seconds(2, kRasConnected);
        // With GPRS the time field carries the price of the bytes sent and the cost field that of
        // the bytes received. The session time is therefore taken from the event further down.
        EXPECT_EQ(rig.view.fields[IDC_MON_TIME], c.sentCost) << c.sent;
        EXPECT_EQ(rig.view.fields[IDC_MON_COST], c.receivedCost) << c.sent;
        EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "gprs");
        // The total is the day's as well: 300 kB from the earlier record and 1 byte of this
        // connection.
        EXPECT_EQ(rig.view.fields[IDC_MON_RECEIVED_TOTAL], "300 kB");
        EXPECT_EQ(rig.events.sessionTime, "00:00:02");
        rig.Second(kRasOpenPort);
        // The stored record holds this connection's own bytes only. With the earlier traffic added
        // in, the next sum for the day would count it twice.
        EXPECT_EQ(rig.table[1].bytesReceived, 1u);
        EXPECT_EQ(rig.table[1].bytesSent, c.sent);
    }
}

TEST(CaptionStamp, FollowsTheForegroundWindowAndGivesCaptionsBack) {
    MonitorRig rig;
    rig.settings.captionTime = 1;
    rig.captions.captions = {{1, "Notatnik"}, {2, "Poczta"}};
    rig.captions.foreground = 1;
    rig.Connect();
    // A window is taken on one tick and stamped from the next, so its own caption is known before
    // anything is added to it.
    rig.Second(kRasConnected); // the window is taken
    EXPECT_EQ(rig.captions.captions[1], "Notatnik");
    rig.Second(kRasConnected);
    EXPECT_EQ(rig.captions.captions[1], "Notatnik  - 00:00:02  178  0.00  0.00");
    rig.captions.foreground = 2;
    rig.Second(kRasConnected);
    // The tick that sees another window in front gives the old one its caption back and takes the
    // new one, whose first stamp comes a tick later.
    EXPECT_EQ(rig.captions.captions[1], "Notatnik");
    rig.Second(kRasConnected);
    EXPECT_EQ(rig.captions.captions[2], "Poczta  - 00:00:04  176  0.00  0.00");
    // The window sets a caption of its own: that is the one kept.
    rig.captions.captions[2] = "Nowa poczta";
    rig.Second(kRasConnected);
    // The stamp is put after the caption the window has now. Building on the caption first
    // remembered would bring back "Poczta" and lose the window's change.
    EXPECT_EQ(rig.captions.captions[2], "Nowa poczta  - 00:00:05  175  0.00  0.00");
    rig.Second(kRasOpenPort);
    // When the line drops, the caption goes back without a stamp and the window is forgotten, so
    // the next connection starts with none.
    EXPECT_EQ(rig.captions.captions[2], "Nowa poczta");
    EXPECT_EQ(rig.data.stamp.captionWindow, 0u);
}

TEST(CaptionStamp, AWindowWithoutACaptionIsDropped) {
    MonitorRig rig;
    rig.settings.captionTime = 1;
    rig.captions.captions = {{1, ""}};
    rig.captions.foreground = 1;
    rig.Connect();
    rig.Seconds(2, kRasConnected);
    // An empty caption is never stamped. The window is let go, not kept for another try on the
    // same tick.
    EXPECT_EQ(rig.data.stamp.captionWindow, 0u);
    EXPECT_EQ(rig.captions.captions[1], "");
}

TEST(Colours, TheCountdownWarnsAsTheNextUnitNears) {
    struct Case {
        int32_t seconds;
        uint32_t text;
    };
    // The cases stand on both sides of each step: black above 30 s, yellow from 30 to 16, green
    // from 15 to 6, red from 5 down.
    for (const Case& c : {Case{31, kBlack}, Case{30, kYellow}, Case{16, kYellow}, Case{15, kGreen},
                          Case{6, kGreen}, Case{5, kRed}, Case{0, kRed}}) {
        LiveAccounting live;
        live.secondsToNextUnit = c.seconds;
        EXPECT_EQ(MonitorFieldColours(IDC_MON_COUNTDOWN, live),
                  (FieldColours{FieldBrush::ButtonFace, c.text, FieldBackground::ButtonFace}))
            << c.seconds;
        // During the package this field shows a percentage, not seconds, and gets the brush of a
        // plain window.
        live.packageActive = 1;
        EXPECT_EQ(MonitorFieldColours(IDC_MON_COUNTDOWN, live).brush, FieldBrush::Window);
    }
}

TEST(Colours, FixedColoursOfTheOtherFields) {
    LiveAccounting live;
    // So few seconds would make the cost red if the package were active. It is not, so the
    // leftover number must not colour the field.
    live.packageSecondsLeft = 100;
    const FieldColours sent{FieldBrush::ButtonFace, kRed, FieldBackground::ButtonFace};
    const FieldColours received{FieldBrush::ButtonFace, kBlue, FieldBackground::ButtonFace};
    const FieldColours plain{FieldBrush::Window, kBlack, FieldBackground::Default};
    EXPECT_EQ(MonitorFieldColours(IDC_MON_TIME, live), plain);
    EXPECT_EQ(MonitorFieldColours(IDC_MON_COST, live), plain);
    EXPECT_EQ(MonitorFieldColours(IDC_MON_SENT_RATE, live), sent);
    EXPECT_EQ(MonitorFieldColours(IDC_MON_SENT_TOTAL, live), sent);
    EXPECT_EQ(MonitorFieldColours(IDC_MON_RECEIVED_RATE, live), received);
    EXPECT_EQ(MonitorFieldColours(IDC_MON_RECEIVED_TOTAL, live), received);
    // The list button is not one of the coloured fields and gets the default value.
    EXPECT_EQ(MonitorFieldColours(IDC_MON_LIST_BUTTON, live), FieldColours{});
    // Windows keeps a colour as 0x00BBGGRR, so the top byte of the three is blue, at 200 of 255.
    EXPECT_EQ(kBlue, 0xC80000u);
}

// Whole seconds of the tick: up by one from a remainder of 400 ms, not before.
TEST(Tick, ElapsedSecondsRoundUpFromFourHundredMilliseconds) {
    // This is (ms + 600) / 1000 without the remainder: 399 gives 999 / 1000 = 0 and 400 gives 1000
    // / 1000 = 1. The last pairs show the same step at the end of a day.
    const struct {
        uint32_t ms;
        int32_t seconds;
    } cases[] = {{0, 0},      {399, 0},          {400, 1},         {999, 1},
                 {1000, 1},   {1399, 1},         {1400, 2},        {61399, 61},
                 {61400, 62}, {86399399, 86399}, {86399400, 86400}};
    for (const auto& c : cases)
        EXPECT_EQ(TickSeconds(c.ms), c.seconds) << c.ms;

    // The tick shows those seconds and counts the next unit down from them.
    MonitorRig rig;
    // Connect() has to come first: it builds the monitor that is used directly below and sets the
    // moment the seconds are counted from.
    rig.Connect();
    const uint32_t detected = rig.clock.tick;
    // Only the millisecond counter is moved and the tick is called by hand, since Step() would
    // poll as well and run the timer by its own period.
    rig.clock.tick = detected + 61399;
    rig.monitor->TickConnection();
    EXPECT_EQ(rig.events.sessionTime, "00:01:01");
    // One unit of 180 s less 61 s. One millisecond later both the time and the countdown move on
    // by a second.
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "119");
    rig.clock.tick = detected + 61400;
    rig.monitor->TickConnection();
    EXPECT_EQ(rig.events.sessionTime, "00:01:02");
    EXPECT_EQ(rig.view.fields[IDC_MON_TIME], "00:01:02");
    EXPECT_EQ(rig.view.fields[IDC_MON_COUNTDOWN], "118");
}

// What one connection shows and stores, second by second: 1 poll of negotiation, then
// `seconds` connected with some traffic, then the line drops.
struct ConnectionSeen {
    ConnectionRecord stored;
    // The length at the last tick, taken from the event that reports the stored record. It is not
    // the stored duration, which also has the second of the drop and the user's adjustment.
    uint32_t running = 0;
    std::vector<std::string> fields; // time, cost and countdown, every 30 s
    std::vector<int> hangUps;
};

ConnectionSeen SecondConnection(MonitorRig& rig, int seconds) {
    ConnectionSeen seen;
    rig.Connect(1);
    // Set after detection, so traffic and speed can reach the record only through a later reading.
    rig.ras.statistics = {3000, 40000, 33600};
    const size_t hungUpBefore = rig.ras.hungUp.size();
    for (int second = 1; second <= seconds; ++second) {
        const size_t before = rig.ras.hungUp.size();
        rig.Second(kRasConnected);
        if (rig.ras.hungUp.size() != before)
            seen.hangUps.push_back(second);
        // A run of 3 s takes no samples, so only the record, the running time and the hang-ups are
        // compared there. A run of 400 s takes 13 samples of three fields.
        if (second % 30 == 0)
            for (int id : {IDC_MON_TIME, IDC_MON_COST, IDC_MON_COUNTDOWN})
                seen.fields.push_back(rig.view.fields[id]);
    }
    EXPECT_GE(rig.ras.hungUp.size(), hungUpBefore);
    rig.Second(kRasOpenPort);
    // The table may hold earlier records, and the new one is the last. The line has to drop first,
    // as the record is stored only then.
    seen.stored = rig.table[rig.table.size() - 1];
    seen.running = rig.events.stored.back().running;
    return seen;
}

void SetUpHeavySettings(SettingsBlock& settings) {
    settings.flatRateOnly = 0; // peak 180 s units at noon
    settings.negotiationSeconds = 20;
    settings.hourlyPackage = 1;
    // One hour is short enough to run out inside the long first connection of the test below.
    settings.hourlyPackageHours = 1;
    settings.hangUpAtLimit = 1;
    settings.limitUnits = 2;
    settings.hangUpLeadSeconds = 10;
    settings.captionTime = 1;
}

// The connections after a long one that verified, ran the hourly package out, counted
// units, moved bytes and was hung up at its limit start with nothing of it: each shows and
// stores exactly what the same connection shows and stores as the first of a run over the
// same table, a short one (no statistics read yet) and a long one alike.
TEST(SecondConnection, StartsWithNothingOfTheOneBefore) {
    MonitorRig rig;
    SetUpHeavySettings(rig.settings);
    rig.Seconds(2, kRasAuthenticate);
    rig.Second(kRasAuthProject);
    rig.Second(kRasConnected);
    rig.ras.statistics = {500000, 9000000, 52000};
    // 3600 s of package, then two units of 180 s less the lead of 10 s come to 3950 s, so 4000 s
    // reaches the hang-up.
    rig.Seconds(4000, kRasConnected);
    ASSERT_FALSE(rig.ras.hungUp.empty()) << "the first connection reached its limit";
    rig.Second(kRasOpenPort);
    // The counters go back to zero and the line stays down for a few seconds, so what the next
    // connection shows of the old one could come only from the monitor's own state.
    rig.ras.statistics = {};
    rig.Seconds(5, kRasOpenPort);

    for (int seconds : {3, 400}) {
        MonitorRig fresh;
        SetUpHeavySettings(fresh.settings);
        // Copied before either connection runs. The package used so far is worked out from the
        // table, so both rigs need the same rows, and the record stored by one must not reach the
        // other.
        for (const ConnectionRecord& record : rig.table.records())
            ASSERT_EQ(fresh.table.Append(record), 0);
        // Only the date and time are taken over. The millisecond counters differ, so the results
        // may depend on differences between ticks but not on the counter itself.
        fresh.clock.now = rig.clock.now;
        const ConnectionSeen next = SecondConnection(rig, seconds);
        const ConnectionSeen first = SecondConnection(fresh, seconds);
        EXPECT_EQ(next.stored, first.stored) << seconds;
        EXPECT_EQ(next.running, first.running) << seconds;
        EXPECT_EQ(next.fields, first.fields) << seconds;
        EXPECT_EQ(next.hangUps, first.hangUps) << seconds;
        // The single poll of negotiation in Connect(1). The three polls and the mark of the long
        // connection must not show up here.
        EXPECT_EQ(first.stored.authSeconds, 1) << seconds;
        EXPECT_FALSE(first.stored.hasMark(kAuthTimeMark)) << seconds;
        rig.ras.statistics = {};
        rig.Seconds(5, kRasOpenPort);
    }
    // Without the package, units at 0, 180 and 360 s (20 s set-up, 1 poll): the limit of 2
    // hangs up 10 s before the third, 350 - 21 s after detection.
    MonitorRig fresh;
    SetUpHeavySettings(fresh.settings);
    fresh.settings.hourlyPackage = 0;
    // The comparisons above only set two runs against each other. This one pins the seconds
    // themselves: 329 + 20 + 1 = 350.
    EXPECT_EQ(SecondConnection(fresh, 330).hangUps, (std::vector<int>{329, 330}));
}

// A dial attempt that saw verification and failed does not mark the next connection.
TEST(SecondConnection, AFailedAttemptLeavesNothingForTheNextConnection) {
    MonitorRig rig;
    SetUpHeavySettings(rig.settings);
    rig.Second(kRasStartAuthentication);
    rig.Second(kRasWaitForCallback);
    rig.Second(kRasOpenPort);
    ASSERT_EQ(rig.table.size(), 1u);
    // A failed attempt is stored too, with the rig's user 2 and its own mark in the flags.
    EXPECT_EQ(rig.table[0].flags, 2u | kFailedAttemptMark);

    MonitorRig fresh;
    SetUpHeavySettings(fresh.settings);
    // The fresh rig gets the row of the failed attempt, so the two runs differ only in what the
    // monitor itself went through.
    ASSERT_EQ(fresh.table.Append(rig.table[0]), 0);
    fresh.clock.now = rig.clock.now;
    const ConnectionSeen next = SecondConnection(rig, 100);
    const ConnectionSeen first = SecondConnection(fresh, 100);
    EXPECT_EQ(next.stored, first.stored);
    EXPECT_FALSE(next.stored.hasMark(kAuthTimeMark));
    EXPECT_EQ(next.stored.authSeconds, 1);
    EXPECT_EQ(next.fields, first.fields);
}

// Negotiation 20 s with 3 polls (one of them verification), 10 minutes connected, a
// user's adjustment of 4 s: every field of the stored record, worked out by hand.
TEST(WholeConnection, StoredRecordFieldByField) {
    MonitorRig rig;
    rig.settings.negotiationSeconds = 20;
    rig.settings.durationAdjustSeconds = 4;
    rig.user = 3;
    rig.Second(kRasStartAuthentication);
    rig.Second(kRasAuthenticate);
    rig.Second(kRasAuthProject);
    rig.Second(kRasConnected); // detected at 12:00:04
    rig.ras.statistics = {20000, 900000, 52000};
    rig.Seconds(600, kRasConnected);
    rig.Second(kRasOpenPort);
    ASSERT_EQ(rig.table.size(), 1u);
    ConnectionRecord expected;
    expected.date = testing::kTuesday;
    // The set-up time of 20 + 3 s is taken back from the moment of detection, which gives
    // 11:59:41.
    expected.startTime = 12 * 3600 + 4 - 23;
    // 601 s are the 600 connected ones and the second in which the drop was seen. With the set-up
    // of 23 s and the adjustment of 4 s this makes 628.
    expected.durationSeconds = 601 + 23 + 4;
    expected.speedBps = 52000;
    expected.bytesSent = 20000;
    expected.bytesReceived = 900000;
    expected.flags = 3 | kAuthTimeMark;
    expected.weekday = 2;
    expected.authSeconds = 3;
    EXPECT_EQ(rig.table[0], expected);
    // The record must also be in the data file by now, not just in the table.
    EXPECT_EQ(rig.DataFile(), std::vector<ConnectionRecord>{expected});
    ASSERT_EQ(rig.events.stored.size(), 1u);
    // The running time ends at the last tick, without the second of the drop and without the
    // adjustment.
    EXPECT_EQ(rig.events.stored[0].running, 600u + 23u);
    EXPECT_EQ(rig.events.stored[0].stored, 628u);
    // 623 s: units at 0, 180, 360, 540.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("1.24"));
    EXPECT_EQ(rig.view.caption, "Taryfon 52000 bps");
    // The snapshot of the running connection must be gone once the record is stored.
    EXPECT_FALSE(rig.files.Exists(rig.Snapshot()));
    EXPECT_EQ(rig.data.state.authObserved, 0u);
}

// Tuesday 00:00:00 to Wednesday 00:00:00 with peak 08:00-18:00 of 180 s units and 360 s
// off it: 80 off-peak units to 08:00, 200 peak units to 18:00, 60 off-peak to midnight.
TEST(WholeDay, ADayLongConnectionCountsEveryUnit) {
    MonitorRig rig;
    rig.settings.flatRateOnly = 0;
    // One second before midnight on Monday, so that detection falls on Tuesday 00:00:00.
    rig.clock.now = LocalTime(MakePackedDate(2004, 3, 1), 86400 - 1);
    rig.Connect(); // Tuesday 00:00:00
    // One second short of the full day, as the tick at 86400 would begin unit 341.
    rig.Seconds(86399, kRasConnected);
    EXPECT_EQ(rig.data.live.unitsCounted, 340u);
    EXPECT_EQ(rig.events.sessionTime, "23:59:59");
    rig.Second(kRasOpenPort);
    // 340 × 0.3103 = 105.502. Rounding each unit to 0.31 first would give 105.40, so the tax has
    // to be applied before any rounding.
    EXPECT_EQ(rig.view.fields[IDC_MON_COST], Zl("105.50"));
    ASSERT_EQ(rig.table.size(), 1u);
    EXPECT_EQ(rig.table[0].date, testing::kTuesday);
    EXPECT_EQ(rig.table[0].startTime, 0);
    // The second in which the drop is seen completes the 86400 s. The record keeps the date on
    // which the connection began.
    EXPECT_EQ(rig.table[0].durationSeconds, 86400);
    EXPECT_EQ(rig.table[0].weekday, 2);
}

} // namespace
} // namespace taryfon
