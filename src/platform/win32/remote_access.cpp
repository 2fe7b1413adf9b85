/*
 * Lists, queries and hangs up dial-up connections through entry points looked up in the RAS
 * library at run time. The constructor loads the library and resolves the functions; each method
 * then tests its own pointer and gives a neutral answer when it is null. The calls fill buffers
 * that are members of the object, so two threads must not poll the same object at once.
 */
#include "platform/win32/remote_access.h"

namespace taryfon {

namespace {

template <typename Fn> Fn Entry(HMODULE library, const char* name) {
    if (!library) {
        return nullptr;
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

HANDLE AsHandle(RasHandle connection) {
    return reinterpret_cast<HANDLE>(connection);
}

} // namespace

// Members are initialised in the order of their declaration, library_ first, so the lookups get
// the loaded handle; after a failed load Entry turns the null handle into null pointers.
Win32RemoteAccess::Win32RemoteAccess(const wchar_t* library)
    : library_(LoadLibraryW(library)),
      enumConnections_(Entry<EnumConnectionsFn>(library_, "RasEnumConnectionsA")),
      connectStatus_(Entry<ConnectStatusFn>(library_, "RasGetConnectStatusA")),
      hangUp_(Entry<HangUpFn>(library_, "RasHangUpA")),
      connectionStatistics_(Entry<ConnectionStatisticsFn>(library_, "RasGetConnectionStatistics")) {
}

Win32RemoteAccess::~Win32RemoteAccess() {
    if (library_) {
        FreeLibrary(library_);
    }
}

uint32_t Win32RemoteAccess::EnumerateConnections(RasHandle& first) {
    first = 0;
    if (!enumConnections_) {
        return 0;
    }
    // The service learns the layout from the size field of the first entry, so it has to be set
    // before the call.
    entries_[0].size = sizeof(RasConnectionEntry412);
    // A failed call must not hand on the handle of an earlier poll.
    entries_[0].handle = 0;
    DWORD bytes = sizeof(entries_);
    DWORD count = 0;
    enumConnections_(entries_.data(), &bytes, &count);
    if (count > 0) {
        first = entries_[0].handle;
    }
    return count;
}

uint32_t Win32RemoteAccess::ConnectionState(RasHandle connection) {
    if (!connectStatus_) {
        return kRasOpenPort;
    }
    status_.size = sizeof(RasConnectionStatus160);
    status_.state = kRasOpenPort;
    if (connectStatus_(AsHandle(connection), &status_) != ERROR_SUCCESS) {
        return kRasOpenPort;
    }
    return status_.state;
}

void Win32RemoteAccess::HangUp(RasHandle connection) {
    if (hangUp_) {
        hangUp_(AsHandle(connection));
    }
}

bool Win32RemoteAccess::ConnectionStatistics(RasHandle connection, RasStatistics& statistics) {
    if (!connectionStatistics_) {
        return false;
    }
    stats_.size = sizeof(RasStats60);
    if (connectionStatistics_(AsHandle(connection), &stats_) != ERROR_SUCCESS) {
        return false;
    }
    statistics.bytesTransmitted = stats_.bytesTransmitted;
    statistics.bytesReceived = stats_.bytesReceived;
    statistics.bitsPerSecond = stats_.bitsPerSecond;
    return true;
}

} // namespace taryfon
