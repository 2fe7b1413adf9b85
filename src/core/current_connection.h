#pragma once
// The snapshot of the running connection, "polaczenie.dat" (with the one before it in
// "polaczenie.bak"), renewed every few seconds so that a crash loses at most those seconds.

#include "core/file_io.h"
#include "core/record.h"

#include <cstdint>
#include <filesystem>

namespace taryfon {

class ConnectionTable;
struct DataFilePaths;

constexpr const char* kSnapshotFileName = "polaczenie.dat";
constexpr const char* kSnapshotBackupName = "polaczenie.bak";

// The monitor's picture of the running connection, separate from the staging record.
using LiveRecord = ConnectionRecord;

// Elapsed milliseconds as the snapshot counts them: up to 1000 ms is 1 s; above that whole
// seconds, and one more when at least 100 ms remain.
int32_t SnapshotSeconds(uint64_t elapsedMilliseconds);

// Rotates the previous snapshot to "polaczenie.bak" and writes the new one. A valid
// snapshot exists in one of the two files at every moment. Returns -1 when it failed, with
// both files as they were.
int WriteCurrentConnectionFile(const std::filesystem::path& programDirectory,
                               const LiveRecord& live, Files& files);

// Deletes both snapshot files (the end of a connection, or after a recovery).
void DeleteCurrentConnectionFiles(const std::filesystem::path& programDirectory, Files& files);

enum class RecoveryOutcome {
    NoSnapshot,
    Recovered,
    // A snapshot was found but the table had no room for it; the caller tells the user.
    TableFull,
};

// At start: appends the snapshot a crash left behind (into `current`, then the table) unless
// the table already holds its connection (same date, start time and user), writes the data
// file directly, and deletes both snapshot files.
RecoveryOutcome RecoverCurrentConnection(const DataFilePaths& paths, ConnectionTable& table,
                                         ConnectionRecord& current, Files& files);

} // namespace taryfon
