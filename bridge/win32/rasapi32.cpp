// The bridge's rasapi32.dll: the four remote-access calls the program makes, answered from
// the Linux network interfaces that Wine shows on drive Z:. Every call looks at the
// interfaces again. Nothing here may take the host program down: errors become return codes.

#include "bridge/bridge_config.h"
#include "bridge/link_tracker.h"
#include "ras_layout.h"
#include "ras_library.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

using rassim::CopyText;
using rassim::Environment;
using rassim::Guarded;
using rassim::IsOneOf;
using rassim::ModuleDirectory;

using taryfon::bridge::BridgeConfig;
using taryfon::bridge::LinkConnection;
using taryfon::bridge::LinkEvent;
using taryfon::bridge::LinkTracker;

constexpr DWORD kErrorCanNotComplete = 1003;
constexpr DWORD kMaxConfigBytes = 16 * 1024;
constexpr DWORD kHangUpWaitMs = 5000;
constexpr DWORD kStatusPollMs = 20;
constexpr const char* kDeviceType = "modem";
constexpr const char* kConfigVariable = "TARYFON_BRIDGE_CONFIG";
constexpr const char* kConfigBesideLibrary = "rasapi32.txt";

// A Linux path ("/sys/class/net") as a Wine program reaches it, on drive Z:; a Windows path
// stays as it is.
std::string WindowsPath(const std::string& path) {
    return !path.empty() && path.front() == '/' ? "Z:" + path : path;
}

std::string ConfigPath() {
    if (const std::optional<std::string> path = Environment(kConfigVariable))
        return WindowsPath(*path);
    return ModuleDirectory() + kConfigBesideLibrary;
}

// The whole file; empty when it is missing, unreadable or larger than a settings file.
std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    const DWORD size = GetFileSize(file, nullptr);
    if (size != INVALID_FILE_SIZE && size <= kMaxConfigBytes) {
        text.resize(size);
        DWORD read = 0;
        if (size == 0 || ReadFile(file, text.data(), size, &read, nullptr))
            text.resize(read);
        else
            text.clear();
    }
    CloseHandle(file);
    return text;
}

void AppendLogLine(const std::string& path, const std::string& line) {
    if (path.empty())
        return;
    HANDLE file =
        CreateFileA(WindowsPath(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = std::to_string(GetTickCount()) + " " + line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string StateName(uint32_t state) {
    switch (state) {
    case taryfon::bridge::kStateConnected:
        return "connected";
    case taryfon::bridge::kStateNegotiating:
        return "negotiating";
    default:
        return "ended";
    }
}

// "HANDLE INTERFACE STATE SENT RECEIVED"
std::string DescribeEvent(const LinkEvent& event) {
    const LinkConnection& c = event.connection;
    return std::to_string(c.handle) + " " + c.interfaceName + " " + StateName(c.state) + " " +
           std::to_string(c.sent) + " " + std::to_string(c.received);
}

// The tracker of the settings now in force; new settings start a new one.
class Bridge {
public:
    LinkTracker& Refreshed() {
        const std::string path = ConfigPath();
        const std::string text = ReadWholeFile(path);
        if (!tracker_ || path != configPath_ || text != configText_) {
            configPath_ = path;
            configText_ = text;
            BridgeConfig config = taryfon::bridge::ParseBridgeConfig(text);
            taryfon::bridge::LinkRoots roots = RootsOf(config);
            tracker_ = std::make_unique<LinkTracker>(std::move(config), std::move(roots));
            Log("start " + path);
        }
        for (const LinkEvent& event : tracker_->Refresh(GetTickCount()))
            Log(DescribeEvent(event));
        return *tracker_;
    }

    void Log(const std::string& line) const {
        if (tracker_)
            AppendLogLine(tracker_->Config().logPath, line);
    }

private:
    static taryfon::bridge::LinkRoots RootsOf(const BridgeConfig& config) {
        return {WindowsPath(config.netRoot), WindowsPath(config.runRoot),
                WindowsPath(config.procRoot)};
    }

    std::string configPath_;
    std::string configText_;
    std::unique_ptr<LinkTracker> tracker_;
};

Bridge& TheBridge() {
    static Bridge bridge;
    return bridge;
}

uint32_t HandleValue(HANDLE connection) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(connection));
}

// One entry in the caller's layout: the 412-byte part filled, the newer fields zero. The
// entry and the device are both named after the interface.
void FillEntry(unsigned char* entry, uint32_t entrySize, const LinkConnection& connection) {
    std::memset(entry, 0, entrySize);
    rassim::RasConnEntry412 common = {};
    common.dwSize = entrySize;
    common.hrasconn = connection.handle;
    CopyText(common.szEntryName, connection.interfaceName);
    CopyText(common.szDeviceType, kDeviceType);
    CopyText(common.szDeviceName, connection.interfaceName);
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
    const std::vector<LinkConnection> present = TheBridge().Refreshed().Connections();
    const DWORD needed = static_cast<DWORD>(present.size()) * entrySize;
    *count = static_cast<DWORD>(present.size());
    if (capacity < needed) {
        *bytes = needed;
        return rassim::kErrorBufferTooSmall;
    }
    auto* entry = static_cast<unsigned char*>(entries);
    for (const LinkConnection& connection : present) {
        FillEntry(entry, entrySize, connection);
        entry += entrySize;
    }
    *bytes = needed;
    return rassim::kErrorSuccess;
}

// A handle whose connection ended reads as state 0, as the program expects of a link that
// went down; a handle never given out is refused.
DWORD ReportStatus(HANDLE connection, void* status) {
    if (!status)
        return rassim::kErrorInvalidParameter;
    uint32_t statusSize = 0;
    std::memcpy(&statusSize, status, sizeof statusSize);
    if (!IsOneOf(statusSize, rassim::kStatusSizes))
        return rassim::kErrorInvalidSize;
    const LinkTracker& tracker = TheBridge().Refreshed();
    const uint32_t handle = HandleValue(connection);
    const std::optional<uint32_t> state = tracker.StateOf(handle);
    if (!state)
        return rassim::kErrorInvalidHandle;
    rassim::RasConnStatus160 common = {};
    common.dwSize = statusSize;
    common.rasconnstate = *state;
    if (const std::optional<LinkConnection> live = tracker.Find(handle)) {
        CopyText(common.szDeviceType, kDeviceType);
        CopyText(common.szDeviceName, live->interfaceName);
    }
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
    const LinkTracker& tracker = TheBridge().Refreshed();
    const std::optional<LinkConnection> live = tracker.Find(HandleValue(connection));
    if (!live)
        return rassim::kErrorInvalidHandle;
    // The program's counters are 32-bit; they carry on modulo 2^32 as Windows' do.
    stats.dwBytesXmited = static_cast<uint32_t>(live->sent);
    stats.dwBytesRcved = static_cast<uint32_t>(live->received);
    if (live->state == taryfon::bridge::kStateConnected)
        stats.dwBps = tracker.Config().speedBps;
    stats.dwConnectDuration = live->connectedMs;
    std::memcpy(statistics, &stats, sizeof stats);
    return rassim::kErrorSuccess;
}

// A Unix program that Wine starts gives a handle that cannot be waited for and has no exit
// code, so a shell runs the command and writes its exit status into a file of ours. The
// status file's path and the command's words reach the shell as its arguments, never as part
// of its script.
std::string WithExitStatusFile(const std::string& commandLine, const std::string& statusPath) {
    std::string line = "/bin/sh -c \"s=$1; shift; \\\"$@\\\"; echo $? > \\\"$s\\\"\" sh \"";
    line += statusPath;
    line += "\" ";
    line += commandLine;
    return line;
}

// The Linux path of a Windows one, from Wine; none outside Wine.
std::optional<std::string> UnixPath(const std::string& windowsPath) {
    using UnixFileNameFn = char*(CDECL*)(const wchar_t*);
    const auto unixFileName = reinterpret_cast<UnixFileNameFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName)
        return std::nullopt;
    const std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* path = unixFileName(wide.c_str());
    if (!path)
        return std::nullopt;
    std::string result(path);
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

// A status file in the user's own temporary folder (not the shared /tmp, where another user
// could put a link in its place), as a Windows and a Linux path.
struct StatusFile {
    std::string windowsPath;
    std::string unixPath;
};

std::optional<StatusFile> NextStatusFile() {
    static unsigned counter = 0;
    char folder[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        return std::nullopt;
    StatusFile file;
    file.windowsPath = std::string(folder, length) + "taryfon-bridge-" +
                       std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) +
                       ".status";
    const std::optional<std::string> unixPath = UnixPath(file.windowsPath);
    // A quote or backslash would end the argument early on the command line.
    if (!unixPath || unixPath->find_first_of("\"\\") != std::string::npos)
        return std::nullopt;
    file.unixPath = *unixPath;
    return file;
}

// The exit status once the shell has written it whole, within the wait.
std::optional<unsigned long> AwaitExitStatus(const std::string& path) {
    for (DWORD waited = 0; waited < kHangUpWaitMs; waited += kStatusPollMs) {
        const std::string text = ReadWholeFile(path);
        if (!text.empty() && text.back() == '\n') {
            DeleteFileA(path.c_str());
            return std::strtoul(text.c_str(), nullptr, 10);
        }
        Sleep(kStatusPollMs);
    }
    DeleteFileA(path.c_str());
    return std::nullopt;
}

// Success only when the command ran and ended with status 0 within the wait.
bool RunHangUpCommand(const std::string& commandLine) {
    const std::optional<StatusFile> status = NextStatusFile();
    if (!status)
        return false;
    DeleteFileA(status->windowsPath.c_str());
    std::string line = WithExitStatusFile(commandLine, status->unixPath);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return AwaitExitStatus(status->windowsPath) == 0ul;
}

// Logs "hangup HANDLE RESULT COMMAND".
DWORD HangUpConnection(HANDLE connection) {
    Bridge& bridge = TheBridge();
    const LinkTracker& tracker = bridge.Refreshed();
    const uint32_t handle = HandleValue(connection);
    const std::optional<LinkConnection> live = tracker.Find(handle);
    if (!live) {
        bridge.Log("hangup " + std::to_string(handle) + " 6");
        return rassim::kErrorInvalidHandle;
    }
    const std::optional<std::string> command = tracker.HangUpCommand(*live);
    const DWORD result =
        command && RunHangUpCommand(*command) ? rassim::kErrorSuccess : kErrorCanNotComplete;
    bridge.Log("hangup " + std::to_string(handle) + " " + std::to_string(result) + " " +
               command.value_or("(no pppd and no hangup command)"));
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
