#pragma once
// Tariff files (".taryfa"): one tariff's settings as UTF-8 text, one name=value a line, with
// "#" comments and the name shown in "nazwa". Reading is strict: a comparison must never
// price with a value it guessed, so an unknown name, a value that does not read or fit its
// field, a missing field or a repeated one refuses the whole file with its line and reason.

#include "core/file_io.h"
#include "core/settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace taryfon {

constexpr const char* kTariffFileExtension = ".taryfa";

struct TariffFile {
    std::string name; // UTF-8
    // The tariff's fields; the other fields are the defaults and are never used.
    SettingsBlock fields;
};

// Puts the tariff's fields of `tariff` into `settings` and leaves every other field.
void ApplyTariff(const SettingsBlock& tariff, SettingsBlock& settings);

// The file's text: every tariff field of `settings`, flags as 0 or 1 as they price.
// Nothing, with the reason in `error`, when a value has no form that reads back (a time
// that is not whole minutes of one day, a price that is not a finite amount of 0 or more)
// or the name is not one line of text.
std::optional<std::string> TariffText(std::string_view name, const SettingsBlock& settings,
                                      std::string& error);

// Reads the text of a file called `fileName` (as the messages name it). On a refusal nothing,
// and `error` holds "<fileName>, wiersz <n>: <reason>".
std::optional<TariffFile> ParseTariffText(std::string_view text, const std::string& fileName,
                                          std::string& error);

// The same from the disk; a file that cannot be read is refused too.
std::optional<TariffFile> ReadTariffFile(const std::filesystem::path& path, std::string& error,
                                         Files& files);

// Writes the tariff of `settings` through a temporary file renamed into place, so the file
// holds its old or its whole new text. Returns -1 with the reason in `error` on failure.
int SaveTariffFile(const std::filesystem::path& path, std::string_view name,
                   const SettingsBlock& settings, std::string& error, Files& files);

// A file a tariff may be saved to: only a ".taryfa" file (with a name before it), so that
// the program's own files (taryfon.cfg, taryfon.dat and the rest) are never overwritten.
bool IsTariffFileName(const std::filesystem::path& path);

// The name a file's tariff gets when it is saved without one: the file name without its
// extension, UTF-8.
std::string TariffNameOf(const std::filesystem::path& path);

} // namespace taryfon
