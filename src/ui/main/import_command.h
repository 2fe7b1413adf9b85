#pragma once
// The import command of the main window's menu: an RpModem 3.xx log chosen with the
// file-open dialog goes into the connection table.

#include "core/file_io.h"
#include "platform/message_box.h"
#include "reports/rpmodem_import.h"

#include <optional>

namespace taryfon {

class Program;

// Refused with a message while the data file holds bytes behind its table. Else asks for the log
// (starting at "RpModem.log" in the Windows directory), imports it, tells the user when the table
// filled up, then sorts the table, rebuilds the list and saves the data file. Nothing when the user
// cancelled or the log could not be read; the table is then unchanged. The caller shows the notice
// window when the result asks for it.
std::optional<ImportResult> RunImportCommand(Program& program, WindowRef owner);

} // namespace taryfon
