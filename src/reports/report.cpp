/*
 * Lays the listed rows and the totals out as one text and writes it to disk. BuildReportText
 * appends header, rows and summary in turn to a single string; ForEachListedRow prices the rows
 * and hands them to AppendRow, which takes its cell texts from the list's own AppendCellText. The
 * totals arrive as finished texts and are not added up from these rows. WriteReportFile is a
 * separate step that takes the text as it is given.
 */
#include "reports/report.h"

#include "core/connection_table.h"
#include "core/file_io.h"
#include "core/format.h"
#include "reports/list_builder.h"
#include "reports/texts.h"

namespace taryfon {
namespace {

constexpr const char* kLineEnd = "\r\n";

void Line(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}

void Line(std::string& out, std::string_view label, std::string_view value) {
    out += label;
    out += value;
    out += kLineEnd;
}

// Drops the unit word: the text ends after its last digit or "-".
std::string_view Stripped(std::string_view text) {
    // Whatever follows the last digit or dash goes, so "-- zł" becomes "--" while "----" stays
    // whole; a text with neither becomes empty.
    const size_t last = text.find_last_of("0123456789-");
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// The text right-aligned in `width` characters (longer texts are kept whole).
void Pad(std::string& out, size_t width, std::string_view text) {
    // The test also guards the subtraction: both sizes are unsigned, so a longer text would wrap
    // to a huge count.
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
}

// One space, then the padded text.
void Piece(std::string& out, size_t width, std::string_view text) {
    out += ' ';
    Pad(out, width, text);
}

// All users read " wszyscy", one space before the word.
std::string ReportUserText(const SettingsBlock& settings, uint32_t user) {
    std::string text = user == 0 ? " " : "";
    text += UserFilterText(settings, user);
    return text;
}

void AppendHeader(std::string& out, PackedDate from, PackedDate to) {
    // The parentheses matter: braces would make a string of two characters, code 86 and a dash,
    // instead of 86 dashes.
    const std::string rule(86, '-');
    out += ReportTitle();
    out += FormatDate(from);
    out += " do ";
    out += FormatDate(to);
    out += kLineEnd;
    Line(out, rule);
    Line(out, ReportColumnsLine());
    Line(out, ReportUnitsLine());
    Line(out, rule);
    out += kLineEnd;
}

void AppendRow(std::string& out, std::string& cell, const RowValues& row, uint32_t number) {
    const auto text = [&](ListColumn column) -> std::string_view {
        // All cells of a row share this one buffer, so a returned view holds only until the next
        // call; Pad and Piece copy it into `out` before that.
        cell.clear();
        AppendCellText(column, row, number, cell);
        return cell;
    };
    out += ' ';
    Pad(out, 4, text(ListColumn::Number));
    // Width 0 adds no padding, so these columns line up only as far as their texts are equally
    // long.
    Piece(out, 0, text(ListColumn::Date));
    Piece(out, 0, text(ListColumn::Start));
    Piece(out, 0, text(ListColumn::Duration));
    Piece(out, 6, Stripped(text(ListColumn::Speed)));
    Piece(out, 10, text(ListColumn::Sent));
    Piece(out, 10, text(ListColumn::Received));
    Piece(out, 8, Stripped(text(ListColumn::Transfer)));
    Piece(out, 4, text(ListColumn::Units));
    Piece(out, 6, Stripped(text(ListColumn::Cost)));
    Piece(out, 0, text(ListColumn::Id));
    out += kLineEnd;
}

void AppendSummary(std::string& out, const std::string& user, const ListTotals& totals) {
    Line(out, ReportUserLabel(), user);
    out += kLineEnd;
    Line(out, ReportConnectionsLabel(), totals.connections);
    out += kLineEnd;
    Line(out, ReportTimeOnLineLabel(), totals.timeOnLine);
    out += kLineEnd;
    Line(out, ReportSentLabel(), totals.sent);
    Line(out, ReportReceivedLabel(), totals.received);
    Line(out, ReportTransferLabel(), totals.averageTransfer);
    out += kLineEnd;
    Line(out, ReportUnitsLabel(), totals.units);
    out += kLineEnd;
    Line(out, ReportCostLabel(), totals.totalCost);
    out += kLineEnd;
    Line(out, " " + std::string(70, '-'));
}

} // namespace

std::string BuildReportText(const ConnectionTable& table, const SettingsBlock& settings,
                            TariffState& state, const ReportRequest& request) {
    static const std::vector<size_t> kNoRows;
    // A null selection falls back to the static empty vector, which outlives the reference; the
    // report then has its header and summary but no rows.
    const std::vector<size_t>& selection =
        request.selection != nullptr ? *request.selection : kNoRows;
    std::string out;
    out.reserve(1024 + selection.size() * 100);
    AppendHeader(out, request.from, request.to);
    std::string cell;
    ForEachListedRow(
        table, settings, state, selection,
        [&](size_t, const RowValues& row, uint32_t number) { AppendRow(out, cell, row, number); });
    out += kLineEnd;
    out += kLineEnd;
    out += BuildReportSummary(settings, request.listUserFilter, request.totals);
    return out;
}

// Needs neither the table nor the pricing state, so the summary can be made without going through
// the rows.
std::string BuildReportSummary(const SettingsBlock& settings, uint32_t listUserFilter,
                               const ListTotals& totals) {
    std::string out;
    AppendSummary(out, ReportUserText(settings, listUserFilter), totals);
    return out;
}

std::filesystem::path ReportFile(const std::filesystem::path& programDirectory) {
    return programDirectory / kReportFileName;
}

int WriteReportFile(const std::filesystem::path& programDirectory, const std::string& text,
                    Files& files) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return WriteFileReplacing(ReportFile(programDirectory), {bytes, text.size()}, files);
}

} // namespace taryfon
