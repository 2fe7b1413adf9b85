#pragma once
// The remote-access structures as the callers lay them out on 32-bit Windows. Declared here
// because the MinGW headers only know the newest layouts (a 704-byte connection entry),
// while the program enumerates with the 412-byte one.

#include <cstddef>
#include <cstdint>

namespace rassim {

constexpr uint32_t kErrorSuccess = 0;
constexpr uint32_t kErrorInvalidHandle = 6;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorBufferTooSmall = 603;
constexpr uint32_t kErrorInvalidSize = 632;

constexpr size_t kMaxEntryName = 256;
constexpr size_t kMaxDeviceType = 16;
constexpr size_t kMaxDeviceName = 128;

// One entry of RasEnumConnectionsA in the layout of Windows 95 and NT 4 (dwSize 412).
struct RasConnEntry412 {
    uint32_t dwSize;
    uint32_t hrasconn;
    char szEntryName[kMaxEntryName + 1];
    char szDeviceType[kMaxDeviceType + 1];
    char szDeviceName[kMaxDeviceName + 1];
};
static_assert(sizeof(RasConnEntry412) == 412);
static_assert(offsetof(RasConnEntry412, szEntryName) == 8);

// RasGetConnectStatusA's structure in its 160-byte layout.
struct RasConnStatus160 {
    uint32_t dwSize;
    uint32_t rasconnstate;
    uint32_t dwError;
    char szDeviceType[kMaxDeviceType + 1];
    char szDeviceName[kMaxDeviceName + 1];
};
static_assert(sizeof(RasConnStatus160) == 160);

// RasGetConnectionStatistics' RAS_STATS (60 bytes).
struct RasStats {
    uint32_t dwSize;
    uint32_t dwBytesXmited;
    uint32_t dwBytesRcved;
    uint32_t dwFramesXmited;
    uint32_t dwFramesRcved;
    uint32_t dwCrcErr;
    uint32_t dwTimeoutErr;
    uint32_t dwAlignmentErr;
    uint32_t dwHardwareOverrunErr;
    uint32_t dwFramingErr;
    uint32_t dwBufferOverrunErr;
    uint32_t dwCompressionRatioIn;
    uint32_t dwCompressionRatioOut;
    uint32_t dwBps;
    uint32_t dwConnectDuration;
};
static_assert(sizeof(RasStats) == 60);
static_assert(offsetof(RasStats, dwBps) == 52);

// Entry sizes Windows accepts in dwSize, oldest to newest layout: 412 (95, NT 4), 676 (98,
// adds phonebook and sub-entry), 692 (2000, entry GUID), 704 (XP, flags and LUID), 720
// (Vista, correlation GUID). Each newer layout starts with the 412-byte one.
constexpr uint32_t kEntrySizes[] = {412, 676, 692, 704, 720};

// Status sizes: 160 (95, NT 4), 288 (XP, phone number), 332 (Vista, tunnel end points).
constexpr uint32_t kStatusSizes[] = {160, 288, 332};

} // namespace rassim
