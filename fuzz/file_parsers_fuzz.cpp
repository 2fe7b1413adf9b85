// Arbitrary bytes as an RpModem log, as a data file and as a settings file: none of them
// may read outside the bytes, crash or leave the table without its end.

#include "core/connection_table.h"
#include "core/settings.h"
#include "reports/rpmodem_import.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    FuzzImport(bytes);
    FuzzDataFile(bytes);
    FuzzSettings(bytes);
    return 0;
}
