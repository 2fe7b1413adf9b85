// Imports the remote-access calls by name, as the program's users of the system library do,
// and prints what they answer:
//   bridge_probe watch N  ->  N samples 200 ms apart, a line each:
//                             "sample" then " HANDLE:NAME:STATE:SENT:RECEIVED:BPS" per connection
//   bridge_probe hangup   ->  hangs up the first connection and prints the result code

#include "ras_layout.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
// Declared by hand with C linkage, so that the names match the library's exports. The structs pass
// as untyped pointers, with the layout stated in their first field.
DWORD WINAPI RasEnumConnectionsA(void* entries, DWORD* bytes, DWORD* count);
DWORD WINAPI RasGetConnectStatusA(HANDLE connection, void* status);
DWORD WINAPI RasHangUpA(HANDLE connection);
DWORD WINAPI RasGetConnectionStatistics(HANDLE connection, void* statistics);
}

namespace {

constexpr DWORD kSampleMs = 200;

// The size goes into the first entry alone, and the rest are zero from the vector. A failed call,
// such as one that finds more than 256 connections, gives an empty list.
std::vector<rassim::RasConnEntry412> Connections() {
    std::vector<rassim::RasConnEntry412> entries(256);
    entries[0].dwSize = sizeof(rassim::RasConnEntry412);
    DWORD bytes = static_cast<DWORD>(entries.size() * sizeof entries[0]);
    DWORD count = 0;
    if (RasEnumConnectionsA(entries.data(), &bytes, &count) != 0)
        count = 0;
    entries.resize(count);
    return entries;
}

HANDLE AsHandle(uint32_t handle) {
    return reinterpret_cast<HANDLE>(uintptr_t{handle});
}

void PrintSample() {
    std::printf("sample");
    for (const rassim::RasConnEntry412& entry : Connections()) {
        // The results of the two calls below are not checked. Both structs start as zeros, so a
        // connection that ends between the listing and these calls still prints a full line, with
        // zeros where nothing was written.
        rassim::RasConnStatus160 status = {};
        status.dwSize = sizeof status;
        RasGetConnectStatusA(AsHandle(entry.hrasconn), &status);
        rassim::RasStats stats = {};
        stats.dwSize = sizeof stats;
        RasGetConnectionStatistics(AsHandle(entry.hrasconn), &stats);
        std::printf(" %lu:%s:%lu:%lu:%lu:%lu", static_cast<unsigned long>(entry.hrasconn),
                    entry.szEntryName, static_cast<unsigned long>(status.rasconnstate),
                    static_cast<unsigned long>(stats.dwBytesXmited),
                    static_cast<unsigned long>(stats.dwBytesRcved),
                    static_cast<unsigned long>(stats.dwBps));
    }
    std::printf("\n");
    // Output to a pipe is buffered in blocks; without the flush a reader would get the samples
    // late and in bulk.
    std::fflush(stdout);
}

int Watch(int samples) {
    for (int i = 0; i < samples; ++i) {
        PrintSample();
        // Waits after the last sample too, and the time taken by the calls comes on top of the 200
        // ms.
        Sleep(kSampleMs);
    }
    return 0;
}

int HangUpFirst() {
    const std::vector<rassim::RasConnEntry412> present = Connections();
    if (present.empty()) {
        std::printf("none\n");
        return 1;
    }
    // The number printed is the outcome. The exit code is 0 even when the hang-up failed, and 1
    // means there was no connection to try.
    std::printf("%lu\n", static_cast<unsigned long>(RasHangUpA(AsHandle(present[0].hrasconn))));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "watch") == 0)
        return Watch(std::atoi(argv[2]));
    if (argc == 2 && std::strcmp(argv[1], "hangup") == 0)
        return HangUpFirst();
    std::fprintf(stderr, "usage: bridge_probe watch SAMPLES | hangup\n");
    return 2;
}
