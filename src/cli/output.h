#pragma once
// Where a command's text goes: the standard output, or the file named by --output. Text is
// handed on in pieces as it is made, so however long an export is, only a piece of it is
// held at a time. Every failure to write is reported when the output is finished: a stream
// that refused a byte, a full disk, a file that could not be renamed into place.

#include "core/connection_table.h"
#include "core/current_connection.h"
#include "core/settings.h"
#include "reports/report.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

class Output {
public:
    virtual ~Output() = default;

    // The text not yet handed on: a writer appends to it and calls Pass() after each piece.
    std::string& text() { return text_; }
    // Hands the text on once a piece is big enough to be worth a write.
    void Pass() {
        if (text_.size() >= kPieceBytes)
            Drain();
    }
    void Write(std::string_view text) {
        text_ += text;
        Pass();
    }
    // Hands on the rest and makes sure every byte arrived; false when any did not.
    virtual bool Finish() = 0;

protected:
    static constexpr size_t kPieceBytes = 64 * 1024;
    // Hands on the whole text; false, and every later write refused, once one fails.
    bool Drain();
    virtual bool Put(std::string_view bytes) = 0;

private:
    std::string text_;
    bool failed_ = false;
};

// The program's own files of a data folder, as their names are written ("taryfon.ini" and
// the folder's lock "taryfon.lock" have no constant of their own here).
constexpr const char* kProgramFileNames[] = {kDataFileName,  kDataBackupName,   kSettingsFileName,
                                             "taryfon.ini",  kSnapshotFileName, kSnapshotBackupName,
                                             "taryfon.lock", kReportFileName};

// The program's file that an output at `path` would overwrite: one of the folder's (or the
// Windows directory's backup) under any other name that leads to it (a link, another case,
// another spelling of the folder), or any file whose name is one of theirs in any case.
// Nothing when `path` may be written.
std::optional<std::string> ProgramFileAt(const std::filesystem::path& path,
                                         const DataFilePaths& paths);

// Why a command must not write to the --output given (UTF-8): it is one of the program's
// files. Every command that takes --output asks this before it does anything else.
std::optional<std::string> RefusedOutput(const std::string& outputOption,
                                         const DataFilePaths& paths);

// The output of a command: the stream without --output; with it the file, once it is known
// to be no folder and no read-only file, written beside its name and renamed into place
// when finished. On a refusal nothing, and the reason in `failure`.
std::unique_ptr<Output> OpenOutput(const std::optional<std::string>& outputOption,
                                   std::ostream& stream, std::string& failure);

} // namespace taryfon
