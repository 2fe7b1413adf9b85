/*
 * Runs the log import from the file question to the saved data file. Each early return comes
 * before the sort, rebuild and save, so those three run just for a log that was read.
 */
#include "ui/main/import_command.h"

#include "core/texts.h"
#include "program/program.h"
#include "program/texts.h"

namespace taryfon {

std::optional<ImportResult> RunImportCommand(Program& program, WindowRef owner) {
    if (program.dataBehindTable) {
        program.services.messages.Info(owner, BytesBehindTableMessage());
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> chosen = program.services.fileDialogs.OpenFile(
        owner, "-= Wybierz plik =-", "Log Files|*.log|All Files|*.*",
        program.paths.windowsDirectory / "RpModem.log");
    if (!chosen)
        return std::nullopt;
    const std::optional<ImportResult> result = ImportRpModemFile(*chosen, program.ledger.table);
    if (!result)
        return std::nullopt;
    // A full table does not end the command: its records are still sorted, listed and saved.
    if (result->tableFull)
        program.services.messages.Info(owner, TableFullMessage());
    // Sorting moves records, so it comes before the rebuild, whose rows refer to records by their
    // table index.
    program.ledger.table.Sort();
    program.RebuildList();
    program.SaveData();
    return result;
}

} // namespace taryfon
