#pragma once
// taryfon-cli: the list, the report and the log import without a window.
//   taryfon-cli report --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N]
//   taryfon-cli list   --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N]
//   taryfon-cli import --dir DIR LOGFILE
//   taryfon-cli export --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N]
//                      --format csv|json [--output FILE]
//   taryfon-cli summary --dir DIR [--month MM.YYYY | --from DD.MM.YYYY --to DD.MM.YYYY]
//                       [--user N] [--today DD.MM.YYYY]
//   taryfon-cli chart  --dir DIR --from DD.MM.YYYY --to DD.MM.YYYY [--user N] --output FILE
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

constexpr int kCliSuccess = 0;
constexpr int kCliFailure = 2;

// Runs one command. The arguments (without the program name) and everything written to
// `out` and `err` are UTF-8. On failure one line on `err` and kCliFailure. `systemToday` is
// the local date the summary counts from without --today (0: none known).
int RunCli(const std::vector<std::string>& arguments, const std::string& systemWindowsDirectory,
           std::ostream& out, std::ostream& err, PackedDate systemToday = 0);

} // namespace taryfon
