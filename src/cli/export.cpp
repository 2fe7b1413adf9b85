#include "cli/export.h"

#include "core/cp1250.h"
#include "core/format.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <variant>

namespace taryfon {
namespace {

using Json = nlohmann::ordered_json;

// An amount in złoty, written rounded to grosze.
struct Money {
    double amount = 0.0;
};

using FieldValue = std::variant<uint64_t, std::string, Money, bool>;

struct ExportField {
    const char* name;
    FieldValue (*value)(const SettingsBlock& settings, const ListedRow& row);
};

const ConnectionRecord& RecordOf(const ListedRow& row) {
    return *row.values.record;
}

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
    return "";
}

// The columns of the CSV and the keys of each JSON row, in this order.
const std::vector<ExportField>& ExportFields() {
    using S = const SettingsBlock&;
    using R = const ListedRow&;
    static const std::vector<ExportField> kFields = {
        {"lp", [](S, R row) -> FieldValue { return uint64_t{row.number}; }},
        {"data", [](S, R row) -> FieldValue { return IsoDate(RecordOf(row).date); }},
        {"godzina",
         [](S, R row) -> FieldValue {
             return FormatDuration(static_cast<uint32_t>(RecordOf(row).startTime));
         }},
        {"czas_s", [](S, R row) -> FieldValue { return uint64_t{row.values.displayedSeconds}; }},
        {"uzytkownik", [](S, R row) -> FieldValue { return uint64_t{RecordOf(row).userNumber()}; }},
        {"nazwa_uzytkownika",
         [](S s, R row) -> FieldValue { return UserName(s, RecordOf(row).userNumber()); }},
        {"wyslano_bajtow",
         [](S, R row) -> FieldValue { return uint64_t{RecordOf(row).bytesSent}; }},
        {"odebrano_bajtow",
         [](S, R row) -> FieldValue { return uint64_t{RecordOf(row).bytesReceived}; }},
        {"predkosc_bps", [](S, R row) -> FieldValue { return uint64_t{RecordOf(row).speedBps}; }},
        {"transfer_bps", [](S, R row) -> FieldValue { return uint64_t{row.values.transferBps}; }},
        {"jednostki", [](S, R row) -> FieldValue { return uint64_t{row.values.units}; }},
        {"rozliczenie",
         [](S, R row) -> FieldValue { return std::string(ChargeName(row.values.charge)); }},
        {"koszt_netto_zl", [](S, R row) -> FieldValue { return Money{row.values.netCost}; }},
        {"koszt_brutto_zl", [](S, R row) -> FieldValue { return Money{row.values.grossCost}; }},
        {"proba_nieudana",
         [](S, R row) -> FieldValue { return RecordOf(row).hasMark(kFailedAttemptMark); }},
        {"weryfikacja",
         [](S, R row) -> FieldValue { return RecordOf(row).hasMark(kAuthTimeMark); }},
        {"czas_weryfikacji_s",
         [](S, R row) -> FieldValue { return uint64_t{RecordOf(row).authSeconds}; }},
        {"poza_pakietem", [](S, R row) -> FieldValue { return row.values.chargedBeyondPackage; }},
        {"wpis_reczny", [](S, R row) -> FieldValue { return RecordOf(row).hasMark(kManualMark); }},
    };
    return kFields;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
void AppendCsvField(const std::string& text, std::string& out) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A spreadsheet takes a cell that begins with one of these as a formula; a text that
// begins so gets a leading apostrophe, which the spreadsheet shows as text and hides.
std::string NeutralisedText(const std::string& text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + text;
    return text;
}

std::string CsvText(const FieldValue& value) {
    struct Visitor {
        std::string operator()(uint64_t count) const { return std::to_string(count); }
        std::string operator()(const std::string& text) const { return NeutralisedText(text); }
        std::string operator()(Money money) const { return MoneyDecimal(money.amount); }
        std::string operator()(bool flag) const { return flag ? "1" : "0"; }
    };
    return std::visit(Visitor{}, value);
}

Json JsonValue(const FieldValue& value) {
    struct Visitor {
        Json operator()(uint64_t count) const { return count; }
        Json operator()(const std::string& text) const { return text; }
        Json operator()(Money money) const { return RoundMoney(money.amount); }
        Json operator()(bool flag) const { return flag; }
    };
    return std::visit(Visitor{}, value);
}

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

Json PeriodJson(const Ledger& ledger) {
    const ListPeriod& period = ledger.period;
    Json json;
    json["od"] = IsoDate(period.periodFrom);
    json["do"] = IsoDate(period.periodTo);
    json["uzytkownik"] = period.listUserFilter;
    json["nazwa_uzytkownika"] = UserName(ledger.settings, period.listUserFilter);
    return json;
}

Json SettingsJson(const SettingsBlock& settings) {
    Json json;
    json["tryb"] = settings.gprs == 1 ? "gprs" : "czasowy";
    json["vat_procent"] = settings.vatPercent;
    json["pakiet"] = PackageName(settings);
    json["oplata_pakietu_zl"] = RoundMoney(PackageFee(settings));
    json["vat_pakietu_procent"] = settings.packageVatPercent;
    return json;
}

Json RowJson(const SettingsBlock& settings, const ListedRow& row) {
    Json json;
    for (const ExportField& field : ExportFields())
        json[field.name] = JsonValue(field.value(settings, row));
    return json;
}

Json TotalsJson(const Ledger& ledger) {
    const ListSums& sums = ledger.sums;
    Json json;
    json["polaczenia"] = sums.rowCount;
    json["czas_s"] = sums.totalSeconds;
    json["wyslano_kB"] = sums.sentKB;
    json["odebrano_kB"] = sums.receivedKB;
    json["sredni_transfer_bps"] =
        sums.rowCount == 0 ? sums.transferSum : sums.transferSum / sums.rowCount;
    json["jednostki"] = sums.unitsSum;
    json["koszt_netto_zl"] = RoundMoney(sums.netSum);
    json["koszt_laczny_zl"] = TotalCost(ledger.settings, sums.netSum);
    return json;
}

} // namespace

std::vector<ListedRow> ListedRows(Ledger& ledger) {
    std::vector<ListedRow> rows;
    rows.reserve(ledger.model.rowCount());
    ForEachListedRow(ledger.table, ledger.settings, ledger.tariff, ledger.model.selection(),
                     [&](size_t, const RowValues& values, uint32_t number) {
                         rows.push_back({number, values});
                     });
    return rows;
}

std::string ExportCsv(const SettingsBlock& settings, const std::vector<ListedRow>& rows) {
    constexpr const char* kLineEnd = "\r\n";
    std::string out;
    const std::vector<ExportField>& fields = ExportFields();
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i == 0 ? "" : ",") + std::string(fields[i].name);
    out += kLineEnd;
    for (const ListedRow& row : rows) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendCsvField(CsvText(fields[i].value(settings, row)), out);
        }
        out += kLineEnd;
    }
    return out;
}

std::string ExportJson(const Ledger& ledger, const std::vector<ListedRow>& rows) {
    Json json;
    json["okres"] = PeriodJson(ledger);
    json["ustawienia"] = SettingsJson(ledger.settings);
    json["wiersze"] = Json::array();
    for (const ListedRow& row : rows)
        json["wiersze"].push_back(RowJson(ledger.settings, row));
    json["razem"] = TotalsJson(ledger);
    // Every text is UTF-8 already; should one not be, the dump marks the byte, never throws.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string IsoDate(PackedDate date) {
    const auto digits = [](int value, size_t width) {
        std::string text = std::to_string(value);
        return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
    };
    return digits(PackedYear(date), 4) + "-" + digits(PackedMonth(date), 2) + "-" +
           digits(PackedDay(date), 2);
}

std::string MoneyDecimal(double amount) {
    std::string text = RoundedMoneyText(amount);
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

} // namespace taryfon
