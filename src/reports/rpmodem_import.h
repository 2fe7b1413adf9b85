#pragma once
// Import of the connection log of the RpModem 3.xx dial-up counter. The log is single-byte
// text with CR LF line ends; every record line starts with a double quote and its fields
// stand at fixed positions after it. The parser reads those positions within the line
// only, so a short, cut or binary line never reads outside the file's bytes.

#include "core/record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

class ConnectionTable;

// At most the newest this many lines of a log are imported.
constexpr uint32_t kImportLineLimit = 3000;

// The speed in bps that RpModem's one-letter speed code stands for; 0 for any other byte.
uint32_t RpModemSpeed(char code);

// 0 for a space, 1..9 for "A".."I", 10 for any other character.
uint32_t RpModemUser(char letter);

// The LF characters from the first double quote that does not stand on a "*" line to the
// end of the log: the count of lines the 3000-line limit is measured against.
uint32_t CountLogLines(std::span<const uint8_t> log);

// One record line from its opening quote to its CR or LF, without them.
struct RpModemLine {
    std::string_view text;
};

// Every record line of the log, in file order; comment lines ("*") and lines that do not
// start with a double quote are left out.
std::vector<RpModemLine> RecordLines(std::span<const uint8_t> log);

// The record a record line describes. Nothing when its date is missing or not a calendar
// date (such a line must not be stored, as a record dated 0 would end the table), when its
// start time holds a character other than a digit, or when its duration or a byte count
// holds one or is above 2^32 - 1. Every other field that the line is too short to hold
// reads as 0.
std::optional<ConnectionRecord> ParseRpModemLine(std::string_view line);

struct ImportResult {
    uint32_t lineCount = 0;
    uint32_t added = 0;
    // Older records left out to keep the newest 3000 lines.
    uint32_t dropped = 0;
    // Record lines that gave no record (ParseRpModemLine).
    uint32_t unreadable = 0;
    // The table filled up; the records before it stay appended.
    bool tableFull = false;

    bool showNotice() const { return lineCount > kImportLineLimit; }
};

// Appends the records of a whole log through AppendCurrentRecord, dropping the oldest ones
// beyond the newest 3000 lines and stopping at the first that does not fit (`tableFull`,
// which the caller tells the user). The caller then sorts the table, rebuilds the list and
// saves the data file.
ImportResult ImportRpModemBytes(std::span<const uint8_t> log, ConnectionTable& table);

// Reads the log file and imports it; nothing when it could not be read, and the table is
// then unchanged.
std::optional<ImportResult> ImportRpModemFile(const std::filesystem::path& log,
                                              ConnectionTable& table);

// CP1250 text of the window that tells the user older lines were dropped.
std::string ImportNoticeText(uint32_t lineCount);

// The command is offered only while the table holds at most one record.
bool ImportCommandEnabled(const ConnectionTable& table);

} // namespace taryfon
