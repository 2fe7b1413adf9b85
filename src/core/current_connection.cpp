/*
 * Keeps the running connection on disk as a single record and, at the next start, brings a
 * leftover one into the table. The recovery reads the newer file first and the older only when
 * that fails, then appends, writes the data file and deletes both snapshots. In this order a crash
 * before the deletion leaves the snapshot for another try, and AlreadyStored keeps that try from
 * adding the connection twice.
 */
#include "core/current_connection.h"

#include "core/connection_table.h"
#include "core/file_io.h"

#include <optional>
#include <vector>

namespace taryfon {
namespace fs = std::filesystem;

namespace {

// A crash after the end-of-connection save but before the snapshot was deleted leaves the
// connection both in the table and in the snapshot.
bool AlreadyStored(const ConnectionTable& table, const ConnectionRecord& snapshot) {
    for (const ConnectionRecord& record : table.records()) {
        // These three fields identify a connection; differences in the others do not count.
        if (record.date == snapshot.date && record.startTime == snapshot.startTime &&
            record.userNumber() == snapshot.userNumber())
            return true;
    }
    return false;
}

} // namespace

int32_t SnapshotSeconds(uint64_t elapsedMilliseconds) {
    if (elapsedMilliseconds <= 1000)
        return 1;
    // The comparison adds 1 or 0: 61099 ms give 61 s, 61100 ms give 62 s.
    const uint64_t seconds = elapsedMilliseconds / 1000 + (elapsedMilliseconds % 1000 >= 100);
    return static_cast<int32_t>(seconds);
}

int WriteCurrentConnectionFile(const fs::path& programDirectory, const LiveRecord& live,
                               Files& files) {
    return WriteFileKeepingBackup(programDirectory / kSnapshotFileName,
                                  programDirectory / kSnapshotBackupName, SerializeRecord(live),
                                  files);
}

void DeleteCurrentConnectionFiles(const fs::path& programDirectory, Files& files) {
    files.Remove(programDirectory / kSnapshotFileName);
    files.Remove(programDirectory / kSnapshotBackupName);
}

RecoveryOutcome RecoverCurrentConnection(const DataFilePaths& paths, ConnectionTable& table,
                                         ConnectionRecord& current, Files& files) {
    const fs::path& directory = paths.programDirectory;
    std::optional<std::vector<uint8_t>> bytes = files.Read(directory / kSnapshotFileName);
    if (!bytes)
        bytes = files.Read(directory / kSnapshotBackupName);
    if (!bytes)
        return RecoveryOutcome::NoSnapshot;
    ReadRecordInto(*bytes, current);
    // Also the answer when nothing is appended, because the date is 0 or the table already has the
    // connection.
    RecoveryOutcome recovery = RecoveryOutcome::Recovered;
    // A record whose date is 0 (an empty or damaged snapshot) would only end the table.
    if (current.date != 0 && !AlreadyStored(table, current) &&
        AppendCurrentRecord(table, current) != 0)
        recovery = RecoveryOutcome::TableFull;
    WriteDataFile(paths, table, files);
    DeleteCurrentConnectionFiles(directory, files);
    return recovery;
}

} // namespace taryfon
