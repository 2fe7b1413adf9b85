// The simulated rasapi32.dll: the four remote-access calls the program makes, answered from
// the state file (README.md). Every call re-reads the file, so a test can change it while
// the program runs. Nothing here may take the host program down: errors become return codes.

#include "ras_layout.h"
#include "ras_library.h"
#include "simulator.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

namespace {

using rassim::CopyText;
using rassim::Environment;
using rassim::Guarded;
using rassim::IsOneOf;
using rassim::ModuleDirectory;

using rassim::LiveConnection;

constexpr DWORD kMaxStateFileBytes = 64 * 1024;
constexpr const char* kDeviceType = "modem";
constexpr const char* kDeviceName = "Simulated modem";

rassim::Simulator& TheSimulator() {
    static rassim::Simulator simulator;
    return simulator;
}

// The path in the environment variable, else the file of that name beside the library.
std::string FilePath(const char* variable, const char* besideLibrary) {
    return Environment(variable).value_or(ModuleDirectory() + besideLibrary);
}

// The whole file, or none when it is missing, unreadable or too large to be a state file.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> text;
    const DWORD size = GetFileSize(file, nullptr);
    if (size != INVALID_FILE_SIZE && size <= kMaxStateFileBytes) {
        std::string buffer(size, '\0');
        DWORD read = 0;
        if (size == 0 || ReadFile(file, buffer.data(), size, &read, nullptr)) {
            buffer.resize(read);
            text = std::move(buffer);
        }
    }
    CloseHandle(file);
    return text;
}

// The clock in milliseconds: the system tick count, or the number in the RASSIM_CLOCK file
// (0 while that file cannot be read), so that a test decides what time it is.
uint32_t ReadClock() {
    const std::optional<std::string> clockPath = Environment("RASSIM_CLOCK");
    if (!clockPath)
        return GetTickCount();
    const std::optional<std::string> text = ReadWholeFile(*clockPath);
    if (!text)
        return 0;
    return static_cast<uint32_t>(std::strtoul(text->c_str(), nullptr, 10));
}

void AppendLogLine(const std::string& line) {
    const std::string path = FilePath("RASSIM_LOG", "rassim.log");
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// "CLOCK_MS SECONDS EVENT...", SECONDS being the timeline's time with milliseconds.
void Log(const rassim::Simulator& simulator, const std::string& event) {
    char stamp[48];
    const uint32_t now = simulator.NowMs();
    std::snprintf(stamp, sizeof stamp, "%lu %lu.%03lu ",
                  static_cast<unsigned long>(simulator.ClockMs()),
                  static_cast<unsigned long>(now / 1000), static_cast<unsigned long>(now % 1000));
    AppendLogLine(stamp + event);
}

// Brings the simulator up to the file and the clock; logs a newly read file.
rassim::Simulator& RefreshedSimulator() {
    rassim::Simulator& simulator = TheSimulator();
    const std::string path = FilePath("RASSIM_STATE", "rassim.txt");
    if (!simulator.Refresh(path, ReadWholeFile(path), ReadClock()))
        return simulator;
    const rassim::Scenario& scenario = simulator.CurrentScenario();
    Log(simulator, "state " + std::to_string(scenario.connections.size()));
    for (const rassim::IgnoredLine& line : scenario.ignored)
        Log(simulator, "ignored " + std::to_string(line.number) + " " + line.text);
    return simulator;
}

uint32_t HandleValue(HANDLE connection) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(connection));
}

// One entry in the caller's layout: the 412-byte part filled, the newer fields zero.
void FillEntry(unsigned char* entry, uint32_t entrySize, const LiveConnection& connection) {
    std::memset(entry, 0, entrySize);
    rassim::RasConnEntry412 common = {};
    common.dwSize = entrySize;
    common.hrasconn = connection.handle;
    CopyText(common.szEntryName, connection.name);
    CopyText(common.szDeviceType, kDeviceType);
    CopyText(common.szDeviceName, kDeviceName);
    std::memcpy(entry, &common, sizeof common);
}

DWORD EnumerateConnections(void* entries, DWORD* bytes, DWORD* count) {
    if (!bytes || !count)
        return rassim::kErrorInvalidParameter;
    // Without a buffer the caller asks for the size needed, in entries of 412 bytes.
    uint32_t entrySize = sizeof(rassim::RasConnEntry412);
    const DWORD capacity = entries ? *bytes : 0;
    if (entries && capacity >= sizeof(uint32_t)) {
        std::memcpy(&entrySize, entries, sizeof entrySize);
        if (!IsOneOf(entrySize, rassim::kEntrySizes))
            return rassim::kErrorInvalidSize;
    }
    const std::vector<LiveConnection> present = RefreshedSimulator().PresentConnections();
    const DWORD needed = static_cast<DWORD>(present.size()) * entrySize;
    *count = static_cast<DWORD>(present.size());
    if (capacity < needed) {
        *bytes = needed;
        return rassim::kErrorBufferTooSmall;
    }
    auto* entry = static_cast<unsigned char*>(entries);
    for (const LiveConnection& connection : present) {
        FillEntry(entry, entrySize, connection);
        entry += entrySize;
    }
    *bytes = needed;
    return rassim::kErrorSuccess;
}

DWORD ReportStatus(HANDLE connection, void* status) {
    if (!status)
        return rassim::kErrorInvalidParameter;
    uint32_t statusSize = 0;
    std::memcpy(&statusSize, status, sizeof statusSize);
    if (!IsOneOf(statusSize, rassim::kStatusSizes))
        return rassim::kErrorInvalidSize;
    const std::optional<LiveConnection> live = RefreshedSimulator().Find(HandleValue(connection));
    if (!live)
        return rassim::kErrorInvalidHandle;
    rassim::RasConnStatus160 common = {};
    common.dwSize = statusSize;
    common.rasconnstate = live->sample.state;
    common.dwError = live->sample.error;
    CopyText(common.szDeviceType, kDeviceType);
    CopyText(common.szDeviceName, kDeviceName);
    std::memset(status, 0, statusSize);
    std::memcpy(status, &common, sizeof common);
    return rassim::kErrorSuccess;
}

DWORD ReportStatistics(HANDLE connection, void* statistics) {
    if (!statistics)
        return rassim::kErrorInvalidParameter;
    rassim::RasStats stats = {};
    std::memcpy(&stats.dwSize, statistics, sizeof stats.dwSize);
    if (stats.dwSize != sizeof(rassim::RasStats))
        return rassim::kErrorInvalidSize;
    const std::optional<LiveConnection> live = RefreshedSimulator().Find(HandleValue(connection));
    if (!live)
        return rassim::kErrorInvalidHandle;
    stats.dwBytesXmited = live->sample.sent;
    stats.dwBytesRcved = live->sample.received;
    stats.dwBps = live->sample.speed;
    stats.dwConnectDuration = live->sample.connectedMs;
    std::memcpy(statistics, &stats, sizeof stats);
    return rassim::kErrorSuccess;
}

// Logs "hangup HANDLE RESULT NAME", without the name when the handle was not connected.
DWORD HangUpConnection(HANDLE connection) {
    rassim::Simulator& simulator = RefreshedSimulator();
    const uint32_t handle = HandleValue(connection);
    const std::optional<std::string> name = simulator.HangUp(handle);
    const DWORD result = name ? rassim::kErrorSuccess : rassim::kErrorInvalidHandle;
    std::string event = "hangup " + std::to_string(handle) + " " + std::to_string(result);
    if (name)
        event += " " + *name;
    Log(simulator, event);
    return result;
}

} // namespace

extern "C" {

DWORD WINAPI RasEnumConnectionsA(void* entries, DWORD* bytes, DWORD* count) {
    return Guarded([&] { return EnumerateConnections(entries, bytes, count); });
}

DWORD WINAPI RasGetConnectStatusA(HANDLE connection, void* status) {
    return Guarded([&] { return ReportStatus(connection, status); });
}

DWORD WINAPI RasHangUpA(HANDLE connection) {
    return Guarded([&] { return HangUpConnection(connection); });
}

DWORD WINAPI RasGetConnectionStatistics(HANDLE connection, void* statistics) {
    return Guarded([&] { return ReportStatistics(connection, statistics); });
}

} // extern "C"
