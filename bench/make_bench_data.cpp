// Writes the data file of the command-line and start-up figures of scripts/bench.sh:
//   make_bench_data DIR ROWS [YYYY MM]
// DIR/taryfon.dat gets ROWS of the sample connections (none for 0: an empty data file); with
// a month, they all fall on its first 28 days and belong to user 1, the user a first start
// sets up, so the program's list of that month at start holds every one of them.

#include "bench/sample_connections.h"
#include "core/connection_table.h"
#include "core/dates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void MoveIntoMonth(taryfon::ConnectionTable& table, int year, int month) {
    for (size_t i = 0; i < table.size(); ++i) {
        taryfon::ConnectionRecord& record = table[i];
        record.date = taryfon::MakePackedDate(year, month, 1 + static_cast<int>(i % 28));
        record.weekday = static_cast<uint16_t>(taryfon::DayOfWeek(record.date));
        record.flags = (record.flags & ~taryfon::kUserNumberMask) | 1;
    }
    table.Sort();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: make_bench_data DIR ROWS [YYYY MM]\n");
        return 2;
    }
    const size_t rows = std::strtoul(argv[2], nullptr, 10);
    taryfon::ConnectionTable table = taryfon::bench::SampleTable(rows);
    if (argc == 5)
        MoveIntoMonth(table, std::atoi(argv[3]), std::atoi(argv[4]));
    if (table.size() != rows || taryfon::WriteDataFile(taryfon::DataFilePaths{argv[1], {}}, table,
                                                       taryfon::DiskFiles()) != 0) {
        std::fprintf(stderr, "make_bench_data: cannot write %s/taryfon.dat\n", argv[1]);
        return 1;
    }
    return 0;
}
