#pragma once
// The remote-access service: the dial-up connections of the system, the state of one, its
// transfer statistics, and hanging it up. Return codes of the service are not reported: the
// program reads a failed query as "no connection".

#include <cstdint>

namespace taryfon {

// A connection's handle as the service gives it.
using RasHandle = uintptr_t;

// The enumeration buffer holds 256 entries of 412 bytes.
constexpr uint32_t kRasEnumEntries = 256;

// Connection states the monitor acts on.
constexpr uint32_t kRasOpenPort = 0;
constexpr uint32_t kRasAuthenticate = 5;
constexpr uint32_t kRasAuthProject = 10;
constexpr uint32_t kRasWaitForCallback = 17;
constexpr uint32_t kRasStartAuthentication = 19;
constexpr uint32_t kRasConnected = 0x2000;

struct RasStatistics {
    uint32_t bytesTransmitted = 0;
    uint32_t bytesReceived = 0;
    uint32_t bitsPerSecond = 0;
};

class RemoteAccess {
public:
    virtual ~RemoteAccess() = default;
    // The number of connections the service reports, and the first one's handle (0 when
    // there is none).
    virtual uint32_t EnumerateConnections(RasHandle& first) = 0;
    // The state of the connection; 0 when the query fails or the connection is gone.
    virtual uint32_t ConnectionState(RasHandle connection) = 0;
    virtual void HangUp(RasHandle connection) = 0;
    // False when the system has no statistics call (it is looked up at run time); the
    // statistics are then left as they are.
    virtual bool ConnectionStatistics(RasHandle connection, RasStatistics& statistics) = 0;
};

} // namespace taryfon
