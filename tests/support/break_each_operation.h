#pragma once
// Runs a save once to count its file operations, then breaks each of them in turn, by a
// failure and by a stop (a power cut), every time from the same files on disk, and lets the
// test judge what is left.

#include "core/file_io.h"
#include "support/fakes.h"
#include "support/faulty_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace taryfon::testing {

using Bytes = std::vector<uint8_t>;

// The whole content, or one byte 0xEE that no file of these tests holds when it is missing.
inline Bytes ReadOrMarker(const std::filesystem::path& path) {
    return ReadFileBytes(path).value_or(Bytes{0xEE});
}

// Empties the folders (temporaries a broken save left included) and writes `files`.
inline void Lay(std::initializer_list<const TempDir*> folders,
                const std::map<std::filesystem::path, Bytes>& files) {
    for (const TempDir* folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder->path()))
            std::filesystem::remove_all(entry.path());
    for (const auto& [path, bytes] : files)
        ASSERT_EQ(WriteFileDirect(path, bytes), 0);
}

using Save = std::function<int(Files&)>;
using Check = std::function<void(int result, FaultyFiles::Fault fault)>;

inline void BreakEachOperation(const std::function<void()>& layOut, const Save& save,
                               const Check& check) {
    using Fault = FaultyFiles::Fault;
    layOut();
    FaultyFiles counting;
    ASSERT_EQ(save(counting), 0);
    ASSERT_GT(counting.operations(), 0u);
    for (size_t n = 0; n < counting.operations(); ++n) {
        for (Fault fault : {Fault::Fail, Fault::StopDead}) {
            SCOPED_TRACE((fault == Fault::Fail ? "failed operation " : "stopped at operation ") +
                         std::to_string(n));
            layOut();
            FaultyFiles faulty(fault, n);
            check(save(faulty), fault);
        }
    }
}

} // namespace taryfon::testing
