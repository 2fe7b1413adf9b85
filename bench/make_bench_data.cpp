// Writes the data file of the command-line and start-up figures of scripts/bench.sh:
//   make_bench_data DIR ROWS
// DIR/taryfon.dat gets ROWS of the sample connections (none for 0: an empty data file).

#include "bench/sample_connections.h"
#include "core/connection_table.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_bench_data DIR ROWS\n");
        return 2;
    }
    const size_t rows = std::strtoul(argv[2], nullptr, 10);
    const taryfon::ConnectionTable table = taryfon::bench::SampleTable(rows);
    if (table.size() != rows ||
        taryfon::WriteDataFile(taryfon::DataFilePaths{argv[1], {}}, table) != 0) {
        std::fprintf(stderr, "make_bench_data: cannot write %s/taryfon.dat\n", argv[1]);
        return 1;
    }
    return 0;
}
