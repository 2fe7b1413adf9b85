/*
 * Reads the tariff files to be compared and lays out a finished comparison as text or as JSON. The
 * rows arrive already priced, so nothing here works out a cost beyond rounding it for output.
 * ReadComparedTariffs supplies the tariffs a comparison needs, and the two writers take the rows
 * that come out of one. Both build their whole document in a string and leave writing it to the
 * caller.
 */
#include "cli/compare_command.h"

#include "cli/export.h"
#include "cli/texts.h"
#include "core/cp1250.h"
#include "core/format.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace taryfon {
namespace {

using Json = nlohmann::ordered_json;

// Going through u8string states the encoding; a plain std::string would be taken in the system's
// narrow encoding on Windows, and a name with Polish letters could miss its file.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

double Hundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

std::optional<std::vector<ComparedTariff>>
ReadComparedTariffs(const std::vector<std::string>& files, std::string& error, Files& disk) {
    std::vector<ComparedTariff> tariffs;
    for (const std::string& file : files) {
        const std::optional<TariffFile> tariff = ReadTariffFile(PathOf(file), error, disk);
        // The tariffs read so far are dropped here, so the caller gets all of them or none.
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
    // The filter text comes in CP1250 and is converted before it joins the UTF-8 document.
    text += UserLabel() + Cp1250ToUtf8(UserFilterText(settings, period.listUserFilter)) + "\n";
    for (size_t c = 0; c < kComparisonColumnCount; ++c)
        (text += c == 0 ? "" : "\t") += ComparisonHeader(static_cast<ComparisonColumn>(c));
    text += '\n';
    for (const ComparisonRow& row : rows) {
        for (size_t c = 0; c < kComparisonColumnCount; ++c)
            (text += c == 0 ? "" : "\t") +=
                ComparisonCellText(row, static_cast<ComparisonColumn>(c));
        text += '\n';
    }
    return text;
}

std::string ComparisonJson(const ListPeriod& period, const std::vector<ComparisonRow>& rows) {
    // The ordered JSON type keeps keys as they are inserted, so the order of these assignments is
    // the order in the document.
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
        // The key stays in the row even without a percentage, with null as its value.
        line["roznica_procent"] = row.hasPercent ? Json(Hundredths(row.percent)) : Json(nullptr);
        line["najtanszy"] = row.cheapest;
        json["wiersze"].push_back(std::move(line));
    }
    return json.dump(2) + "\n";
}

} // namespace taryfon
