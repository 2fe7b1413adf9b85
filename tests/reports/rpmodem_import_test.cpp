/*
 * Builds RpModem log text in memory, feeds it to the parser and importers, and checks the records
 * and counters that come back. Readable lines end up in a ConnectionTable, while the returned
 * result tells how many were added, dropped or unreadable. LogLine and LogOf put their own index
 * into the sent-bytes field, so a test can tell which lines survived. One test follows a record on
 * into a rebuilt ledger, another reads a log from disk.
 */
#include "reports/rpmodem_import.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "reports/ledger.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace taryfon {
namespace {

using testing::TempDir;

// Only a view: the string must live until the call that takes the span returns. A temporary such
// as LogOf(5) passed straight into the call does.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One record line of the log for the given day of January 2004 and second of the day.
std::string LogLine(int day, int second) {
    char line[96];
    // Date and second wrap so that a large index still gives a valid record, while the sent bytes
    // keep the full number: LogLine(30, 61) is 3 January, 00:00:01, 30 bytes sent.
    std::snprintf(line, sizeof line, "\"%02d.01.2004\",\"00:00:%02d\",\"  wA\",60,%d,0\r\n",
                  day % 28 + 1, second % 60, day);
    return line;
}

// The header is a comment and stays out of the line count, so LogOf(3000) counts as 3000 lines.
// Record lines are numbered from 0.
std::string LogOf(int lines) {
    std::string log = "* RpModem 3.xx\r\n";
    for (int i = 0; i < lines; ++i)
        log += LogLine(i, i);
    return log;
}

TEST(RpModemImport, ReadsEveryFieldOfARecordLineByItsPosition) {
    // Position decides inside the third field: DB sets the manual mark, w is the code for 56000
    // bps and B is user 2.
    const auto record = ParseRpModemLine("\"24.04.2000\",\"12:30:45\",\"DBwB\",600,1000,2000");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->date, MakePackedDate(2000, 4, 24));
    EXPECT_EQ(record->weekday, 1) << "a Monday";
    EXPECT_EQ(record->startTime, 12 * 3600 + 30 * 60 + 45);
    EXPECT_EQ(record->durationSeconds, 600);
    EXPECT_EQ(record->speedBps, 56000u);
    EXPECT_EQ(record->bytesSent, 1000u);
    EXPECT_EQ(record->bytesReceived, 2000u);
    EXPECT_EQ(record->flags, kManualMark | 2u);
    EXPECT_EQ(record->authSeconds, 0);

    // Other separators, a longer third field and no "DB": no mark, user letter "I".
    const auto other =
        ParseRpModemLine("\"05-01/2004\" ,\"23.59.59\",\"XX9I extra\",1,0,4294967295");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->date, MakePackedDate(2004, 1, 5));
    EXPECT_EQ(other->startTime, 86399);
    EXPECT_EQ(other->speedBps, 0u) << "speed letter 9 is not in the table";
    EXPECT_EQ(other->flags, 9u);
    EXPECT_EQ(other->bytesReceived, 4294967295u);
}

TEST(RpModemImport, AnImportedHolidayIsPricedAsAFreeDayAndMarkedAsEnteredByHand) {
    const std::string log = "\"24.04.2000\",\"10:00:00\",\"DBwB\",600,0,0\r\n";
    Ledger ledger;
    ImportRpModemBytes(Bytes(log), ledger.table);
    // The period must be set before Rebuild and has to take in the record's date.
    ledger.period = {MakePackedDate(2000, 4, 1), MakePackedDate(2000, 4, 30), 0};
    ledger.Rebuild();
    const ListModel& model = ledger.model;
    ASSERT_EQ(model.rowCount(), 1u);
    // 24 April 2000 was Easter Monday. At 360 s a unit, 600 s starts a second one and gives 2; the
    // 180 s unit would give 4.
    EXPECT_EQ(ledger.sums.unitsSum, 2u) << "600 s in units of 360 s, not of the 180 s peak rate";
    // The last column joins the user letter with a plus for the manual mark.
    EXPECT_EQ(model.cell(0, model.columns().size() - 1), "B+");
}

TEST(RpModemImport, SpeedLetters) {
    // RpModem's codes in the order of their speeds.
    const std::string order = "ABCDEFGHIJKLVMWXNYZOabcdePfghijklmnopqrstuvwxQyzRSTU";
    ASSERT_EQ(order.size(), 52u);
    // A strict rise between neighbours also proves that no letter occurs twice in the string.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(RpModemSpeed(order[i - 1]), RpModemSpeed(order[i])) << order[i];
    // Runs over all 256 byte values, including those that are negative where char is signed.
    for (int c = 0; c < 256; ++c) {
        if (order.find(static_cast<char>(c)) == std::string::npos) {
            EXPECT_EQ(RpModemSpeed(static_cast<char>(c)), 0u) << c;
        }
    }
    // Every letter of RpModem's table with its speed in bps.
    const std::pair<char, uint32_t> letters[] = {
        {'A', 300},   {'B', 1200},   {'C', 2400},   {'D', 4800},  {'E', 9600},  {'F', 12000},
        {'G', 14400}, {'H', 16800},  {'I', 19200},  {'J', 21600}, {'K', 24000}, {'L', 26400},
        {'V', 28000}, {'M', 28800},  {'W', 29333},  {'X', 30667}, {'N', 31200}, {'Y', 32000},
        {'Z', 33333}, {'O', 33600},  {'a', 34000},  {'b', 34667}, {'c', 36000}, {'d', 37333},
        {'e', 38000}, {'P', 38400},  {'f', 38667},  {'g', 40000}, {'h', 41333}, {'i', 42000},
        {'j', 42667}, {'k', 44000},  {'l', 45333},  {'m', 46000}, {'n', 46667}, {'o', 48000},
        {'p', 49333}, {'q', 50000},  {'r', 50667},  {'s', 52000}, {'t', 53333}, {'u', 54000},
        {'v', 54667}, {'w', 56000},  {'x', 57333},  {'Q', 57600}, {'y', 58667}, {'z', 60000},
        {'R', 64000}, {'S', 115200}, {'T', 128000}, {'U', 230400}};
    // The rising order checks only relations; this table pins the figures. V, at 28000 bps, lies
    // between L and M, so a speed cannot be worked out from a letter's place in the alphabet.
    ASSERT_EQ(std::size(letters), 52u);
    for (const auto& [letter, bps] : letters)
        EXPECT_EQ(RpModemSpeed(letter), bps) << letter;
}

TEST(RpModemImport, UserLetters) {
    const std::pair<char, uint32_t> named[] = {{' ', 0}, {'A', 1}, {'B', 2}, {'C', 3}, {'D', 4},
                                               {'E', 5}, {'F', 6}, {'G', 7}, {'H', 8}, {'I', 9}};
    for (const auto& [letter, user] : named)
        EXPECT_EQ(RpModemUser(letter), user) << letter;
    // Every other letter stands for user 10.
    for (char letter = 'J'; letter <= 'Z'; ++letter)
        EXPECT_EQ(RpModemUser(letter), 10u) << letter;
    // Case matters: A is user 1, but a is user 10.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(RpModemUser(letter), 10u) << letter;
}

TEST(RpModemImport, CommentsAndOtherLinesAreNeitherImportedNorCounted) {
    const std::string log = "* header with a \"quote\"\r\n"
                            "  * indented comment\r\n"
                            "\r\n"
                            "plain text line\r\n" +
                            LogLine(1, 1) + "*middle comment\r\n" + LogLine(2, 2) + "   " +
                            LogLine(3, 3);
    EXPECT_EQ(CountLogLines(Bytes(log)), 4u);
    ConnectionTable table;
    const ImportResult result = ImportRpModemBytes(Bytes(log), table);
    EXPECT_EQ(result.added, 3u);
    EXPECT_FALSE(result.showNotice());
    ASSERT_EQ(table.size(), 3u);
    // The third record line is indented by three spaces and is still imported, in its place after
    // the others.
    EXPECT_EQ(table[2].bytesSent, 3u);
}

TEST(RpModemImport, KeepsTheNewest3000Lines) {
    struct Case {
        int lines;
        uint32_t added, dropped;
        bool notice;
    } cases[] = {{3000, 3000, 0, false}, {3001, 3000, 1, true}, {3005, 3000, 5, true}};
    for (const Case& c : cases) {
        // The size is in bytes and leaves room for 3000 records, so that the line limit and not
        // the table decides the outcome.
        ConnectionTable table(200000);
        const ImportResult result = ImportRpModemBytes(Bytes(LogOf(c.lines)), table);
        EXPECT_EQ(result.lineCount, static_cast<uint32_t>(c.lines));
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.dropped, c.dropped);
        EXPECT_EQ(result.showNotice(), c.notice);
        ASSERT_EQ(table.size(), c.added);
        EXPECT_EQ(table[0].bytesSent, c.dropped) << "the oldest lines are the ones dropped";
        EXPECT_FALSE(result.tableFull);
    }
}

TEST(RpModemImport, NoticeText) {
    // The argument is the number of lines found, not of those dropped. The text is compared as
    // CP1250 bytes, with LF before CR at its breaks.
    EXPECT_EQ(ImportNoticeText(3001),
              Utf8ToCp1250("Podczas importu zostały usunięte najstarsze wpisy,\n\r"
                           "ponieważ max wielkość pozycji do importu\n\r"
                           "wynosi 3000, a wykryto:3001"));
}

TEST(RpModemImport, AFullTableStopsTheImportAndKeepsWhatWasAppended) {
    // Space for three record sizes takes only two records, so the third of the five lines finds
    // the table full.
    ConnectionTable table(kRecordBytes * 3);
    const ImportResult result = ImportRpModemBytes(Bytes(LogOf(5)), table);
    EXPECT_TRUE(result.tableFull);
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(table.size(), 2u);
}

// A date that is cut or impossible refuses the line; once the date is complete, missing fields
// read as zero. "10:0" gives 36000, ten hours with the cut minutes as 0. The binary case needs its
// explicit length of 38, because a string built from the literal alone would end at the first zero
// byte.
TEST(RpModemImport, ShortCutAndBinaryLinesGiveADefinedRecordOrNone) {
    struct Case {
        std::string line;
        bool stored;
        DaySeconds start;
        int32_t duration;
        uint32_t received;
    } cases[] = {
        {"\"", false, 0, 0, 0},
        {"\"24.04.200", false, 0, 0, 0},
        {"\"00.00.0000\",\"10:00:00\",\"  wA\",60,1,2", false, 0, 0, 0},
        {"\"31.02.2004\",\"10:00:00\",\"  wA\",60,1,2", false, 0, 0, 0},
        {"\"2x.04.2000\",\"10:00:00\",\"  wA\",60,1,2", false, 0, 0, 0},
        {"\"24.04.2000", true, 0, 0, 0},
        {"\"24.04.2000\",\"10:0", true, 36000, 0, 0},
        {"\"24.04.2000\",\"10:00:00\",\"  w", true, 36000, 0, 0},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",77", true, 36000, 77, 0},
        {std::string("\"24.04.2000\",\"10:00:00\",\"\xff\x00\x80\x01\",5,6,7\x00\x00", 38), true,
         36000, 5, 7},
    };
    for (const Case& c : cases) {
        // Exactly the line's bytes, so that any read past them is caught by the sanitizer.
        const std::vector<uint8_t> log(c.line.begin(), c.line.end());
        ConnectionTable table;
        const ImportResult result = ImportRpModemBytes(log, table);
        // Has to end the test on a mismatch, since table[0] is read below.
        ASSERT_EQ(table.size(), c.stored ? 1u : 0u) << c.line;
        EXPECT_EQ(result.unreadable, c.stored ? 0u : 1u) << c.line;
        if (!c.stored)
            continue;
        EXPECT_EQ(table[0].date, MakePackedDate(2000, 4, 24)) << c.line;
        EXPECT_EQ(table[0].startTime, c.start) << c.line;
        EXPECT_EQ(table[0].durationSeconds, c.duration) << c.line;
        EXPECT_EQ(table[0].bytesReceived, c.received) << c.line;
    }
}

// Every record line without a valid date counts once; good lines around them are kept, and
// a bad line among the oldest that are dropped counts as dropped only.
TEST(RpModemImport, CountsEveryUnreadableLine) {
    const std::string bad = "\"31.02.2004\",\"10:00:00\",\"  wA\",60,1,2\r\n";
    const std::string cut = "\"2x.01.20\r\n";
    const std::string log =
        bad + LogLine(1, 1) + cut + "* comment\r\n" + bad + LogLine(2, 2) + cut + LogLine(3, 3);
    ConnectionTable table;
    const ImportResult result = ImportRpModemBytes(Bytes(log), table);
    EXPECT_EQ(result.unreadable, 4u);
    EXPECT_EQ(result.added, 3u);
    EXPECT_EQ(result.dropped, 0u);
    ASSERT_EQ(table.size(), 3u);
    // Unreadable lines leave no gap in the table: the second record comes from LogLine(2, 2).
    EXPECT_EQ(table[1].bytesSent, 2u);

    // 3002 lines: the first two go to the limit, one of them unreadable.
    std::string full = bad;
    for (int i = 0; i < 3000; ++i)
        full += LogLine(i, i);
    full += bad;
    ConnectionTable big(200000);
    const ImportResult limited = ImportRpModemBytes(Bytes(full), big);
    EXPECT_EQ(limited.lineCount, 3002u);
    EXPECT_EQ(limited.dropped, 2u);
    EXPECT_EQ(limited.unreadable, 1u);
    // The limit takes the first bad line and LogLine(0, 0). Of the 3000 lines left, LogLine(1, 1)
    // to LogLine(2999, 2999) are stored and the closing bad one is unreadable.
    EXPECT_EQ(limited.added, 2999u);
}

// A number field with a character other than a digit, or a value beyond 32 bits, makes the
// line unreadable rather than a record of made-up figures.
TEST(RpModemImport, ANumberFieldThatIsNoNumberMakesTheLineUnreadable) {
    // Wrapping at 32 bits would turn refused numbers into plausible ones: 4294967301 into 5,
    // 4294967296 into 0. Leading zeros are allowed, so the value and not the count of digits
    // decides.
    const struct {
        const char* line;
        bool stored;
    } cases[] = {
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",4294967295,4294967295,4294967295", true},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",0004294967295,1,2", true},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",4294967301,1,2", false},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",60,4294967296,2", false},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",60,1,99999999999999999999", false},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",60,-1,2", false},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",6x,1,2", false},
        {"\"24.04.2000\",\"10:00:00\",\"  wA\",60,1, 2", false},
        {"\"24.04.2000\",\"ab:cd:ef\",\"  wA\",60,1,2", false},
        {"\"24.04.2000\",\"10:0x:00\",\"  wA\",60,1,2", false},
    };
    for (const auto& c : cases) {
        const std::string line = c.line;
        ConnectionTable table;
        const ImportResult result = ImportRpModemBytes(Bytes(line), table);
        EXPECT_EQ(table.size(), c.stored ? 1u : 0u) << line;
        EXPECT_EQ(result.unreadable, c.stored ? 0u : 1u) << line;
        EXPECT_EQ(result.added, c.stored ? 1u : 0u) << line;
    }
    // The loop checks only counts, so the first case is imported again to look at the stored
    // figures.
    ConnectionTable table;
    ImportRpModemBytes(Bytes(cases[0].line), table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].startTime, 36000u);
    EXPECT_EQ(table[0].bytesSent, 4294967295u);
    EXPECT_EQ(table[0].bytesReceived, 4294967295u);
}

TEST(RpModemImport, LinesEndedByLfAloneAndAMissingLastLineEnd) {
    const std::string log = "\"01.01.2004\",\"10:00:00\",\"  wA\",60,1,10\n"
                            "\"02.01.2004\",\"11:00:00\",\"  wB\",70,2,20";
    ConnectionTable table;
    const ImportResult result = ImportRpModemBytes(Bytes(log), table);
    // Reads 1 although two records are stored, so lineCount must not be used as a record count.
    EXPECT_EQ(result.lineCount, 1u);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].bytesReceived, 10u);
    EXPECT_EQ(table[1].bytesReceived, 20u);
    EXPECT_EQ(table[1].userNumber(), 2u);
}

TEST(RpModemImport, AFileIsReadAndImportedOrLeavesTheTableAlone) {
    TempDir folder;
    ConnectionTable table;
    // A missing file gives an empty result, which differs from a result that added no records.
    EXPECT_FALSE(ImportRpModemFile(folder / "missing.log", table));
    EXPECT_TRUE(table.empty());
    WriteFileDirect(folder / "RpModem.log", Bytes(LogOf(2)));
    const auto result = ImportRpModemFile(folder / "RpModem.log", table);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->added, 2u);
    EXPECT_EQ(table.size(), 2u);
    // Disabled with two records in the table and enabled with one left, so the command does not
    // require an empty table.
    EXPECT_FALSE(ImportCommandEnabled(table));
    table.Delete(0);
    EXPECT_TRUE(ImportCommandEnabled(table));
}

} // namespace
} // namespace taryfon
