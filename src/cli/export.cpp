/*
 * Writes a ledger's connections as CSV or JSON, one priced row at a time, into the text of an
 * Output. A single table of fields gives both formats the same columns in the same order: each
 * entry picks a value from the row and hands it to a FieldWriter, whose CSV or JSON form decides
 * how it looks. Pricing the rows also fills the ledger's sums, so the JSON totals have to be
 * written after the rows. ListedRows instead collects the rows selected by the list's model and
 * leaves the sums alone.
 */
#include "cli/export.h"

#include "cli/utf8.h"
#include "core/cp1250.h"
#include "core/format.h"

// Only for the number format of the JSON library, which the documents have always had.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace taryfon {
namespace {

// Takes the values of one row's fields in the export's order, each in the way it is written.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual void Count(uint64_t count) = 0;
    // The text arrives unescaped, and escaping it is the writer's part. The view may point to a
    // local of the caller, as the date's does, so a writer has to copy it before returning.
    virtual void Text(std::string_view text) = 0;
    // The name of the user with this number, "" for none.
    virtual void UserName(uint32_t user) = 0;
    // An amount in złoty, written rounded to grosze.
    virtual void Money(double amount) = 0;
    virtual void Flag(bool flag) = 0;
};

// A plain function pointer is enough because the lambdas in the table capture nothing, which also
// lets the table be constexpr.
struct ExportField {
    const char* name;
    void (*write)(const ListedRow& row, FieldWriter& writer);
};

// The row holds only a pointer to its record, so a ListedRow is usable no longer than that record
// lives.
const ConnectionRecord& RecordOf(const ListedRow& row) {
    return *row.values.record;
}

// Slots are numbered from 1. Number 0 and numbers past the last slot give an empty name instead of
// reaching outside the settings. The stored name is CP1250, and converting it here gives both
// writers UTF-8.
std::string UserName(const SettingsBlock& settings, uint32_t user) {
    if (user < 1 || user > kUserSlotCount)
        return {};
    return Cp1250ToUtf8(FieldText(settings.user(static_cast<int>(user)).name));
}

const char* ChargeName(RowCharge charge) {
    switch (charge) {
    case RowCharge::Units:
        return "jednostki";
    case RowCharge::Package:
        return "pakiet";
    case RowCharge::GprsCharged:
        return "gprs";
    case RowCharge::GprsNotCharged:
        return "gprs_przeniesiony";
    }
    // Reached only by a value outside the cases above, which is then written as an empty text.
    return "";
}

void AppendDigits(std::string& out, uint64_t value) {
    // The largest uint64_t has 20 digits, so the buffer always suffices and the error code needs
    // no check. to_chars writes no terminator, hence the length taken from the end pointer.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

// Fills with zeros on the left: 7 at width 2 becomes 07. A number already as wide as asked gets
// none, and a wider one is written whole, since the max keeps the count of zeros from going below
// 0.
void AppendPadded(std::string& out, int value, int width) {
    char digits[12];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(static_cast<size_t>(std::max(0, width - static_cast<int>(end - digits))), '0');
    out.append(digits, static_cast<size_t>(end - digits));
}

// Year, month and day at fixed widths make the texts sort in date order: 5 March 2004 becomes
// 2004-03-05.
void AppendIsoDate(std::string& out, PackedDate date) {
    AppendPadded(out, PackedYear(date), 4);
    out += '-';
    AppendPadded(out, PackedMonth(date), 2);
    out += '-';
    AppendPadded(out, PackedDay(date), 2);
}

// The columns of the CSV and the keys of each JSON row, in this order.
constexpr ExportField kFields[] = {
    {"lp", [](const ListedRow& row, FieldWriter& w) { w.Count(row.number); }},
    {"data",
     [](const ListedRow& row, FieldWriter& w) {
         std::string date;
         AppendIsoDate(date, RecordOf(row).date);
         w.Text(date);
     }},
    {"godzina",
     [](const ListedRow& row, FieldWriter& w) {
         w.Text(FormatDuration(static_cast<uint32_t>(RecordOf(row).startTime)));
     }},
    {"czas_s", [](const ListedRow& row, FieldWriter& w) { w.Count(row.values.displayedSeconds); }},
    {"uzytkownik",
     [](const ListedRow& row, FieldWriter& w) { w.Count(RecordOf(row).userNumber()); }},
    {"nazwa_uzytkownika",
     [](const ListedRow& row, FieldWriter& w) { w.UserName(RecordOf(row).userNumber()); }},
    {"wyslano_bajtow",
     [](const ListedRow& row, FieldWriter& w) { w.Count(RecordOf(row).bytesSent); }},
    {"odebrano_bajtow",
     [](const ListedRow& row, FieldWriter& w) { w.Count(RecordOf(row).bytesReceived); }},
    {"predkosc_bps", [](const ListedRow& row, FieldWriter& w) { w.Count(RecordOf(row).speedBps); }},
    {"transfer_bps", [](const ListedRow& row, FieldWriter& w) { w.Count(row.values.transferBps); }},
    {"jednostki", [](const ListedRow& row, FieldWriter& w) { w.Count(row.values.units); }},
    {"rozliczenie",
     [](const ListedRow& row, FieldWriter& w) { w.Text(ChargeName(row.values.charge)); }},
    {"koszt_netto_zl", [](const ListedRow& row, FieldWriter& w) { w.Money(row.values.netCost); }},
    {"koszt_brutto_zl",
     [](const ListedRow& row, FieldWriter& w) { w.Money(row.values.grossCost); }},
    {"proba_nieudana", [](const ListedRow& row,
                          FieldWriter& w) { w.Flag(RecordOf(row).hasMark(kFailedAttemptMark)); }},
    {"weryfikacja",
     [](const ListedRow& row, FieldWriter& w) { w.Flag(RecordOf(row).hasMark(kAuthTimeMark)); }},
    {"czas_weryfikacji_s",
     [](const ListedRow& row, FieldWriter& w) { w.Count(RecordOf(row).authSeconds); }},
    {"poza_pakietem",
     [](const ListedRow& row, FieldWriter& w) { w.Flag(row.values.chargedBeyondPackage); }},
    {"wpis_reczny",
     [](const ListedRow& row, FieldWriter& w) { w.Flag(RecordOf(row).hasMark(kManualMark)); }},
};

// A spreadsheet takes a cell that begins with one of these as a formula; a text that
// begins so gets a leading apostrophe, which the spreadsheet shows as text and hides.
bool ReadsAsFormula(std::string_view text) {
    // The empty text is ruled out first because front() needs at least one character. Only the
    // first character counts: "-5" is caught, "a=b" is not.
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
void AppendCsvText(std::string_view text, std::string& out) {
    // Decided over the whole text before anything is written, because the opening quote comes
    // first. The apostrophe goes inside the quotes: the text =a,"b" comes out as "'=a,""b""".
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos;
    if (quoted)
        out += '"';
    if (ReadsAsFormula(text))
        out += '\'';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    if (quoted)
        out += '"';
}

// Converts and escapes every user's name once, at construction, so that a row only appends the
// ready text. It keeps a reference to the output string, which has to outlive the writer.
class CsvWriter : public FieldWriter {
public:
    CsvWriter(const SettingsBlock& settings, std::string& out) : out_(out) {
        // Index 0 is filled too, with the empty name, so a user number serves directly as the
        // index and needs no shift.
        for (uint32_t user = 0; user <= kUserSlotCount; ++user)
            AppendCsvText(taryfon::UserName(settings, user), userNames_[user]);
    }
    void Count(uint64_t count) override { AppendDigits(out_, count); }
    void Text(std::string_view text) override { AppendCsvText(text, out_); }
    void UserName(uint32_t user) override {
        // A number past the last slot leaves the field empty, as UserName would.
        if (user < userNames_.size())
            out_ += userNames_[user];
    }
    // Appended without quoting, which relies on MoneyDecimal leaving no comma in the amount.
    void Money(double amount) override { out_ += MoneyDecimal(amount); }
    void Flag(bool flag) override { out_ += flag ? '1' : '0'; }

private:
    std::string& out_;
    std::array<std::string, kUserSlotCount + 1> userNames_;
};

// A JSON string as the library writes it with UTF-8 kept: the quote, the backslash and the
// C0 controls escaped (\b \f \n \r \t by name, the others as \u00xx), a byte that starts no
// UTF-8 character replaced by U+FFFD.
void AppendJsonString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // The loop header does not move the index. Each branch has to do it, by one for a single byte
    // or by the decoded length for a longer character; a branch that forgot would never end.
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const auto [code, length] = DecodeUtf8(text, i);
            // A real U+FFFD in the text decodes to the same code but is three bytes long, so the
            // length of 1 is what tells a broken byte from it. The real one is copied like any
            // other character.
            if (code == kReplacementCharacter && length == 1)
                out += "\xEF\xBF\xBD";
            else
                out.append(text, i, length);
            i += length;
            continue;
        }
        // Only the quote, the backslash and bytes below 0x20 get this far.
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        ++i;
    }
    out += '"';
}

void AppendJsonNumber(double value, std::string& out) {
    // JSON has no way to write infinity or NaN, and the library's conversion below accepts finite
    // values only.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[64];
    // This function sits in the library's internal namespace, so an update of the library may
    // change it. It writes a whole number with a decimal part, 5 as 5.0, and adds no terminator.
    char* const end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<size_t>(end - digits));
}

// Prepares the escaped user names and each key, with its comma, line break and indent, once at
// construction. Row then alternates a ready key with a call into the field table, which calls back
// one of the value methods below. Each of these has to append exactly one JSON value, or the
// document would not parse.
class JsonWriter : public FieldWriter {
public:
    JsonWriter(const SettingsBlock& settings, std::string& out) : out_(out) {
        for (uint32_t user = 0; user <= kUserSlotCount; ++user)
            AppendJsonString(taryfon::UserName(settings, user), userNames_[user]);
        // The indent of a row's keys within the document, as the library indents them.
        for (size_t i = 0; i < std::size(kFields); ++i)
            keys_[i] = std::string(i == 0 ? "" : ",") + "\n      \"" + kFields[i].name + "\": ";
    }
    void Row(const ListedRow& row) {
        out_ += "{";
        for (size_t i = 0; i < std::size(kFields); ++i) {
            out_ += keys_[i];
            kFields[i].write(row, *this);
        }
        out_ += "\n    }";
    }
    void Count(uint64_t count) override { AppendDigits(out_, count); }
    void Text(std::string_view text) override { AppendJsonString(text, out_); }
    void UserName(uint32_t user) override {
        // An unknown number still needs a value after its key, so an empty JSON string is written
        // rather than nothing.
        out_ += user < userNames_.size() ? userNames_[user] : std::string("\"\"");
    }
    void Money(double amount) override { AppendJsonNumber(RoundMoney(amount), out_); }
    void Flag(bool flag) override { out_ += flag ? "true" : "false"; }

private:
    std::string& out_;
    std::array<std::string, kUserSlotCount + 1> userNames_;
    std::array<std::string, std::size(kFields)> keys_;
};

// The hourly package wins when both flags are set. PackageFee tests them in the same order, and
// the two have to stay in step, or the name of one package would appear beside the fee of the
// other.
const char* PackageName(const SettingsBlock& settings) {
    if (settings.hourlyPackage == 1)
        return "godzinowy";
    if (settings.zonePackage == 1)
        return "strefowy";
    return "brak";
}

// The fee TotalCost adds once, before VAT.
double PackageFee(const SettingsBlock& settings) {
    if (settings.hourlyPackage == 1)
        return settings.hourlyPackagePrice;
    if (settings.zonePackage == 1)
        return settings.zonePackagePrice;
    return 0.0;
}

// One of the document's objects beside the rows, its members one level deeper than it, as
// the library indents them.
class JsonObject {
public:
    // The constructor opens the brace and only End closes it, so every chain of calls has to
    // finish with End. The callers build the object as a temporary, which lives until the whole
    // chain has run.
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    JsonObject& Count(std::string_view key, uint64_t count) {
        AppendDigits(Key(key), count);
        return *this;
    }
    JsonObject& Text(std::string_view key, std::string_view text) {
        AppendJsonString(text, Key(key));
        return *this;
    }
    JsonObject& Number(std::string_view key, double number) {
        AppendJsonNumber(number, Key(key));
        return *this;
    }
    void End() { out_ += empty_ ? "}" : "\n  }"; }

private:
    // Writes the separator, the key and the colon, then returns the output string so that the
    // value lands right behind them. The first member gets no comma, which is what empty_ keeps
    // track of.
    std::string& Key(std::string_view key) {
        out_ += empty_ ? "\n    " : ",\n    ";
        empty_ = false;
        AppendJsonString(key, out_);
        return out_ += ": ";
    }
    std::string& out_;
    bool empty_ = true;
};

// A filter number that names no user slot, 0 included, gets an empty name beside it.
void AppendPeriodJson(const Ledger& ledger, std::string& out) {
    const ListPeriod& period = ledger.period;
    JsonObject(out)
        .Text("od", IsoDate(period.periodFrom))
        .Text("do", IsoDate(period.periodTo))
        .Count("uzytkownik", period.listUserFilter)
        .Text("nazwa_uzytkownika", UserName(ledger.settings, period.listUserFilter))
        .End();
}

void AppendSettingsJson(const SettingsBlock& settings, std::string& out) {
    JsonObject(out)
        .Text("tryb", settings.gprs == 1 ? "gprs" : "czasowy")
        .Count("vat_procent", settings.vatPercent)
        .Text("pakiet", PackageName(settings))
        .Number("oplata_pakietu_zl", RoundMoney(PackageFee(settings)))
        .Count("vat_pakietu_procent", settings.packageVatPercent)
        .End();
}

// Reads the sums that ForEachExportRow leaves in the ledger, so it must come after the rows. The
// mean transfer is the sum divided by the number of rows, and with no rows the sum is written as
// it stands to avoid dividing by zero.
void AppendTotalsJson(const Ledger& ledger, std::string& out) {
    const ListSums& sums = ledger.sums;
    JsonObject(out)
        .Count("polaczenia", sums.rowCount)
        .Count("czas_s", sums.totalSeconds)
        .Count("wyslano_kB", sums.sentKB)
        .Count("odebrano_kB", sums.receivedKB)
        .Count("sredni_transfer_bps",
               sums.rowCount == 0 ? sums.transferSum : sums.transferSum / sums.rowCount)
        .Count("jednostki", sums.unitsSum)
        .Number("koszt_netto_zl", RoundMoney(sums.netSum))
        .Number("koszt_laczny_zl", TotalCost(ledger.settings, sums.netSum))
        .End();
}

// Every row of the ledger's period and user, priced in list order, handed to `visit` as it
// is priced; the ledger's sums are then those of these rows. Neither the list's texts nor
// the rows are kept.
template <class Visit> void ForEachExportRow(Ledger& ledger, Visit visit) {
    // Without this reset the rows would be added to whatever sums the ledger already held, and a
    // second export would count them twice.
    ledger.sums = {};
    ForEachSelectedRow(ledger.table, ledger.settings, ledger.tariff, ledger.period,
                       [&](size_t, const RowValues& values, uint32_t number) {
                           AddToSums(values, ledger.sums);
                           // The row is a temporary, so a visitor that wants to keep anything has
                           // to copy it.
                           visit(ListedRow{number, values});
                       });
}

} // namespace

// Takes its selection from the ledger's model rather than from the period, so the model has to be
// filled beforehand. The rows returned still point to their records.
std::vector<ListedRow> ListedRows(Ledger& ledger) {
    std::vector<ListedRow> rows;
    rows.reserve(ledger.model.rowCount());
    ForEachListedRow(ledger.table, ledger.settings, ledger.tariff, ledger.model.selection(),
                     [&](size_t, const RowValues& values, uint32_t number) {
                         rows.push_back({number, values});
                     });
    return rows;
}

void WriteCsv(Ledger& ledger, Output& output) {
    constexpr const char* kLineEnd = "\r\n";
    // The reference is taken once and used for every row, so it relies on text() standing for the
    // same string after each Pass.
    std::string& out = output.text();
    for (size_t i = 0; i < std::size(kFields); ++i)
        (out += i == 0 ? "" : ",") += kFields[i].name;
    out += kLineEnd;
    CsvWriter writer(ledger.settings, out);
    ForEachExportRow(ledger, [&](const ListedRow& row) {
        for (size_t i = 0; i < std::size(kFields); ++i) {
            if (i > 0)
                out += ',';
            kFields[i].write(row, writer);
        }
        out += kLineEnd;
        // Called only once the row is complete, line end included, so no row is split between two
        // passes.
        output.Pass();
    });
}

// The document is put together by hand in its final order instead of as a library tree, which is
// why the rows need not be held in memory. The punctuation and indents here have to fit those that
// JsonObject and JsonWriter write.
void WriteJson(Ledger& ledger, Output& output) {
    std::string& out = output.text();
    out += "{\n  \"okres\": ";
    AppendPeriodJson(ledger, out);
    out += ",\n  \"ustawienia\": ";
    AppendSettingsJson(ledger.settings, out);
    out += ",\n  \"wiersze\": [";
    JsonWriter writer(ledger.settings, out);
    bool first = true;
    ForEachExportRow(ledger, [&](const ListedRow& row) {
        // The number of rows is not known ahead, so the comma goes before each row except the
        // first.
        out += first ? "\n    " : ",\n    ";
        first = false;
        writer.Row(row);
        output.Pass();
    });
    // With no rows the bracket closes at once and gives []; otherwise it stands on its own line.
    out += first ? "]" : "\n  ]";
    out += ",\n  \"razem\": ";
    // All rows have been priced by now, so the sums are complete.
    AppendTotalsJson(ledger, out);
    out += "\n}\n";
    output.Pass();
}

std::string IsoDate(PackedDate date) {
    std::string text;
    AppendIsoDate(text, date);
    return text;
}

// Uses a decimal point in place of the comma, so 12,50 becomes 12.50 and the amount fits in one
// CSV field without quotes.
std::string MoneyDecimal(double amount) {
    std::string text = RoundedMoneyText(amount);
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

} // namespace taryfon
