/*
 * Carries a command's text to a stream or a file, and decides which file targets are refused.
 * Output::Drain hands the buffered text to the subclass's Put and remembers the first failure, so
 * the caller learns the outcome from Finish. OpenOutput does not ask RefusedOutput itself, so a
 * caller has to ask it first. A file output goes through Open, Put and Finish in that order, and
 * its destructor clears up whatever was not finished.
 */
#include "cli/output.h"

#include "cli/texts.h"
#include "core/file_io.h"
#include "reports/texts.h"

#include <cstdio>
#include <ostream>
#include <system_error>

namespace taryfon {
namespace fs = std::filesystem;
namespace {

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A name as Windows resolves it: letters in any case, trailing dots and spaces dropped, and
// nothing from a colon on (a stream of the file it names).
std::string FoldedName(std::string name) {
    // The colon is cut before the trimming, so dots and spaces ahead of it go too: "TARYFON.INI.
    // :x" becomes "TARYFON.INI. ", then "TARYFON.INI", then "taryfon.ini".
    if (const size_t colon = name.find(':'); colon != std::string::npos)
        name.resize(colon);
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    // Only A to Z are changed, so the bytes of Polish letters in UTF-8 stay whole and no locale is
    // involved.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

class StreamOutput : public Output {
public:
    explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
    bool Finish() override {
        const bool drained = Drain();
        // The state is read after the flush, because bytes held in the stream's buffer may fail
        // only then.
        stream_.flush();
        return drained && stream_.good();
    }

private:
    bool Put(std::string_view bytes) override {
        stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return stream_.good();
    }
    // Borrowed, not owned: the stream has to outlive this object.
    std::ostream& stream_;
};

// The file is made under a name of its own beside the output (never one that exists, nor
// through a link of that name), flushed to the disk and only then renamed over the output.
// Whatever stops it before that removes it again.
class FileOutput : public Output {
public:
    explicit FileOutput(fs::path path) : path_(std::move(path)) {}
    // A copy would close the same FILE and remove the same temporary file a second time.
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;
    ~FileOutput() override { Abandon(); }

    bool Open() {
        for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
            fs::path temporary = TemporaryName(path_);
            bool taken = false;
            file_ = CreateNewFile(temporary, taken);
            // Only a name already taken is worth another try; any other failure would repeat, so
            // it ends the loop at once.
            if (file_ == nullptr && !taken)
                return false;
            // From here on the file is this object's to remove, whatever happens.
            if (file_ != nullptr)
                temporary_ = std::move(temporary);
        }
        return file_ != nullptr;
    }

    bool Finish() override {
        bool ok = Drain() && file_ != nullptr && FlushToDisk(file_);
        // fclose stands first so that the file is closed even when an earlier step failed; its own
        // failure counts as well.
        if (file_ != nullptr)
            ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        ok = ok && RenameFile(temporary_, path_);
        // With the name cleared, the Abandon below has nothing to remove after a successful
        // rename.
        if (ok)
            temporary_.clear();
        Abandon();
        return ok;
    }

private:
    bool Put(std::string_view bytes) override {
        return file_ != nullptr &&
               std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    }

    // May run twice, from Finish and again from the destructor: it resets both fields, so the
    // second run does nothing.
    void Abandon() {
        if (file_ != nullptr)
            std::fclose(file_);
        file_ = nullptr;
        if (!temporary_.empty())
            RemoveFileForced(temporary_);
        temporary_.clear();
    }

    fs::path path_;
    fs::path temporary_;
    FILE* file_ = nullptr;
};

} // namespace

bool Output::Drain() {
    if (!failed_ && !text_.empty())
        failed_ = !Put(text_);
    // The text is dropped even after a failure, so a long export does not pile up in memory once
    // its output is lost.
    text_.clear();
    return !failed_;
}

std::optional<std::string> RefusedOutput(const std::string& outputOption,
                                         const DataFilePaths& paths) {
    // Building the path from char8_t makes it read the bytes as UTF-8 rather than in the Windows
    // code page.
    const fs::path path(std::u8string(outputOption.begin(), outputOption.end()));
    if (const std::optional<std::string> programFile = ProgramFileAt(path, paths))
        return ProgramFileOutputMessage(*programFile, outputOption);
    return std::nullopt;
}

std::optional<std::string> ProgramFileAt(const fs::path& path, const DataFilePaths& paths) {
    const std::string name = FoldedName(Utf8Of(path.filename()));
    for (const char* programFile : kProgramFileNames)
        if (name == FoldedName(programFile))
            return programFile;
    // With an error code, equivalent gives false instead of throwing, so a pair that cannot be
    // compared, such as two missing files, counts as different.
    std::error_code error;
    for (const char* programFile : kProgramFileNames)
        if (fs::equivalent(path, paths.programDirectory / programFile, error))
            return programFile;
    if (!paths.windowsDirectory.empty() && fs::equivalent(path, paths.windowsBackupFile(), error))
        return kDataBackupName;
    return std::nullopt;
}

std::unique_ptr<Output> OpenOutput(const std::optional<std::string>& outputOption,
                                   std::ostream& stream, std::string& failure) {
    if (!outputOption)
        return std::make_unique<StreamOutput>(stream);
    const std::string& name = *outputOption;
    const fs::path path(std::u8string(name.begin(), name.end()));
    std::error_code error;
    // status follows links, so a link to a folder is judged as a folder. A missing file passes
    // both checks below.
    const fs::file_status existing = fs::status(path, error);
    if (fs::exists(existing) && !fs::is_regular_file(existing)) {
        failure = "to nie jest plik: " + name;
        return nullptr;
    }
    // Put writes only to the temporary file, so the write permission of the existing file has to
    // be looked at here.
    if (fs::exists(existing) &&
        (existing.permissions() & fs::perms::owner_write) == fs::perms::none) {
        failure = "plik jest tylko do odczytu: " + name;
        return nullptr;
    }
    auto file = std::make_unique<FileOutput>(path);
    if (!file->Open()) {
        failure = CannotSaveError(name);
        return nullptr;
    }
    return file;
}

} // namespace taryfon
