// The remote-access service over the simulated rasapi32.dll beside this program, driven by a
// state file and a clock file in a scratch folder of each test, as the monitor's poll uses it.

#include "platform/win32/remote_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace taryfon {
namespace {

namespace fs = std::filesystem;

// Checks what the service reports and does as scripted connections start, run, end or cannot be
// reached. SetUp names the state, log and clock files in environment variables before a test makes
// its service. A test then writes the script, moves the clock file on and polls, so no real time
// has to pass. The answers are compared with the script at that moment, and the log shows whether
// a hang-up reached the simulated library.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const fs::path& path) {
    // A file that does not exist reads as an empty text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 3 s of negotiation, then connected at 115 200 bps with the counters growing for 10 s.
const char* const kDialUp = "connection 7 Internet TPSA\n"
                            "0 startauthentication\n"
                            "1 authenticate\n"
                            "2 authproject\n"
                            "3 connected 0 0 115200\n"
                            "13 connected 12000 48000\n";

class RemoteAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run side by side out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("taryfon_ras_" + std::string(test->name()) + "_" +
                                              std::to_string(GetCurrentProcessId()));
        // A run that was cut short may have left a folder of the same name, with an old script or
        // log in it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        SetEnvironmentVariableW(L"RASSIM_STATE", (folder / "state.txt").c_str());
        SetEnvironmentVariableW(L"RASSIM_LOG", (folder / "rassim.log").c_str());
        SetEnvironmentVariableW(L"RASSIM_CLOCK", (folder / "clock.txt").c_str());
        SetClock(0);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a file still in use cannot fail a
        // finished test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void WriteState(const std::string& text) { WriteText(folder / "state.txt", text); }
    // The clock counts milliseconds and the script seconds: 2000 reaches the line "2 authproject".
    void SetClock(uint32_t ms) { WriteText(folder / "clock.txt", std::to_string(ms)); }

    // Enumerates and asks the first connection's state, as one poll does.
    uint32_t PollState(RemoteAccess& ras) {
        RasHandle first = 0;
        ras.EnumerateConnections(first);
        return ras.ConnectionState(first);
    }

    fs::path folder;
};

TEST_F(RemoteAccessTest, FollowsAConnectionFromNegotiationToTheHangUp) {
    WriteState(kDialUp);
    auto ras = std::make_unique<Win32RemoteAccess>();
    ASSERT_TRUE(ras->HasStatistics()) << "the simulated library was not loaded";

    RasHandle first = 0;
    EXPECT_EQ(ras->EnumerateConnections(first), 1u);
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(ras->ConnectionState(first), kRasStartAuthentication);
    SetClock(1000);
    EXPECT_EQ(PollState(*ras), kRasAuthenticate);
    SetClock(2000);
    EXPECT_EQ(PollState(*ras), kRasAuthProject);

    SetClock(8000);
    EXPECT_EQ(PollState(*ras), kRasConnected);
    RasStatistics statistics;
    ASSERT_TRUE(ras->ConnectionStatistics(7, statistics));
    // Half way from 3 s to 13 s.
    EXPECT_EQ(statistics.bytesTransmitted, 6000u);
    EXPECT_EQ(statistics.bytesReceived, 24000u);
    // The speed does not grow with the counters: it stays the one given in the line at 3 s.
    EXPECT_EQ(statistics.bitsPerSecond, 115200u);

    // Still before the script's last line at 13 s, so it is the hang-up that ends the connection.
    SetClock(9500);
    ras->HangUp(7);
    EXPECT_NE(ReadText(folder / "rassim.log").find("hangup 7 0 Internet TPSA"), std::string::npos);
    // The variable still holds 7 here, and the call has to clear it.
    EXPECT_EQ(ras->EnumerateConnections(first), 0u);
    EXPECT_EQ(first, 0u) << "no handle of an earlier poll";
    EXPECT_EQ(ras->ConnectionState(7), kRasOpenPort);
    // A connection that is gone has no statistics; the last ones stay with the caller.
    EXPECT_FALSE(ras->ConnectionStatistics(7, statistics));
    EXPECT_EQ(statistics.bytesReceived, 24000u);
}

TEST_F(RemoteAccessTest, TheFirstOfSeveralConnectionsIsTheOneReported) {
    struct Case {
        int connections;
        RasHandle firstHandle;
        RasHandle reported;
    };
    // 256 fill the buffer exactly. One more does not fit: the count comes back, but not the
    // handle an earlier poll left in the buffer.
    const Case cases[] = {{2, 100, 100}, {256, 1000, 1000}, {257, 2000, 0}};
    // One service runs all the cases in order, so its buffer still holds the handles from 1000 up
    // when the 257 connections are asked for.
    auto ras = std::make_unique<Win32RemoteAccess>();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.connections);
        std::string state;
        for (int i = 0; i < test.connections; ++i) {
            // Handles rise by one from the first, and each connection is connected from 0 s, where
            // SetUp left the clock.
            state += "connection " + std::to_string(test.firstHandle + i) + " Line " +
                     std::to_string(i) + "\n0 connected\n";
        }
        WriteState(state);
        // None of the cases uses this handle, so it would show if the call left the variable
        // alone.
        RasHandle first = 12345;
        EXPECT_EQ(ras->EnumerateConnections(first), static_cast<uint32_t>(test.connections));
        EXPECT_EQ(first, test.reported);
        EXPECT_EQ(ras->ConnectionState(first), test.reported ? kRasConnected : kRasOpenPort);
    }
}

TEST_F(RemoteAccessTest, ALibraryWithoutTheStatisticsCallStillReportsConnections) {
    WriteState("connection 7 Internet TPSA\n0 connected 5000 7000 115200\n");
    auto ras = std::make_unique<Win32RemoteAccess>(L"rasnostats.dll");
    EXPECT_FALSE(ras->HasStatistics());
    EXPECT_EQ(PollState(*ras), kRasConnected);
    // Values that can be told apart show that the failed call writes to none of the three fields.
    RasStatistics statistics{1, 2, 3};
    EXPECT_FALSE(ras->ConnectionStatistics(7, statistics));
    EXPECT_EQ(statistics.bytesTransmitted, 1u);
    EXPECT_EQ(statistics.bytesReceived, 2u);
    EXPECT_EQ(statistics.bitsPerSecond, 3u);
}

TEST_F(RemoteAccessTest, WithoutTheLibraryThereIsNoConnection) {
    // The script does hold a connection, so a count of 0 comes from the library that failed to
    // load and not from an empty script.
    WriteState(kDialUp);
    auto ras = std::make_unique<Win32RemoteAccess>(L"no_remote_access_here.dll");
    RasHandle first = 99;
    EXPECT_EQ(ras->EnumerateConnections(first), 0u);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(ras->ConnectionState(7), kRasOpenPort);
    // Has to return quietly with no library to call; the absent log below shows that the simulated
    // one was not reached either.
    ras->HangUp(7);
    RasStatistics statistics;
    EXPECT_FALSE(ras->ConnectionStatistics(7, statistics));
    EXPECT_FALSE(fs::exists(folder / "rassim.log"));
}

} // namespace
} // namespace taryfon
