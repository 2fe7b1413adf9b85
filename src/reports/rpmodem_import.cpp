#include "reports/rpmodem_import.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/dates.h"
#include "core/file_io.h"
#include "core/format.h"
#include "reports/texts.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace taryfon {
namespace {

struct SpeedCode {
    char letter;
    uint32_t bps;
};

constexpr SpeedCode kSpeedCodes[] = {
    {'A', 300},   {'B', 1200},   {'C', 2400},   {'D', 4800},   {'E', 9600},  {'F', 12000},
    {'G', 14400}, {'H', 16800},  {'I', 19200},  {'J', 21600},  {'K', 24000}, {'L', 26400},
    {'V', 28000}, {'M', 28800},  {'W', 29333},  {'X', 30667},  {'N', 31200}, {'Y', 32000},
    {'Z', 33333}, {'O', 33600},  {'a', 34000},  {'b', 34667},  {'c', 36000}, {'d', 37333},
    {'e', 38000}, {'P', 38400},  {'f', 38667},  {'g', 40000},  {'h', 41333}, {'i', 42000},
    {'j', 42667}, {'k', 44000},  {'l', 45333},  {'m', 46000},  {'n', 46667}, {'o', 48000},
    {'p', 49333}, {'q', 50000},  {'r', 50667},  {'s', 52000},  {'t', 53333}, {'u', 54000},
    {'v', 54667}, {'w', 56000},  {'x', 57333},  {'Q', 57600},  {'y', 58667}, {'z', 60000},
    {'R', 64000}, {'S', 115200}, {'T', 128000}, {'U', 230400},
};

// A line's characters by position; positions past its end are absent.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool has(size_t at) const { return at < line_.size(); }
    char at(size_t at) const { return has(at) ? line_[at] : '\0'; }

    // The value of two characters read as digits without a check; absent ones
    // count 0.
    int TwoDigits(size_t at) const { return Digit(at) * 10 + Digit(at + 1); }

    // The position of the first "," at or after `from`, or the line's end.
    size_t NextComma(size_t from) const {
        if (from >= line_.size())
            return line_.size();
        const size_t comma = line_.find(',', from);
        return comma == std::string_view::npos ? line_.size() : comma;
    }

    // The characters from `from` up to `end`, as much of them as the line holds.
    std::string_view Piece(size_t from, size_t end) const {
        if (from >= line_.size() || end <= from)
            return {};
        return line_.substr(from, std::min(end, line_.size()) - from);
    }

private:
    int Digit(size_t at) const { return has(at) ? line_[at] - '0' : 0; }
    std::string_view line_;
};

// The date at Q+1 (day), Q+4 (month) and Q+7 (year); all ten characters must be
// digits and make a calendar date.
std::optional<PackedDate> LineDate(const LineReader& line) {
    constexpr std::array<size_t, 8> kDigits = {1, 2, 4, 5, 7, 8, 9, 10};
    for (size_t at : kDigits)
        if (line.at(at) < '0' || line.at(at) > '9')
            return std::nullopt;
    const int day = line.TwoDigits(1);
    const int month = line.TwoDigits(4);
    const int year = line.TwoDigits(7) * 100 + line.TwoDigits(9);
    return ValidDate(year, month, day);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The start time's six digits at T+0, T+1, T+3, T+4, T+6 and T+7, those the line holds.
bool TimeDigitsValid(const LineReader& line, size_t time) {
    constexpr size_t kTimeDigits[] = {0, 1, 3, 4, 6, 7};
    for (size_t at : kTimeDigits)
        if (line.has(time + at) && !IsDigit(line.at(time + at)))
            return false;
    return true;
}

// A number field up to its end or a NUL byte: digits only, at most 2^32 - 1; an empty one
// (or one the line is too short to hold) reads as 0.
std::optional<uint32_t> LineNumber(std::string_view field) {
    field = field.substr(0, field.find('\0'));
    return field.empty() ? 0 : ParseDigits(field);
}

bool IsBlank(uint8_t c) {
    return c == ' ' || c == '\r' || c == '\n';
}

// The start of the next line: just past the LF at or after `from`, or the end.
size_t NextLine(std::span<const uint8_t> log, size_t from) {
    while (from < log.size() && log[from] != '\n')
        ++from;
    return from < log.size() ? from + 1 : from;
}

// Calls visit(position of the first character) for every line's first character
// other than a space, CR or LF, then moves on to the next line.
template <class Visitor> void ForEachLineStart(std::span<const uint8_t> log, Visitor&& visit) {
    size_t at = 0;
    while (at < log.size()) {
        while (at < log.size() && IsBlank(log[at]))
            ++at;
        if (at == log.size())
            break;
        if (!visit(at))
            break;
        at = NextLine(log, at);
    }
}

std::string_view TextAt(std::span<const uint8_t> log, size_t from, size_t to) {
    return {reinterpret_cast<const char*>(log.data()) + from, to - from};
}

} // namespace

uint32_t RpModemSpeed(char code) {
    for (const SpeedCode& speed : kSpeedCodes)
        if (speed.letter == code)
            return speed.bps;
    return 0;
}

uint32_t RpModemUser(char letter) {
    if (letter == ' ')
        return 0;
    if (letter >= 'A' && letter <= 'I')
        return static_cast<uint32_t>(letter - 'A' + 1);
    return 10;
}

uint32_t CountLogLines(std::span<const uint8_t> log) {
    size_t firstQuote = log.size();
    ForEachLineStart(log, [&](size_t start) {
        if (log[start] == '*')
            return true;
        const size_t end = NextLine(log, start);
        const auto line = log.subspan(start, end - start);
        const auto quote = std::find(line.begin(), line.end(), '"');
        if (quote == line.end())
            return true;
        firstQuote = start + static_cast<size_t>(quote - line.begin());
        return false;
    });
    const auto rest = log.subspan(firstQuote);
    return static_cast<uint32_t>(std::count(rest.begin(), rest.end(), '\n'));
}

std::vector<RpModemLine> RecordLines(std::span<const uint8_t> log) {
    std::vector<RpModemLine> lines;
    ForEachLineStart(log, [&](size_t start) {
        if (log[start] == '"') {
            size_t end = start;
            while (end < log.size() && log[end] != '\r' && log[end] != '\n')
                ++end;
            lines.push_back({TextAt(log, start, end)});
        }
        return true;
    });
    return lines;
}

std::optional<ConnectionRecord> ParseRpModemLine(std::string_view text) {
    const LineReader line(text);
    const std::optional<PackedDate> date = LineDate(line);
    if (!date)
        return std::nullopt;
    ConnectionRecord record;
    record.date = *date;
    record.weekday = static_cast<uint16_t>(DayOfWeek(*date));

    const size_t time = line.NextComma(11) + 2;
    if (!TimeDigitsValid(line, time))
        return std::nullopt;
    record.startTime =
        line.TwoDigits(time) * 3600 + line.TwoDigits(time + 3) * 60 + line.TwoDigits(time + 6);

    const size_t kind = line.NextComma(time + 8) + 2;
    if (line.at(kind) == 'D' && line.at(kind + 1) == 'B')
        record.flags |= kManualMark;
    record.speedBps = line.has(kind + 2) ? RpModemSpeed(line.at(kind + 2)) : 0;
    record.flags |= line.has(kind + 3) ? RpModemUser(line.at(kind + 3)) : 0;

    const size_t duration = line.NextComma(kind + 4) + 1;
    const size_t sent = line.NextComma(duration) + 1;
    const size_t received = line.NextComma(sent) + 1;
    const std::optional<uint32_t> seconds = LineNumber(line.Piece(duration, sent - 1));
    const std::optional<uint32_t> bytesSent = LineNumber(line.Piece(sent, received - 1));
    const std::optional<uint32_t> bytesReceived = LineNumber(line.Piece(received, text.size()));
    if (!seconds || !bytesSent || !bytesReceived)
        return std::nullopt;
    record.durationSeconds = static_cast<int32_t>(*seconds);
    record.bytesSent = *bytesSent;
    record.bytesReceived = *bytesReceived;
    return record;
}

ImportResult ImportRpModemBytes(std::span<const uint8_t> log, ConnectionTable& table) {
    ImportResult result;
    result.lineCount = CountLogLines(log);
    uint32_t skip = result.lineCount > kImportLineLimit ? result.lineCount - kImportLineLimit : 0;
    for (const RpModemLine& line : RecordLines(log)) {
        const std::optional<ConnectionRecord> record = ParseRpModemLine(line.text);
        if (skip > 0) {
            --skip;
            ++result.dropped;
            continue;
        }
        if (!record) {
            ++result.unreadable;
            continue;
        }
        if (AppendCurrentRecord(table, *record) != 0) {
            result.tableFull = true;
            break;
        }
        ++result.added;
    }
    return result;
}

std::string ImportNoticeText(uint32_t lineCount) {
    return ImportNoticeLead() + std::to_string(lineCount);
}

std::optional<ImportResult> ImportRpModemFile(const std::filesystem::path& log,
                                              ConnectionTable& table) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(log);
    if (!bytes)
        return std::nullopt;
    return ImportRpModemBytes(*bytes, table);
}

bool ImportCommandEnabled(const ConnectionTable& table) {
    return table.size() <= 1;
}

} // namespace taryfon
