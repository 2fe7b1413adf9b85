// Arbitrary bytes as damaged records (the first 160 bytes) priced under damaged settings
// (the rest): the list must still be built, a row for every record.

#include "core/connection_table.h"
#include "core/settings.h"
#include "reports/ledger.h"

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
    Ledger ledger;
    ledger.table.SetFromFileBytes(bytes.first(std::min(bytes.size(), kListRecordBytes)));
    if (bytes.size() > kListRecordBytes)
        ApplySettingsBytes(ledger.settings, bytes.data() + kListRecordBytes,
                           bytes.size() - kListRecordBytes);
    ledger.period = {0, 0xFFFFFFFFu, 0};
    ledger.Rebuild();
    if (ledger.model.rowCount() != ledger.table.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzList({data, size});
    return 0;
}
