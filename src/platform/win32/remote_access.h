#pragma once
// The remote-access service over rasapi32.dll, loaded when the object is made and freed with
// it. RasGetConnectionStatistics exists only from Windows 2000 on, so every entry is looked
// up at run time; a missing library reads as no connection.

#include "platform/remote_access.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace taryfon {

// The structures in the layouts the program hands the service. Declared here because the
// system headers only know the newest ones (a 704-byte connection entry), while every Windows
// from 95 on accepts these by their size field.
struct RasConnectionEntry412 {
    uint32_t size;
    uint32_t handle;
    char entryName[257];
    char deviceType[17];
    char deviceName[129];
};
static_assert(sizeof(RasConnectionEntry412) == 412);

struct RasConnectionStatus160 {
    uint32_t size;
    uint32_t state;
    uint32_t error;
    char deviceType[17];
    char deviceName[129];
};
static_assert(sizeof(RasConnectionStatus160) == 160);

struct RasStats60 {
    uint32_t size;
    uint32_t bytesTransmitted;
    uint32_t bytesReceived;
    uint32_t counters[10];
    uint32_t bitsPerSecond;
    uint32_t connectDuration;
};
static_assert(sizeof(RasStats60) == 60);
static_assert(offsetof(RasStats60, bitsPerSecond) == 52);

class Win32RemoteAccess : public RemoteAccess {
public:
    // `library` is the system's "rasapi32.dll" but for tests.
    explicit Win32RemoteAccess(const wchar_t* library = L"rasapi32.dll");
    ~Win32RemoteAccess() override;
    Win32RemoteAccess(const Win32RemoteAccess&) = delete;
    Win32RemoteAccess& operator=(const Win32RemoteAccess&) = delete;

    uint32_t EnumerateConnections(RasHandle& first) override;
    uint32_t ConnectionState(RasHandle connection) override;
    void HangUp(RasHandle connection) override;
    // Also false when the call fails: the caller keeps its last statistics rather than
    // taking whatever an earlier connection left in the buffer.
    bool ConnectionStatistics(RasHandle connection, RasStatistics& statistics) override;

    bool HasStatistics() const { return connectionStatistics_ != nullptr; }

private:
    using EnumConnectionsFn = DWORD(WINAPI*)(void* entries, DWORD* bytes, DWORD* count);
    using ConnectStatusFn = DWORD(WINAPI*)(HANDLE connection, void* status);
    using HangUpFn = DWORD(WINAPI*)(HANDLE connection);
    using ConnectionStatisticsFn = DWORD(WINAPI*)(HANDLE connection, void* statistics);

    HMODULE library_ = nullptr;
    EnumConnectionsFn enumConnections_ = nullptr;
    ConnectStatusFn connectStatus_ = nullptr;
    HangUpFn hangUp_ = nullptr;
    ConnectionStatisticsFn connectionStatistics_ = nullptr;

    // Kept here so that a poll allocates nothing.
    std::array<RasConnectionEntry412, kRasEnumEntries> entries_{};
    RasConnectionStatus160 status_{};
    RasStats60 stats_{};
};

} // namespace taryfon
