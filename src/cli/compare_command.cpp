#include "cli/compare_command.h"

#include "cli/export.h"
#include "core/cp1250.h"
#include "core/format.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace taryfon {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// As the list writes money, in UTF-8.
std::string Money(int64_t grosze) {
    return Cp1250ToUtf8(FormatMoney(Zloty(grosze)));
}

std::string SignedMoney(int64_t grosze) {
    if (grosze == 0)
        return Money(0);
    return (grosze > 0 ? "+" : "-") + Money(std::llabs(grosze));
}

std::string PercentText(const ComparisonRow& row) {
    if (!row.hasPercent)
        return "----";
    if (row.difference == 0)
        return "0,00 %";
    const std::string magnitude = RoundedMoneyText(std::fabs(row.percent));
    return (row.difference > 0 ? "+" : "-") + magnitude + " %";
}

double Hundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

std::optional<std::vector<ComparedTariff>>
ReadComparedTariffs(const std::vector<std::string>& files, std::string& error) {
    std::vector<ComparedTariff> tariffs;
    for (const std::string& file : files) {
        const std::optional<TariffFile> tariff = ReadTariffFile(PathOf(file), error);
        if (!tariff)
            return std::nullopt;
        tariffs.push_back({tariff->name, file, tariff->fields});
    }
    return tariffs;
}

std::string ComparisonText(const SettingsBlock& settings, const ListPeriod& period,
                           const std::vector<ComparisonRow>& rows) {
    std::string text =
        "Okres: " + FormatDate(period.periodFrom) + " - " + FormatDate(period.periodTo) + "\n";
    text += "Użytkownik: " + Cp1250ToUtf8(UserFilterText(settings, period.listUserFilter)) + "\n";
    text += "Nazwa\tPlik\tPołączenia\tJednostki\tKoszt netto\tKoszt brutto\tOpłata pakietu\t"
            "GPRS\tRazem\tRóżnica\tRóżnica %\tNajtańsza\n";
    for (const ComparisonRow& row : rows) {
        const std::string fields[] = {
            row.name,
            row.file,
            std::to_string(row.connections),
            std::to_string(row.units),
            Money(row.unitsNet),
            Money(row.unitsGross),
            Money(row.packageFees),
            Money(row.gprs),
            Money(row.total),
            SignedMoney(row.difference),
            PercentText(row),
            row.cheapest ? "*" : "",
        };
        for (size_t i = 0; i < std::size(fields); ++i)
            (text += i == 0 ? "" : "\t") += fields[i];
        text += '\n';
    }
    return text;
}

std::string ComparisonJson(const ListPeriod& period, const std::vector<ComparisonRow>& rows) {
    Json json;
    json["okres"]["od"] = IsoDate(period.periodFrom);
    json["okres"]["do"] = IsoDate(period.periodTo);
    json["okres"]["uzytkownik"] = period.listUserFilter;
    json["wiersze"] = Json::array();
    for (const ComparisonRow& row : rows) {
        Json line;
        line["nazwa"] = row.name;
        line["plik"] = row.file;
        line["polaczenia"] = row.connections;
        line["jednostki"] = row.units;
        line["koszt_netto_zl"] = Zloty(row.unitsNet);
        line["koszt_brutto_zl"] = Zloty(row.unitsGross);
        line["oplata_pakietu_zl"] = Zloty(row.packageFees);
        line["gprs_zl"] = Zloty(row.gprs);
        line["razem_zl"] = Zloty(row.total);
        line["roznica_zl"] = Zloty(row.difference);
        line["roznica_procent"] = row.hasPercent ? Json(Hundredths(row.percent)) : Json(nullptr);
        line["najtanszy"] = row.cheapest;
        json["wiersze"].push_back(std::move(line));
    }
    return json.dump(2) + "\n";
}

bool IsTariffFileName(const std::string& utf8Path) {
    const std::u8string extension = PathOf(utf8Path).extension().u8string();
    std::string lower(extension.begin(), extension.end());
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower == kTariffFileExtension && PathOf(utf8Path).stem() != "";
}

} // namespace taryfon
