// Arbitrary bytes as an RpModem log, as a data file, as a settings file and as a tariff
// file: none of them may read outside the bytes, crash or leave the table without its end,
// and a tariff file that reads saves again to the same fields.

#include "core/connection_table.h"
#include "core/settings.h"
#include "reports/rpmodem_import.h"
#include "reports/tariff_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using namespace taryfon;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void FuzzImport(std::span<const uint8_t> bytes) {
    ConnectionTable table(kRecordBytes * 64);
    const ImportResult result = ImportRpModemBytes(bytes, table);
    Check(result.added == table.size());
    for (const ConnectionRecord& record : table.records())
        Check(record.date != 0);
}

void FuzzDataFile(std::span<const uint8_t> bytes) {
    ConnectionTable table;
    table.SetFromFileBytes(bytes);
    Check(kRecordBytes * (table.size() + 1) <= table.capacityBytes());
    Check(table.TableBytes().size() == table.TableByteCount());
}

void FuzzSettings(std::span<const uint8_t> bytes) {
    SettingsBlock settings;
    ApplySettingsBytes(settings, bytes.data(), bytes.size());
    const SettingsImage image = SerializeSettings(settings);
    Check(SerializeSettings(ParseSettings(image)) == image);
}

void FuzzTariffFile(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    const std::optional<TariffFile> tariff = ParseTariffText(text, "f.taryfa", error);
    if (!tariff) {
        Check(error.starts_with("f.taryfa, wiersz "));
        return;
    }
    const std::optional<std::string> saved = TariffText(tariff->name, tariff->fields, error);
    Check(saved.has_value());
    const std::optional<TariffFile> again = ParseTariffText(*saved, "f.taryfa", error);
    Check(again && again->name == tariff->name && again->fields == tariff->fields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    FuzzImport(bytes);
    FuzzDataFile(bytes);
    FuzzSettings(bytes);
    FuzzTariffFile(bytes);
    return 0;
}
