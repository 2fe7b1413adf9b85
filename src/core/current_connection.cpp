#include "core/current_connection.h"

#include "core/connection_table.h"
#include "core/file_io.h"

#include <optional>
#include <vector>

namespace taryfon {
namespace fs = std::filesystem;

int32_t SnapshotSeconds(uint64_t elapsedMilliseconds) {
    if (elapsedMilliseconds <= 1000)
        return 1;
    const uint64_t seconds = elapsedMilliseconds / 1000 + (elapsedMilliseconds % 1000 >= 100);
    return static_cast<int32_t>(seconds);
}

int WriteCurrentConnectionFile(const fs::path& programDirectory, const LiveRecord& live) {
    const fs::path snapshot = programDirectory / kSnapshotFileName;
    const fs::path backup = programDirectory / kSnapshotBackupName;
    // The new snapshot is complete on disk before the old one is moved aside.
    const std::optional<fs::path> fresh = WriteTemporaryFile(snapshot, SerializeRecord(live));
    if (!fresh)
        return -1;
    if (FileExists(backup))
        RemoveFileForced(backup);
    RenameFile(snapshot, backup);
    if (!RenameFile(*fresh, snapshot)) {
        RemoveFileForced(*fresh);
        return -1;
    }
    return 0;
}

void DeleteCurrentConnectionFiles(const fs::path& programDirectory) {
    RemoveFileForced(programDirectory / kSnapshotFileName);
    RemoveFileForced(programDirectory / kSnapshotBackupName);
}

RecoveryOutcome RecoverCurrentConnection(const DataFilePaths& paths, ConnectionTable& table,
                                         ConnectionRecord& current) {
    const fs::path& directory = paths.programDirectory;
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(directory / kSnapshotFileName);
    if (!bytes)
        bytes = ReadFileBytes(directory / kSnapshotBackupName);
    if (!bytes)
        return RecoveryOutcome::NoSnapshot;
    ReadRecordInto(*bytes, current);
    RecoveryOutcome recovery = RecoveryOutcome::Recovered;
    // A record whose date is 0 (an empty or damaged snapshot) would only end the table.
    if (current.date != 0 && AppendCurrentRecord(table, current) != 0)
        recovery = RecoveryOutcome::TableFull;
    WriteDataFile(paths, table);
    DeleteCurrentConnectionFiles(directory);
    return recovery;
}

} // namespace taryfon
