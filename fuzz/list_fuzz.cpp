// Arbitrary bytes as damaged records (the first 160 bytes) priced under damaged settings
// (the rest): the list must still be built, a row for every record.

#include "core/connection_table.h"
#include "core/settings.h"
#include "reports/list_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using namespace taryfon;

// A few records: a damaged one may span thousands of days, each priced on its own.
constexpr size_t kListRecordBytes = kRecordBytes * 4;

void FuzzList(std::span<const uint8_t> bytes) {
    ConnectionTable table;
    table.SetFromFileBytes(bytes.first(std::min(bytes.size(), kListRecordBytes)));
    SettingsBlock settings;
    if (bytes.size() > kListRecordBytes)
        ApplySettingsBytes(settings, bytes.data() + kListRecordBytes,
                           bytes.size() - kListRecordBytes);
    const ListPeriod everything{0, 0xFFFFFFFFu, 0};
    TariffState state;
    ListModel model;
    ListSums sums;
    BuildList(table, settings, everything, state, model, sums);
    if (model.rowCount() != table.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzList({data, size});
    return 0;
}
