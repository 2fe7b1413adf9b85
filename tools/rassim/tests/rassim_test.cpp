// The simulated rasapi32.dll loaded as the program loads it and driven through its exports,
// with the state file, the log and the clock in a scratch folder of each test.

#include "../ras_layout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using rassim::RasConnEntry412;
using rassim::RasConnStatus160;
using rassim::RasStats;

using EnumConnectionsFn = DWORD(WINAPI*)(void*, DWORD*, DWORD*);
using ConnectStatusFn = DWORD(WINAPI*)(HANDLE, void*);
using HangUpFn = DWORD(WINAPI*)(HANDLE);
using ConnectionStatisticsFn = DWORD(WINAPI*)(HANDLE, void*);

constexpr DWORD kConnected = 0x2000;
constexpr DWORD kDisconnected = 0x2001;

// The library under test and the probe program are expected beside the test executable.
fs::path ExeDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

struct Library {
    HMODULE module = nullptr;
    EnumConnectionsFn enumConnections = nullptr;
    ConnectStatusFn connectStatus = nullptr;
    HangUpFn hangUp = nullptr;
    ConnectionStatisticsFn connectionStatistics = nullptr;
};

// The step through void* avoids the compiler warning about casting between unlike function types.
// A missing export gives null.
template <typename Fn> Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Loaded once, at the first use, and kept until the process ends. The simulator inside it
// therefore outlives a test; the next test is separated from it by a new state file path, which
// makes the library start a new timeline and drop the hang-ups.
const Library& TheLibrary() {
    static const Library library = [] {
        Library loaded;
        // The full path names this copy instead of leaving the choice to the search order.
        loaded.module = LoadLibraryW((ExeDirectory() / L"rasapi32.dll").c_str());
        loaded.enumConnections = Export<EnumConnectionsFn>(loaded.module, "RasEnumConnectionsA");
        loaded.connectStatus = Export<ConnectStatusFn>(loaded.module, "RasGetConnectStatusA");
        loaded.hangUp = Export<HangUpFn>(loaded.module, "RasHangUpA");
        loaded.connectionStatistics =
            Export<ConnectionStatisticsFn>(loaded.module, "RasGetConnectionStatistics");
        return loaded;
    }();
    return library;
}

HANDLE AsHandle(uint32_t handle) {
    return reinterpret_cast<HANDLE>(uintptr_t{handle});
}

// Binary mode keeps the line ends as written. The temporary stream closes at the end of the
// statement, so the library's next call finds the whole text.
void WriteFileText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The answer to one enumeration, with bytes and count as the library left them. The vector keeps
// its 256 elements, of which the first count are filled.
struct Enumeration {
    DWORD result = 0;
    DWORD bytes = 0;
    DWORD count = 0;
    std::vector<RasConnEntry412> entries;
};

// State and error stay 0 when the call fails, because the library writes its buffer on success
// only.
struct Status {
    DWORD result = 0;
    DWORD state = 0;
    DWORD error = 0;
};

struct Statistics {
    DWORD result = 0;
    RasStats stats = {};
};

// Gives a test its own folder and points the library's three environment variables into it. The
// library looks them up as it needs them and keeps no copy, so setting them here works although it
// may already be loaded. The clock starts at 0, but a timeline starts at the first call that sees
// the test's state text, so a test that counts from 0 has to make one call before it moves the
// clock.
class RassimTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart.
        folder_ = fs::temp_directory_path() / ("rassim_" + std::string(test->name()) + "_" +
                                               std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SetEnvironmentVariableW(L"RASSIM_STATE", (folder_ / "state.txt").c_str());
        SetEnvironmentVariableW(L"RASSIM_LOG", (folder_ / "rassim.log").c_str());
        SetEnvironmentVariableW(L"RASSIM_CLOCK", (folder_ / "clock.txt").c_str());
        SetClock(0);
        const Library& library = TheLibrary();
        ASSERT_NE(library.module, nullptr);
        ASSERT_NE(library.enumConnections, nullptr);
        ASSERT_NE(library.connectStatus, nullptr);
        ASSERT_NE(library.hangUp, nullptr);
        ASSERT_NE(library.connectionStatistics, nullptr);
    }

    void TearDown() override {
        // The error code form does not throw, so a file still held open does not fail a test that
        // has passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void WriteState(const std::string& text) { WriteFileText(folder_ / "state.txt", text); }
    void SetClock(uint32_t ms) { WriteFileText(folder_ / "clock.txt", std::to_string(ms)); }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream text(ReadFileText(folder_ / "rassim.log"));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // As the program's poll asks: 256 entries of 412 bytes.
    static Enumeration Enumerate() {
        Enumeration enumeration;
        enumeration.entries.resize(256);
        // The library reads the entry size from the first entry and applies it to the whole
        // buffer.
        enumeration.entries[0].dwSize = sizeof(RasConnEntry412);
        enumeration.bytes = 256 * sizeof(RasConnEntry412);
        enumeration.result = TheLibrary().enumConnections(enumeration.entries.data(),
                                                          &enumeration.bytes, &enumeration.count);
        return enumeration;
    }

    static Status StatusOf(uint32_t handle) {
        RasConnStatus160 buffer = {};
        buffer.dwSize = sizeof buffer;
        Status status;
        status.result = TheLibrary().connectStatus(AsHandle(handle), &buffer);
        status.state = buffer.rasconnstate;
        status.error = buffer.dwError;
        return status;
    }

    static Statistics StatisticsOf(uint32_t handle) {
        Statistics statistics;
        statistics.stats.dwSize = sizeof(RasStats);
        statistics.result = TheLibrary().connectionStatistics(AsHandle(handle), &statistics.stats);
        return statistics;
    }

    static DWORD HangUp(uint32_t handle) { return TheLibrary().hangUp(AsHandle(handle)); }

    fs::path folder_;
};

// One dial-up from start to end. From 4 s to 16 s it sends 1000 and receives 4000 bytes a second;
// the line at 16 s leaves out the speed and keeps 115200.
const char* const kDialUp = "connection 7 Internet TPSA\n"
                            "1 startauthentication\n"
                            "2.5 authenticate\n"
                            "3 authproject\n"
                            "4 connected 0 0 115200\n"
                            "16 connected 12000 48000\n"
                            "17 none\n";

TEST_F(RassimTest, NoReadableStateFileMeansNoConnection) {
    struct Case {
        const char* what;
        bool directoryInstead;
        const char* text;
    };
    // The first two cannot be opened as files, the last is read and holds no connection; the
    // answers have to be the same.
    const Case cases[] = {
        {"missing", false, nullptr},
        {"a folder", true, nullptr},
        {"only comments", false, "# nothing yet\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_ / "state.txt");
        if (c.directoryInstead)
            fs::create_directory(folder_ / "state.txt");
        if (c.text)
            WriteState(c.text);
        const Enumeration enumeration = Enumerate();
        EXPECT_EQ(enumeration.result, 0u);
        EXPECT_EQ(enumeration.count, 0u);
        // The 105472 bytes passed in are replaced by the size used, 0 entries of 412 bytes.
        EXPECT_EQ(enumeration.bytes, 0u);
        EXPECT_EQ(StatusOf(1).result, rassim::kErrorInvalidHandle);
        EXPECT_EQ(StatisticsOf(1).result, rassim::kErrorInvalidHandle);
    }
}

TEST_F(RassimTest, ConnectionGoesThroughNegotiationToConnectedAndEnds) {
    WriteState(kDialUp);
    struct Row {
        uint32_t clockMs;
        DWORD count;
        DWORD state;
    };
    // The row at 0 has to come first: its call starts the timeline there. The pairs around 1000,
    // 2500 and 17000 show that a point takes effect at its own millisecond, and 99000 that the
    // last point holds on.
    const Row rows[] = {
        {0, 0, 0},     {999, 0, 0},           {1000, 1, 19},          {2499, 1, 19}, {2500, 1, 5},
        {3000, 1, 10}, {4000, 1, kConnected}, {16999, 1, kConnected}, {17000, 0, 0}, {99000, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clockMs);
        SetClock(row.clockMs);
        const Enumeration enumeration = Enumerate();
        EXPECT_EQ(enumeration.result, 0u);
        ASSERT_EQ(enumeration.count, row.count);
        EXPECT_EQ(enumeration.bytes, row.count * sizeof(RasConnEntry412));
        const Status status = StatusOf(7);
        if (row.count == 0) {
            EXPECT_EQ(status.result, rassim::kErrorInvalidHandle);
            continue;
        }
        EXPECT_EQ(enumeration.entries[0].dwSize, 412u);
        EXPECT_EQ(enumeration.entries[0].hrasconn, 7u);
        EXPECT_STREQ(enumeration.entries[0].szEntryName, "Internet TPSA");
        EXPECT_EQ(status.result, 0u);
        EXPECT_EQ(status.state, row.state);
        EXPECT_EQ(status.error, 0u);
    }
}

TEST_F(RassimTest, StatisticsGrowLinearlyBetweenPointsAndHoldIntoOnesWithoutBytes) {
    WriteState(kDialUp);
    struct Row {
        uint32_t clockMs;
        DWORD sent;
        DWORD received;
        DWORD bps;
        DWORD durationMs;
    };
    // At 10000 ms 6000 of the 12000 ms between two points have passed, so sent is 12000 * 6000 /
    // 12000 = 6000 and received 48000 * 6000 / 12000 = 24000. The duration counts from 4 s, also
    // past the point at 16 s.
    const Row rows[] = {
        {0, 0, 0, 0, 0},                    // before the connection: see below
        {2500, 0, 0, 0, 0},                 // negotiating
        {4000, 0, 0, 115200, 0},            // connected now
        {10000, 6000, 24000, 115200, 6000}, // half way from 4 s to 16 s
        {15500, 11500, 46000, 115200, 11500},
        {16000, 12000, 48000, 115200, 12000},
        {16500, 12000, 48000, 115200, 12500}, // no bytes on the "none" point: no growth
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clockMs);
        SetClock(row.clockMs);
        const Statistics statistics = StatisticsOf(7);
        // The call fails but is still needed, as it starts the timeline at 0.
        if (row.clockMs < 1000) {
            EXPECT_EQ(statistics.result, rassim::kErrorInvalidHandle);
            continue;
        }
        ASSERT_EQ(statistics.result, 0u);
        EXPECT_EQ(statistics.stats.dwSize, 60u);
        EXPECT_EQ(statistics.stats.dwBytesXmited, row.sent);
        EXPECT_EQ(statistics.stats.dwBytesRcved, row.received);
        EXPECT_EQ(statistics.stats.dwBps, row.bps);
        EXPECT_EQ(statistics.stats.dwConnectDuration, row.durationMs);
    }
}

TEST_F(RassimTest, CountersTruncateStepAtEqualTimesAndCarryTheSpeed) {
    WriteState("connection 3 GPRS\n"
               "0 connected 0 0 9600\n"
               "3 connected 10 20\n"
               "3 connected 500 500 19200\n"
               "6 connected 500 500\n");
    struct Row {
        uint32_t clockMs;
        DWORD sent;
        DWORD received;
        DWORD bps;
    };
    // At 1000 ms sent is 10 * 1000 / 3000, cut to 3, and received 20 * 1000 / 3000, cut to 6; at
    // 2999 they are 9 and 19. At 3000 the second of the two points with that time holds, so the
    // counters jump to 500 instead of reaching 10 and 20.
    const Row rows[] = {
        {0, 0, 0, 9600},         {1000, 3, 6, 9600},      {2999, 9, 19, 9600},
        {3000, 500, 500, 19200}, {4500, 500, 500, 19200}, {7000, 500, 500, 19200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clockMs);
        SetClock(row.clockMs);
        const Statistics statistics = StatisticsOf(3);
        ASSERT_EQ(statistics.result, 0u);
        EXPECT_EQ(statistics.stats.dwBytesXmited, row.sent);
        EXPECT_EQ(statistics.stats.dwBytesRcved, row.received);
        EXPECT_EQ(statistics.stats.dwBps, row.bps);
        EXPECT_EQ(statistics.stats.dwConnectDuration, row.clockMs);
    }
}

TEST_F(RassimTest, RedialAfterNoneStartsCountersSpeedAndDurationAgain) {
    WriteState("connection 5 Internet\n"
               "0 connected 0 0 115200\n"
               "10 connected 1000 2000\n"
               "11 none\n"
               "20 startauthentication\n"
               "22 connected 0 0\n"
               "32 connected 500 600\n");
    struct Row {
        uint32_t clockMs;
        DWORD sent;
        DWORD received;
        DWORD bps;
        DWORD durationMs;
    };
    // At 21 s the line gives no speed and the none point before it leaves nothing to carry, hence
    // 0. At 27 s half of the stretch from 22 s to 32 s has passed: 250 of 500 and 300 of 600
    // bytes, with the duration counted from 22 s and not from the first connection.
    const Row rows[] = {
        {0, 0, 0, 115200, 0},
        {21000, 0, 0, 0, 0},
        {27000, 250, 300, 0, 5000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clockMs);
        SetClock(row.clockMs);
        const Statistics statistics = StatisticsOf(5);
        ASSERT_EQ(statistics.result, 0u);
        EXPECT_EQ(statistics.stats.dwBytesXmited, row.sent);
        EXPECT_EQ(statistics.stats.dwBytesRcved, row.received);
        EXPECT_EQ(statistics.stats.dwBps, row.bps);
        EXPECT_EQ(statistics.stats.dwConnectDuration, row.durationMs);
    }
}

TEST_F(RassimTest, TwoConnectionsAreListedInTheOrderOfTheFile) {
    WriteState("connection 1 Internet TPSA\n"
               "0 connected 0 0 115200\n"
               "connection 2 Praca\n"
               "2 startauthentication\n"
               "5 none\n");
    // Also starts the timeline at 0, before the clock moves on.
    EXPECT_EQ(Enumerate().count, 1u);

    SetClock(2000);
    const Enumeration both = Enumerate();
    ASSERT_EQ(both.count, 2u);
    EXPECT_EQ(both.bytes, 824u);
    EXPECT_EQ(both.entries[0].hrasconn, 1u);
    EXPECT_STREQ(both.entries[0].szEntryName, "Internet TPSA");
    EXPECT_EQ(both.entries[1].dwSize, 412u);
    EXPECT_EQ(both.entries[1].hrasconn, 2u);
    EXPECT_STREQ(both.entries[1].szEntryName, "Praca");
    EXPECT_EQ(StatusOf(1).state, kConnected);
    EXPECT_EQ(StatusOf(2).state, 19u);

    SetClock(5000);
    const Enumeration one = Enumerate();
    ASSERT_EQ(one.count, 1u);
    EXPECT_EQ(one.entries[0].hrasconn, 1u);
}

TEST_F(RassimTest, DisconnectedConnectionStaysListedWithItsError) {
    WriteState("connection 4 Internet\n"
               "0 connected 100 200 33600\n"
               "5 disconnected error=678\n");
    // Without this call the timeline would start at the 6000 set below, and the connection would
    // be seen at its 0 s point, still connected.
    Enumerate();
    SetClock(6000);
    ASSERT_EQ(Enumerate().count, 1u);
    const Status status = StatusOf(4);
    EXPECT_EQ(status.state, kDisconnected);
    EXPECT_EQ(status.error, 678u);
    // The bytes are carried into the line that does not give them, while the duration counts in
    // the connected state alone.
    const Statistics statistics = StatisticsOf(4);
    EXPECT_EQ(statistics.stats.dwBytesRcved, 200u);
    EXPECT_EQ(statistics.stats.dwConnectDuration, 0u);
}

// Both are connected from 0 s with no later point, so tests with this text can leave the clock
// alone.
const char* const kTwoConnected = "connection 1 Internet TPSA\n"
                                  "0 connected\n"
                                  "connection 2 Praca\n"
                                  "0 connected\n";

TEST_F(RassimTest, EnumerationChecksTheEntrySizeAndWritesEntriesAtThatStride) {
    WriteState(kTwoConnected);
    struct Case {
        uint32_t entrySize;
        DWORD result;
    };
    // The library compares for equality: 411 and 413 are refused, and so is 1000, though larger
    // than the five sizes accepted here.
    const Case cases[] = {{412, 0}, {676, 0},  {692, 0},   {704, 0},   {720, 0},
                          {0, 632}, {32, 632}, {411, 632}, {413, 632}, {1000, 632}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrySize);
        // The fill value makes bytes that the library did not touch recognisable. The largest case
        // takes 2 * 720 = 1440 bytes, so the buffer leaves room to look behind the entries.
        std::vector<unsigned char> buffer(4 * 1024, 0xCC);
        std::memcpy(buffer.data(), &c.entrySize, sizeof c.entrySize);
        DWORD bytes = static_cast<DWORD>(buffer.size());
        DWORD count = 99;
        const DWORD result = TheLibrary().enumConnections(buffer.data(), &bytes, &count);
        ASSERT_EQ(result, c.result);
        if (result != 0)
            continue;
        EXPECT_EQ(count, 2u);
        EXPECT_EQ(bytes, 2 * c.entrySize);
        RasConnEntry412 second = {};
        // The second entry starts one caller's entry size after the first, so with entries of 720
        // bytes it lies at byte 720 and not at 412.
        std::memcpy(&second, buffer.data() + c.entrySize, sizeof second);
        EXPECT_EQ(second.dwSize, c.entrySize);
        EXPECT_EQ(second.hrasconn, 2u);
        EXPECT_STREQ(second.szEntryName, "Praca");
        EXPECT_EQ(buffer[2 * c.entrySize - 1], 0u) << "the newer fields are cleared";
        EXPECT_EQ(buffer[2 * c.entrySize], 0xCC) << "nothing written past the entries";
    }
}

TEST_F(RassimTest, EnumerationIntoTooSmallABufferReportsTheSizeNeeded) {
    WriteState(kTwoConnected);
    RasConnEntry412 one = {};
    one.dwSize = sizeof one;
    DWORD bytes = sizeof one;
    DWORD count = 0;
    // One entry fits and two are needed: the call fails, yet gives the count and 2 * 412 = 824
    // bytes, so a caller can come back with a large enough buffer.
    EXPECT_EQ(TheLibrary().enumConnections(&one, &bytes, &count), rassim::kErrorBufferTooSmall);
    EXPECT_EQ(bytes, 824u);
    EXPECT_EQ(count, 2u);

    bytes = 0;
    EXPECT_EQ(TheLibrary().enumConnections(nullptr, &bytes, &count), rassim::kErrorBufferTooSmall);
    EXPECT_EQ(bytes, 824u);

    EXPECT_EQ(TheLibrary().enumConnections(&one, nullptr, &count), rassim::kErrorInvalidParameter);
    EXPECT_EQ(TheLibrary().enumConnections(&one, &bytes, nullptr), rassim::kErrorInvalidParameter);
}

TEST_F(RassimTest, StatusAndStatisticsCheckTheirSizes) {
    WriteState(kTwoConnected);
    struct Case {
        uint32_t size;
        DWORD result;
    };
    // 704 passes as an entry size in the enumeration but not as a status size: the two calls have
    // separate lists.
    const Case statusCases[] = {{160, 0}, {288, 0}, {332, 0}, {0, 632}, {159, 632}, {704, 632}};
    for (const Case& c : statusCases) {
        SCOPED_TRACE(c.size);
        std::vector<unsigned char> buffer(512, 0xCC);
        std::memcpy(buffer.data(), &c.size, sizeof c.size);
        ASSERT_EQ(TheLibrary().connectStatus(AsHandle(1), buffer.data()), c.result);
        if (c.result != 0)
            continue;
        RasConnStatus160 status = {};
        std::memcpy(&status, buffer.data(), sizeof status);
        EXPECT_EQ(status.dwSize, c.size);
        EXPECT_EQ(status.rasconnstate, kConnected);
        // The last byte of the claimed size is cleared and the one after it is left, so the
        // library keeps to the size the caller gave.
        EXPECT_EQ(buffer[c.size - 1], 0u);
        EXPECT_EQ(buffer[c.size], 0xCC);
    }
    // Statistics have a single accepted size, so four bytes less or more is refused.
    const Case statisticsCases[] = {{60, 0}, {0, 632}, {56, 632}, {64, 632}};
    for (const Case& c : statisticsCases) {
        SCOPED_TRACE(c.size);
        RasStats stats = {};
        stats.dwSize = c.size;
        EXPECT_EQ(TheLibrary().connectionStatistics(AsHandle(1), &stats), c.result);
    }
    EXPECT_EQ(TheLibrary().connectStatus(AsHandle(1), nullptr), rassim::kErrorInvalidParameter);
    EXPECT_EQ(TheLibrary().connectionStatistics(AsHandle(1), nullptr),
              rassim::kErrorInvalidParameter);
}

TEST_F(RassimTest, HangUpDropsTheConnectionAtOnceAndLogsTheTime) {
    WriteState("connection 9 Internet TPSA\n"
               "0 connected 0 0 115200\n"
               "60 connected 6000 6000\n");
    // Starts the timeline at 0, so that the hang-up falls at 12.345 s of it.
    Enumerate();
    SetClock(12345);
    EXPECT_EQ(HangUp(9), 0u);
    EXPECT_EQ(Enumerate().count, 0u);
    EXPECT_EQ(StatusOf(9).result, rassim::kErrorInvalidHandle);
    EXPECT_EQ(StatisticsOf(9).result, rassim::kErrorInvalidHandle);

    // Past the last point, which holds as connected; with no none point after the hang-up the
    // connection still stays away.
    SetClock(70000);
    EXPECT_EQ(Enumerate().count, 0u) << "the file still says connected";
    EXPECT_EQ(HangUp(9), rassim::kErrorInvalidHandle);

    // The calls in between log nothing. The last line ends with result 6, the invalid handle, and
    // has no name since the connection was not present.
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "0 0.000 state 1");
    EXPECT_EQ(log[1], "12345 12.345 hangup 9 0 Internet TPSA");
    EXPECT_EQ(log[2], "70000 70.000 hangup 9 6");
}

TEST_F(RassimTest, HungUpConnectionReturnsAtALaterNonePointOrWithANewFile) {
    const std::string redial = "connection 9 Internet\n"
                               "0 connected\n"
                               "10 none\n"
                               "20 startauthentication\n"
                               "22 connected\n";
    WriteState(redial);
    Enumerate();
    SetClock(5000);
    HangUp(9);
    SetClock(9999);
    EXPECT_EQ(Enumerate().count, 0u);
    // No call was made between 10 s and 20 s, yet the none point at 10 s lies after the hang-up at
    // 5 s and ends it.
    SetClock(20000);
    EXPECT_EQ(StatusOf(9).state, 19u) << "the timeline passed its none point";

    // The new time replaces 5 s in the record, so the none point at 10 s does not count for this
    // hang-up.
    SetClock(23000);
    HangUp(9);
    EXPECT_EQ(Enumerate().count, 0u);
    WriteState(redial);
    EXPECT_EQ(Enumerate().count, 0u) << "the same text is not a new file";
    // A comment is enough to make the text differ: the timeline starts again at the current clock,
    // 23000, and the hang-up is forgotten.
    WriteState(redial + "# rewritten\n");
    EXPECT_EQ(StatusOf(9).state, kConnected) << "a new file starts at 0 s, connected";
}

TEST_F(RassimTest, RewrittenStateFileIsReadAtTheNextCallAndStartsItsTimelineThen) {
    WriteState("connection 1 Internet\n"
               "0 connected 100 200 9600\n");
    EXPECT_EQ(StatisticsOf(1).stats.dwBytesRcved, 200u);

    // The clock moves before the rewrite is seen, so the new text's 0 s is 50000 and its none
    // point at 10 s falls on 60000.
    SetClock(50000);
    WriteState("connection 1 Internet\n"
               "0 connected 5000 7000 9600\n"
               "10 none\n");
    const Statistics rewritten = StatisticsOf(1);
    EXPECT_EQ(rewritten.stats.dwBytesXmited, 5000u);
    EXPECT_EQ(rewritten.stats.dwBytesRcved, 7000u);
    EXPECT_EQ(rewritten.stats.dwConnectDuration, 0u);
    SetClock(59999);
    EXPECT_EQ(Enumerate().count, 1u);
    SetClock(60000);
    EXPECT_EQ(Enumerate().count, 0u);

    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "50000 0.000 state 1");
}

TEST_F(RassimTest, MalformedLinesAreIgnoredAndLoggedOnce) {
    WriteState("# a simulated connection\n"  // 1
               "connection 1 Internet\n"     // 2
               "0 connected 0 0 9600\n"      // 3
               "10 conected 0 0\n"           // 4: unknown state
               "10 connected 100\n"          // 5: sent without received
               "ten connected\n"             // 6: no time
               "1.2345 connected\n"          // 7: more than milliseconds
               "10 connected 1000 2000\n"    // 8
               "5 connected 1 1\n"           // 9: earlier than the point before
               "12 none 5 5\n"               // 10: none takes nothing more
               "12 connected 1 1 1 1\n"      // 11: too many numbers
               "12 connected 1 1 error=x\n"  // 12
               "12 connected 4294967296 0\n" // 13: over 32 bits
               "connection 0 Zero\n"         // 14: no such handle
               "1 connected\n"               // 15: belongs to no connection
               "connection 1 Duplicate\n"    // 16
               "connection 2\n"              // 17: no name
               "hello\n");                   // 18
    SetClock(0);
    Enumerate();
    SetClock(5000);
    const Enumeration enumeration = Enumerate();
    ASSERT_EQ(enumeration.count, 1u);
    EXPECT_STREQ(enumeration.entries[0].szEntryName, "Internet");
    const Statistics statistics = StatisticsOf(1);
    EXPECT_EQ(statistics.stats.dwBytesXmited, 500u);
    EXPECT_EQ(statistics.stats.dwBytesRcved, 1000u);
    EXPECT_EQ(statistics.stats.dwBps, 9600u);

    const std::vector<std::string> log = LogLines();
    std::vector<std::string> expected = {"0 0.000 state 1"};
    const char* const ignored[] = {"4 10 conected 0 0",
                                   "5 10 connected 100",
                                   "6 ten connected",
                                   "7 1.2345 connected",
                                   "9 5 connected 1 1",
                                   "10 12 none 5 5",
                                   "11 12 connected 1 1 1 1",
                                   "12 12 connected 1 1 error=x",
                                   "13 12 connected 4294967296 0",
                                   "14 connection 0 Zero",
                                   "15 1 connected",
                                   "16 connection 1 Duplicate",
                                   "17 connection 2",
                                   "18 hello"};
    for (const char* line : ignored)
        expected.push_back(std::string("0 0.000 ignored ") + line);
    // Compares the whole log, so the second enumeration, which found the same text, must have
    // added nothing.
    EXPECT_EQ(log, expected);
}

// A program that imports rasapi32 by name, started from a folder holding this library:
// Wine's override makes its calls reach the library, which reads the state file beside it
// and logs beside it.
TEST_F(RassimTest, ProgramImportingRasapi32ReachesTheLibraryBesideIt) {
    const fs::path program = folder_ / "program";
    fs::create_directories(program);
    fs::copy_file(ExeDirectory() / "rasapi32.dll", program / "rasapi32.dll");
    fs::copy_file(ExeDirectory() / "rassim_import_probe.exe", program / "probe.exe");
    // rassim.txt is the name the library falls back to in its own folder when RASSIM_STATE is not
    // set.
    WriteFileText(program / "rassim.txt", "connection 7 Internet TPSA\n"
                                          "0 connected 1234 5678 115200\n");
    // Null removes the variables, and the probe inherits this environment, so its library uses the
    // files beside it and the system tick count.
    SetEnvironmentVariableW(L"RASSIM_STATE", nullptr);
    SetEnvironmentVariableW(L"RASSIM_LOG", nullptr);
    SetEnvironmentVariableW(L"RASSIM_CLOCK", nullptr);
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", L"rasapi32=n");

    // Quoted because the paths may hold blanks. CreateProcessW may write into the command line, so
    // it is a string of its own and not a constant.
    std::wstring commandLine = L"\"" + (program / "probe.exe").wstring() + L"\" \"" +
                               (program / "answers.txt").wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               program.c_str(), &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    // Starts as a failure, so a failed query cannot pass for the exit code 0.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(exitCode, 0u);

    // Enumeration succeeded with 1 connection of handle 7, state 8192 (0x2000, connected) and 1234
    // bytes sent; the hang-up returned 0.
    EXPECT_EQ(ReadFileText(program / "answers.txt"), "0 1 7 8192 1234 0 Internet TPSA\n");
    // Searched rather than compared, because the time in front of the line comes from the system
    // tick count and differs from run to run.
    const std::string log = ReadFileText(program / "rassim.log");
    EXPECT_NE(log.find(" hangup 7 0 Internet TPSA\r\n"), std::string::npos) << log;
}

} // namespace
