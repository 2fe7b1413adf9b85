#pragma once
// A file layer over the real disk that counts the operations a save makes (a write and its
// flush count as two) and breaks one of them: it fails that operation, or stops dead at it,
// as a power cut would, so that nothing from then on reaches the disk.

#include "core/file_io.h"
#include "core/files.h"

#include <cstddef>
#include <filesystem>

namespace taryfon::testing {

class FaultyFiles : public Files {
public:
    enum class Fault { None, Fail, StopDead };

    FaultyFiles() = default;
    FaultyFiles(Fault fault, size_t faultyOperation)
        : fault_(fault), faultyOperation_(faultyOperation) {}

    // Operations seen so far (with Fault::None: all that a save makes).
    size_t operations() const { return operations_; }

    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path) override {
        return DiskFiles().Read(path);
    }

    // A broken write leaves a torn file of half the bytes; a broken flush leaves them all
    // (a failed flush) or again half (a power cut before they reached the disk).
    int WriteFlushed(const std::filesystem::path& path, std::span<const uint8_t> bytes) override {
        const std::span<const uint8_t> torn = bytes.first(bytes.size() / 2);
        switch (Next()) {
        case Outcome::Dead:
            return 0;
        case Outcome::Broken:
            WriteFileDirect(path, torn);
            return fault_ == Fault::StopDead ? 0 : -1;
        case Outcome::Done:
            break;
        }
        switch (Next()) {
        case Outcome::Dead:
            return 0;
        case Outcome::Broken:
            WriteFileDirect(path, fault_ == Fault::StopDead ? torn : bytes);
            return fault_ == Fault::StopDead ? 0 : -1;
        case Outcome::Done:
            break;
        }
        return DiskFiles().WriteFlushed(path, bytes);
    }

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        switch (Next()) {
        case Outcome::Dead:
            return true;
        case Outcome::Broken:
            return fault_ == Fault::StopDead;
        case Outcome::Done:
            break;
        }
        return DiskFiles().Rename(from, to);
    }

    void Remove(const std::filesystem::path& path) override {
        if (Next() == Outcome::Done)
            DiskFiles().Remove(path);
    }

private:
    enum class Outcome { Done, Broken, Dead };

    // After a stop the program runs on in memory, and believes every step succeeded.
    Outcome Next() {
        const size_t index = operations_++;
        if (fault_ == Fault::None || index < faultyOperation_)
            return Outcome::Done;
        if (index == faultyOperation_)
            return Outcome::Broken;
        return fault_ == Fault::StopDead ? Outcome::Dead : Outcome::Done;
    }

    Fault fault_ = Fault::None;
    size_t faultyOperation_ = 0;
    size_t operations_ = 0;
};

} // namespace taryfon::testing
