// Imports the remote-access calls from rasapi32.dll at load time, as any program built
// against the system library does, and writes what they answered into the file named by its
// argument: "ENUM_RESULT COUNT HANDLE STATE SENT HANGUP_RESULT NAME".

#include "../ras_layout.h"

#include <windows.h>

#include <ras.h>

#include <cstdio>

namespace {

rassim::RasConnEntry412 entries[256];

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    entries[0].dwSize = sizeof(rassim::RasConnEntry412);
    DWORD bytes = sizeof entries;
    DWORD count = 0;
    const DWORD enumResult =
        RasEnumConnectionsA(reinterpret_cast<LPRASCONNA>(entries), &bytes, &count);
    const HRASCONN connection = reinterpret_cast<HRASCONN>(uintptr_t{entries[0].hrasconn});

    rassim::RasConnStatus160 status = {};
    status.dwSize = sizeof status;
    RasGetConnectStatusA(connection, reinterpret_cast<LPRASCONNSTATUSA>(&status));
    RAS_STATS stats = {};
    stats.dwSize = sizeof stats;
    RasGetConnectionStatistics(connection, &stats);
    const DWORD hangUpResult = RasHangUpA(connection);

    FILE* out = std::fopen(argv[1], "wb");
    if (!out)
        return 3;
    std::fprintf(out, "%lu %lu %lu %lu %lu %lu %s\n", enumResult, count,
                 static_cast<unsigned long>(entries[0].hrasconn),
                 static_cast<unsigned long>(status.rasconnstate), stats.dwBytesXmited, hangUpResult,
                 entries[0].szEntryName);
    std::fclose(out);
    return 0;
}
