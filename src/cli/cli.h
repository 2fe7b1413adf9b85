#pragma once
// taryfon-cli: the list, the report and the log import without a window. The usage texts
// of the commands, and the options each takes, are the table of cli/usage.cpp:
//   taryfon-cli --help | -h | help [COMMAND] | COMMAND --help | --version
//   taryfon-cli report --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N]
//   taryfon-cli list   --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N]
//   taryfon-cli import --dir DIR LOGFILE
//   taryfon-cli export --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N]
//                      (--format csv|json | --json) [--output FILE]
//   taryfon-cli summary --dir DIR [--month MM.YYYY | --from DD.MM.YYYY --to DD.MM.YYYY]
//                       [--user N] [--today DD.MM.YYYY]
//   taryfon-cli chart  --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N] --output FILE
//   taryfon-cli budget --dir DIR [--today DD.MM.YYYY] [--json]
//   taryfon-cli tariff --dir DIR --save FILE.taryfa
//   taryfon-cli compare --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N] [--json]
//                       FILE.taryfa...
// A file written with --output appears whole or not at all: it is written beside itself
// first and then renamed into place.
// Every command also takes --windows-dir DIR2, the Windows directory of the data file's
// second backup (on Windows the system's own by default; none elsewhere).

#include "core/record.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace taryfon {

// The exit statuses of every command.
constexpr int kCliSuccess = 0;
// The work failed: a file could not be read or written, the folder is locked, a damaged file
// was refused.
constexpr int kCliFailure = 1;
// Wrong use: an unknown command or option, a missing option, a bad date or number.
constexpr int kCliWrongUse = 2;

// Runs one command. The arguments (without the program name) and everything written to
// `out` and `err` are UTF-8. On failure one line on `err` and kCliFailure or kCliWrongUse.
// `systemToday` is the local date the summary counts from without --today (0: none known).
int RunCli(const std::vector<std::string>& arguments, const std::string& systemWindowsDirectory,
           std::ostream& out, std::ostream& err, PackedDate systemToday = 0);

} // namespace taryfon
