// The bridge's rasapi32.dll loaded as the program loads it and driven through its exports,
// over fixture trees in /tmp that the library reads through drive Z:, as it reads the real
// /sys/class/net.

#include "ras_layout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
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
constexpr DWORD kNegotiating = 19;
constexpr DWORD kCanNotComplete = 1003;
constexpr char kUp[] = "0x1091";
constexpr char kDown[] = "0x1090";

// Found from the program's own path, so the current directory of the test run does not matter.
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

// The step through void* avoids the compiler's warning about casting between unrelated function
// types. A name the library does not export gives null, which SetUp checks for.
template <typename Fn> Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Loaded on first use and kept until the process ends, so whatever the library remembers lives on
// from one test to the next. That is why each test has its own folder and settings path.
const Library& TheLibrary() {
    static const Library library = [] {
        Library loaded;
        // The full path picks the copy beside the test program instead of leaving the choice to
        // the search for a bare name.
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
    // Widened to pointer size first, so that a 64-bit build fills the upper half with zeros.
    return reinterpret_cast<HANDLE>(uintptr_t{handle});
}

void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode keeps "\n" from becoming "\r\n" in a Windows program. The temporary stream is
    // closed at the end of the statement, so the text is complete on disk before the library is
    // called next.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file that does not exist reads as an empty string, which the waiting loops further down rely
// on.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What one call to RasEnumConnectionsA gave back. bytes holds the value the call left there, not
// the size offered, and entries stays empty unless result is 0.
struct Enumeration {
    DWORD result = 0;
    DWORD bytes = 0;
    DWORD count = 0;
    std::vector<RasConnEntry412> entries;
};

struct Status {
    DWORD result = 0;
    RasConnStatus160 status = {};
};

class BridgeDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep two tests, or two runs at the same time, out of
        // each other's folders.
        linuxRoot_ = "/tmp/bridge_dll_" + std::string(test->name()) + "_" +
                     std::to_string(GetCurrentProcessId());
        // The same folder under two names: linuxRoot_ goes into settings and shell commands, root_
        // is what this program opens.
        root_ = fs::path("Z:" + linuxRoot_);
        fs::remove_all(root_);
        for (const char* folder : {"net", "run"})
            fs::create_directories(root_ / folder);
        const Library& library = TheLibrary();
        // The assertions stop a test before its body can call through a null pointer.
        ASSERT_NE(library.module, nullptr);
        ASSERT_NE(library.enumConnections, nullptr);
        ASSERT_NE(library.connectStatus, nullptr);
        ASSERT_NE(library.hangUp, nullptr);
        ASSERT_NE(library.connectionStatistics, nullptr);
        WriteConfig("");
    }

    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not fail the test.
        fs::remove_all(root_, ignored);
    }

    // The settings in Linux paths, as a user writes them; /proc is the real one.
    void WriteConfig(const std::string& more) {
        // Lines in more come after the three paths. The whole file is replaced each time, so a
        // setting given in an earlier call is gone unless it is repeated.
        WriteText(root_ / "rasapi32.txt", "net " + linuxRoot_ + "/net\nrun " + linuxRoot_ +
                                              "/run\nlog " + linuxRoot_ + "/bridge.log\n" + more);
        // The library is in this process and so shares its environment. The path stays the same
        // within a test and changes with the next one.
        SetEnvironmentVariableA("TARYFON_BRIDGE_CONFIG", (linuxRoot_ + "/rasapi32.txt").c_str());
    }

    void AddInterface(const std::string& name, const std::string& flags) {
        fs::create_directories(root_ / "net" / name / "statistics");
        // Every interface gets the same index, so tests with two interfaces also cover entries
        // that differ in name but not in this number.
        WriteText(root_ / "net" / name / "ifindex", "5\n");
        WriteText(root_ / "net" / name / "operstate", "unknown\n");
        SetFlags(name, flags);
        SetCounters(name, 0, 0);
    }
    void SetFlags(const std::string& name, const std::string& flags) {
        WriteText(root_ / "net" / name / "flags", flags + "\n");
    }
    void SetCounters(const std::string& name, uint64_t sent, uint64_t received) {
        WriteText(root_ / "net" / name / "statistics" / "tx_bytes", std::to_string(sent) + "\n");
        WriteText(root_ / "net" / name / "statistics" / "rx_bytes",
                  std::to_string(received) + "\n");
    }

    static Enumeration Enumerate(DWORD entrySize = 412, DWORD capacityEntries = 256) {
        Enumeration result;
        // The four extra bytes leave room for the size field even with a capacity of no entries;
        // they are not part of the size offered. The 0xCC filling makes bytes that were never
        // written recognisable.
        std::vector<unsigned char> buffer(size_t{entrySize} * capacityEntries + 4, 0xCC);
        // The caller states the entry layout in the first field of the first entry, and the call
        // reads it from there.
        std::memcpy(buffer.data(), &entrySize, sizeof entrySize);
        result.bytes = entrySize * capacityEntries;
        result.result = TheLibrary().enumConnections(buffer.data(), &result.bytes, &result.count);
        for (DWORD i = 0; result.result == 0 && i < result.count; ++i) {
            RasConnEntry412 entry;
            // Entries lie entrySize apart, so with 704 the second begins at byte 704, and the
            // first 412 bytes of each are taken. Copying avoids reading a struct through a byte
            // pointer.
            std::memcpy(&entry, buffer.data() + size_t{i} * entrySize, sizeof entry);
            result.entries.push_back(entry);
        }
        return result;
    }

    // Besides finding the handle, this makes the library look at the tree, and a link first seen
    // here starts its counts here. It gives 0 when nothing is listed.
    static uint32_t FirstHandle() {
        const Enumeration listed = Enumerate();
        EXPECT_EQ(listed.result, 0u);
        EXPECT_EQ(listed.count, 1u);
        return listed.entries.empty() ? 0 : listed.entries[0].hrasconn;
    }

    static Status StatusOf(uint32_t handle, DWORD size = 160) {
        Status result;
        // Filled with 0xCC so that a state the call did not write reads as 0xCCCCCCCC and cannot
        // be taken for state 0.
        std::vector<unsigned char> buffer(size, 0xCC);
        std::memcpy(buffer.data(), &size, sizeof size);
        result.result = TheLibrary().connectStatus(AsHandle(handle), buffer.data());
        std::memcpy(&result.status, buffer.data(), sizeof result.status);
        return result;
    }

    std::string linuxRoot_;
    fs::path root_;
};

TEST_F(BridgeDllTest, SizesTheProgramDoesNotUseAreRefused) {
    AddInterface("ppp0", kUp);
    for (const DWORD refused : {100u, 411u, 413u, 800u})
        EXPECT_EQ(Enumerate(refused).result, rassim::kErrorInvalidSize) << refused;
    for (const DWORD accepted : {412u, 676u, 692u, 704u, 720u})
        EXPECT_EQ(Enumerate(accepted).result, 0u) << accepted;
    DWORD bytes = 412;
    // The count is the one valid pointer here; bytes is just a variable to point at.
    EXPECT_EQ(TheLibrary().enumConnections(nullptr, nullptr, &bytes),
              rassim::kErrorInvalidParameter);

    const uint32_t handle = FirstHandle();
    for (const DWORD refused : {100u, 161u, 200u, 400u})
        EXPECT_EQ(StatusOf(handle, refused).result, rassim::kErrorInvalidSize) << refused;
    for (const DWORD accepted : {160u, 288u, 332u})
        EXPECT_EQ(StatusOf(handle, accepted).result, 0u) << accepted;
    EXPECT_EQ(TheLibrary().connectStatus(AsHandle(handle), nullptr),
              rassim::kErrorInvalidParameter);

    RasStats stats = {};
    // One 32-bit field short of the 60 bytes that are accepted.
    stats.dwSize = 56;
    EXPECT_EQ(TheLibrary().connectionStatistics(AsHandle(handle), &stats),
              rassim::kErrorInvalidSize);
}

TEST_F(BridgeDllTest, UpInterfaceIsOneConnectedEntry) {
    AddInterface("ppp0", kUp);
    // This one is up as well but must not be listed: the default settings do not cover eth0.
    AddInterface("eth0", kUp);
    const Enumeration listed = Enumerate();
    ASSERT_EQ(listed.result, 0u);
    ASSERT_EQ(listed.count, 1u);
    // The value went in as 412 * 256 = 105472 and comes back as the bytes used by one entry.
    EXPECT_EQ(listed.bytes, 412u);
    EXPECT_EQ(listed.entries[0].dwSize, 412u);
    EXPECT_NE(listed.entries[0].hrasconn, 0u);
    EXPECT_STREQ(listed.entries[0].szEntryName, "ppp0");
    const Status status = StatusOf(listed.entries[0].hrasconn);
    EXPECT_EQ(status.result, 0u);
    EXPECT_EQ(status.status.rasconnstate, kConnected);
    EXPECT_EQ(status.status.dwSize, 160u);
}

TEST_F(BridgeDllTest, TooSmallABufferGivesTheSizeNeeded) {
    AddInterface("ppp0", kUp);
    AddInterface("ppp1", kUp);
    // Room for one entry while two are present. The count must be given along with the 2 * 412 =
    // 824 bytes, so that the caller can make a buffer and ask again.
    const Enumeration listed = Enumerate(412, 1);
    EXPECT_EQ(listed.result, rassim::kErrorBufferTooSmall);
    EXPECT_EQ(listed.bytes, 824u);
    EXPECT_EQ(listed.count, 2u);
}

// Each accepted size exactly, and one byte either side of it.
TEST_F(BridgeDllTest, EverySizeIsCheckedToTheByte) {
    AddInterface("ppp0", kUp);
    // Testing both neighbours works as long as no two accepted sizes are one apart.
    for (const DWORD size : rassim::kEntrySizes) {
        EXPECT_EQ(Enumerate(size).result, 0u) << size;
        EXPECT_EQ(Enumerate(size - 1).result, rassim::kErrorInvalidSize) << size - 1;
        EXPECT_EQ(Enumerate(size + 1).result, rassim::kErrorInvalidSize) << size + 1;
    }
    const uint32_t handle = FirstHandle();
    for (const DWORD size : rassim::kStatusSizes) {
        EXPECT_EQ(StatusOf(handle, size).result, 0u) << size;
        EXPECT_EQ(StatusOf(handle, size - 1).result, rassim::kErrorInvalidSize) << size - 1;
        EXPECT_EQ(StatusOf(handle, size + 1).result, rassim::kErrorInvalidSize) << size + 1;
    }
    for (const DWORD size : {59u, 60u, 61u}) {
        // Larger than each of the three sizes, so what is refused is the stated size and not the
        // memory behind it.
        unsigned char buffer[64] = {};
        std::memcpy(buffer, &size, sizeof size);
        EXPECT_EQ(TheLibrary().connectionStatistics(AsHandle(handle), buffer),
                  size == 60 ? 0u : rassim::kErrorInvalidSize)
            << size;
    }
}

// Two connections in a buffer of exactly two entries: both are written and not a byte after
// them; one byte short, nothing is written and the size needed comes back.
TEST_F(BridgeDllTest, ABufferExactlyLargeEnoughTakesEveryEntryAndNotAByteMore) {
    AddInterface("ppp0", kUp);
    AddInterface("ppp1", kUp);
    constexpr size_t kGuard = 64;
    for (const DWORD size : {412u, 704u}) {
        // For 412 these are 824, 823 and 412 bytes: exactly enough, one byte short, and room for
        // one entry of the two. A partial list is not allowed, so the last two must fail alike.
        for (const DWORD offered : {2 * size, 2 * size - 1, size}) {
            std::vector<unsigned char> buffer(2 * size + kGuard, 0xCC);
            std::memcpy(buffer.data(), &size, sizeof size);
            DWORD bytes = offered;
            DWORD count = 0;
            const DWORD result = TheLibrary().enumConnections(buffer.data(), &bytes, &count);
            EXPECT_EQ(bytes, 2 * size) << size << " " << offered;
            EXPECT_EQ(count, 2u) << size << " " << offered;
            // After a refusal the first four bytes differ from the filling because the test itself
            // put the size there. Everything behind them must be untouched.
            const size_t written = result == 0 ? 2 * size : sizeof size;
            EXPECT_EQ(result, offered == 2 * size ? 0u : rassim::kErrorBufferTooSmall)
                << size << " " << offered;
            for (size_t i = written; i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], 0xCC) << size << " " << offered << ": byte " << i;
            if (result != 0)
                continue;
            std::vector<std::string> names;
            for (size_t i = 0; i < 2; ++i) {
                RasConnEntry412 entry;
                std::memcpy(&entry, buffer.data() + i * size, sizeof entry);
                EXPECT_EQ(entry.dwSize, size);
                names.push_back(entry.szEntryName);
            }
            // Both links are first seen in the same look, so the test does not depend on which
            // comes first.
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"ppp0", "ppp1"}));
        }
    }
    // No connection needs no room at all.
    SetFlags("ppp0", kDown);
    SetFlags("ppp1", kDown);
    // The first field holds 0xCCCCCCCC, which is no accepted size. With zero bytes offered that
    // field is not part of the buffer, and the call must succeed all the same.
    unsigned char none[4] = {0xCC, 0xCC, 0xCC, 0xCC};
    DWORD bytes = 0;
    // Starts at 7 to show that the call writes the zero and does not just leave the variable
    // alone.
    DWORD count = 7;
    EXPECT_EQ(TheLibrary().enumConnections(none, &bytes, &count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(bytes, 0u);
}

// The settings file is read at every call: a change of any length, even one that keeps the
// file's size, is in force at the next call, and an unchanged file starts nothing anew.
TEST_F(BridgeDllTest, SettingsAreReadAgainAfterEveryChange) {
    const auto speed = [](uint32_t handle) {
        unsigned char buffer[60] = {};
        // Enough to set the whole size field: x86 stores the low byte first and the other three
        // bytes are already zero.
        buffer[0] = 60;
        EXPECT_EQ(TheLibrary().connectionStatistics(AsHandle(handle), buffer), 0u);
        uint32_t fields[15];
        std::memcpy(fields, buffer, sizeof fields);
        // Field 13 of 32-bit fields is the one at byte 13 * 4 = 52.
        return fields[13];
    };
    AddInterface("ppp0", kUp);
    AddInterface("eth0", kUp);
    WriteConfig("speed 115200\n");
    // The handle is asked for again after each change of the settings instead of being kept across
    // it.
    EXPECT_EQ(speed(FirstHandle()), 115200u);
    WriteConfig("speed 576000\n"); // the same size
    EXPECT_EQ(speed(FirstHandle()), 576000u);
    WriteConfig("speed 9600\n");
    EXPECT_EQ(speed(FirstHandle()), 9600u);
    // Asked twice with the file unchanged. This call must not add a start to the log, which the
    // count at the end would show.
    EXPECT_EQ(speed(FirstHandle()), 9600u);

    // The pattern replaces the default choice and does not add to it, so ppp0 drops out although
    // it is still up.
    WriteConfig("interfaces eth*\n");
    Enumeration listed = Enumerate();
    ASSERT_EQ(listed.count, 1u);
    EXPECT_STREQ(listed.entries[0].szEntryName, "eth0");
    WriteConfig("");
    listed = Enumerate();
    ASSERT_EQ(listed.count, 1u);
    EXPECT_STREQ(listed.entries[0].szEntryName, "ppp0");
    EXPECT_EQ(speed(listed.entries[0].hrasconn), 0u) << "the default speed again";

    // One start for each text the file had, the first one (written by SetUp) included.
    const std::string log = ReadText(root_ / "bridge.log");
    size_t starts = 0;
    for (size_t at = log.find(" start "); at != std::string::npos; at = log.find(" start ", at + 1))
        ++starts;
    // The texts in force at a call were the speeds 115200, 576000 and 9600, then eth*, then the
    // empty one: five starts.
    EXPECT_EQ(starts, 5u) << log;
}

TEST_F(BridgeDllTest, EndedConnectionReadsStateZeroAndUnknownHandlesAreRefused) {
    AddInterface("ppp0", kUp);
    const uint32_t handle = FirstHandle();
    SetFlags("ppp0", kDown);
    // This listing also lets the library see that the link is down before the old handle is used.
    const Enumeration after = Enumerate();
    EXPECT_EQ(after.count, 0u);
    const Status ended = StatusOf(handle);
    // An ended connection is a successful answer with state 0, so a caller that polls its handle
    // learns of the end without an error.
    EXPECT_EQ(ended.result, 0u);
    EXPECT_EQ(ended.status.rasconnstate, 0u);

    const Status unknown = StatusOf(0x7777);
    EXPECT_EQ(unknown.result, rassim::kErrorInvalidHandle);
    // Still the filling from StatusOf: a refused call must not write a state.
    EXPECT_EQ(unknown.status.rasconnstate, 0xCCCCCCCCu);
    RasStats stats = {};
    stats.dwSize = sizeof stats;
    // This is the ended handle, not the unknown one. Its state can still be read, but its
    // statistics are refused.
    EXPECT_EQ(TheLibrary().connectionStatistics(AsHandle(handle), &stats),
              rassim::kErrorInvalidHandle);
}

// Counts since the connection came up, and the speed the user set at byte offset 52.
TEST_F(BridgeDllTest, StatisticsCountFromTheMomentTheLinkCameUp) {
    WriteConfig("speed 115200\n");
    AddInterface("ppp0", kUp);
    SetCounters("ppp0", 1000, 20000);
    // The link is first seen here, with 1000 and 20000 on the counters, and these become the
    // start: 1500 - 1000 = 500 sent and 70000 - 20000 = 50000 received.
    const uint32_t handle = FirstHandle();
    SetCounters("ppp0", 1500, 70000);
    unsigned char buffer[60] = {};
    buffer[0] = 60;
    ASSERT_EQ(TheLibrary().connectionStatistics(AsHandle(handle), buffer), 0u);
    uint32_t fields[15];
    std::memcpy(fields, buffer, sizeof fields);
    EXPECT_EQ(fields[0], 60u);
    EXPECT_EQ(fields[1], 500u);
    EXPECT_EQ(fields[2], 50000u);
    EXPECT_EQ(fields[13], 115200u);
}

TEST_F(BridgeDllTest, NegotiatingWhileThePppdOfThePidFileRuns) {
    // A copy of sleep named pppd, started through Wine as a Unix program; it writes its pid
    // file as pppd does.
    AddInterface("ppp0", kDown);
    const std::string standIn = linuxRoot_ + "/pppd";
    std::string line = "/bin/sh -c \"cp /bin/sleep " + standIn + " && echo $$ > " + linuxRoot_ +
                       "/run/ppp0.pid && exec " + standIn + " 30\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    // Closing the handles does not end the process; it is followed through /proc from here on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::string pid;
    for (int i = 0; i < 100 && pid.empty(); ++i) {
        Sleep(50);
        const std::string text = ReadText(root_ / "run" / "ppp0.pid");
        // The pid file appears before exec has happened, while the process still carries the
        // shell's name. Going on at that moment could find no pppd, so the loop waits until comm
        // says pppd.
        if (!text.empty() && fs::exists("Z:/proc/" + text.substr(0, text.find('\n')) + "/comm") &&
            ReadText("Z:/proc/" + text.substr(0, text.find('\n')) + "/comm") == "pppd\n")
            pid = text.substr(0, text.find('\n'));
    }
    ASSERT_FALSE(pid.empty()) << "the stand-in pppd did not start";

    const uint32_t handle = FirstHandle();
    EXPECT_EQ(StatusOf(handle).status.rasconnstate, kNegotiating);
    EXPECT_EQ(TheLibrary().hangUp(AsHandle(handle)), 0u);
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        Sleep(50);
        const std::string stat = ReadText("Z:/proc/" + pid + "/stat");
        // A killed process stays in /proc as a zombie until its parent collects it. The state
        // letter follows the name in brackets, so ") Z" counts as ended just like a missing file.
        ended = stat.empty() || stat.find(") Z") != std::string::npos;
    }
    EXPECT_TRUE(ended) << "the stand-in pppd still runs";
    EXPECT_NE(ReadText(root_ / "bridge.log").find("/bin/kill -TERM " + pid), std::string::npos);
}

TEST_F(BridgeDllTest, HangUpRunsTheConfiguredCommand) {
    // The rest of the line belongs to the command, spaces and quotes included, and the shell needs
    // them to write the file.
    WriteConfig("interfaces wwan0\nhangup /bin/sh -c \"echo ended > " + linuxRoot_ +
                "/hungup.txt\"\n");
    AddInterface("wwan0", kUp);
    const uint32_t handle = FirstHandle();
    EXPECT_EQ(TheLibrary().hangUp(AsHandle(handle)), 0u);
    // Read straight after the call with no waiting, so RasHangUpA must not return before the
    // command has finished.
    EXPECT_EQ(ReadText(root_ / "hungup.txt"), "ended\n");
    EXPECT_EQ(TheLibrary().hangUp(AsHandle(0x7777)), rassim::kErrorInvalidHandle);
}

TEST_F(BridgeDllTest, HangUpThatCannotEndTheLinkReportsFailure) {
    AddInterface("ppp0", kUp);
    // No pid file and no command: there is no means to end the link. The next two cases have a
    // command, one that runs and exits with an error and one that cannot be started, and must give
    // the same result.
    EXPECT_EQ(TheLibrary().hangUp(AsHandle(FirstHandle())), kCanNotComplete);
    WriteConfig("hangup /bin/false\n");
    EXPECT_EQ(TheLibrary().hangUp(AsHandle(FirstHandle())), kCanNotComplete);
    WriteConfig("hangup /no/such/program\n");
    EXPECT_EQ(TheLibrary().hangUp(AsHandle(FirstHandle())), kCanNotComplete);
}

} // namespace
