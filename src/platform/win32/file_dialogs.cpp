/*
 * Shows the system's open and save dialogs and turns their answers into paths. The methods that
 * show a dialog build the wide texts and a zero-filled name buffer, let DialogFields point the
 * system's structure at them, add their own flags and read the buffer back. SettingsName works
 * apart from the dialogs and finds a CP1250 spelling for a path already chosen.
 */
#include "platform/win32/file_dialogs.h"

#include "core/cp1250.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace taryfon {

namespace {

// Counted in UTF-16 units, the ending zero included.
constexpr size_t kFileNameChars = 1024;

// "name|pattern|name|pattern" becomes the system's list of zero-ended strings.
std::wstring FilterList(std::string_view filter) {
    std::wstring list = Wide(filter);
    std::replace(list.begin(), list.end(), L'|', L'\0');
    // The first zero ends the last pattern and the second ends the list: "Pliki wav|*.wav" becomes
    // "Pliki wav", zero, "*.wav", zero, zero. Without the second the dialog would read on past the
    // filters.
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

// The fields every file dialog of the program fills alike; the texts stay the caller's.
OPENFILENAMEW DialogFields(WindowRef owner, const std::wstring& filters,
                           const std::wstring& caption, std::vector<wchar_t>& names) {
    // The structure only points at the filters, the caption and the name buffer, so the caller's
    // variables must outlive the dialog call and `names` must not be resized in between.
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = reinterpret_cast<HWND>(owner);
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = static_cast<DWORD>(names.size());
    dialog.lpstrTitle = caption.c_str();
    return dialog;
}

std::optional<std::string> Cp1250Name(const std::wstring& name) {
    // wchar_t is 16 bits wide on Windows, so the units can be copied one by one into UTF-16.
    return ExactCp1250(std::u16string(name.begin(), name.end()));
}

} // namespace

std::optional<std::filesystem::path>
Win32FileDialogs::OpenFile(WindowRef owner, std::string_view title, std::string_view filter,
                           const std::filesystem::path& initial) {
    std::vector<wchar_t> fileName(kFileNameChars, L'\0');
    const std::wstring& initialName = initial.native();
    // Stops one short of the buffer, so the last unit stays zero and the name is always ended; a
    // longer initial path is cut to 1023 units.
    std::copy_n(initialName.begin(), std::min(initialName.size(), kFileNameChars - 1),
                fileName.begin());
    std::wstring filters = FilterList(filter);
    std::wstring caption = Wide(title);

    OPENFILENAMEW dialog = DialogFields(owner, filters, caption, fileName);
    dialog.Flags =
        OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // False covers a failed dialog as well as a cancelled one; both come back as nothing.
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return std::filesystem::path(std::wstring(fileName.data()));
}

// Room for many names at once: the folder and each name, every one ended by a zero.
constexpr size_t kManyFileNameChars = 32768;

std::vector<std::filesystem::path>
Win32FileDialogs::OpenFiles(WindowRef owner, std::string_view title, std::string_view filter) {
    std::vector<wchar_t> names(kManyFileNameChars, L'\0');
    std::wstring filters = FilterList(filter);
    std::wstring caption = Wide(title);

    OPENFILENAMEW dialog = DialogFields(owner, filters, caption, names);
    dialog.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                   OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    if (!GetOpenFileNameW(&dialog))
        return {};
    // One file: its whole path. Several: the folder, then each name, then an empty string.
    const std::wstring first(names.data());
    std::vector<std::filesystem::path> files;
    // With "C:\Snd", "a.wav" and "b.wav" chosen, the first string is 6 units long, so the names
    // start at 7. The loop reads "a.wav" there, moves on by 6 to "b.wav" at 13, then finds the
    // zero at 19 and stops.
    const wchar_t* name = names.data() + first.size() + 1;
    // The buffer began as zeros, so after a single whole path the next unit is still zero.
    if (*name == L'\0')
        return {std::filesystem::path(first)};
    while (*name != L'\0') {
        const std::wstring text(name);
        files.push_back(std::filesystem::path(first) / text);
        name += text.size() + 1;
    }
    return files;
}

std::optional<std::filesystem::path> Win32FileDialogs::SaveFile(WindowRef owner,
                                                                std::string_view title,
                                                                std::string_view filter,
                                                                std::string_view extension) {
    std::vector<wchar_t> fileName(kFileNameChars, L'\0');
    std::wstring filters = FilterList(filter);
    std::wstring caption = Wide(title);
    std::wstring defaultExtension = Wide(extension);

    OPENFILENAMEW dialog = DialogFields(owner, filters, caption, fileName);
    // Added by the dialog itself when the typed name has no extension, so the question about
    // replacing a file concerns the full name.
    dialog.lpstrDefExt = defaultExtension.c_str();
    dialog.Flags =
        OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return std::filesystem::path(std::wstring(fileName.data()));
}

std::optional<std::string> Win32FileDialogs::SettingsName(const std::filesystem::path& file) {
    const std::wstring& name = file.native();
    if (auto text = Cp1250Name(name))
        return text;
    // Asked with no buffer, the function returns the size needed with the ending zero; 0 means
    // failure, for instance because the file does not exist.
    DWORD length = GetShortPathNameW(name.c_str(), nullptr, 0);
    if (length == 0)
        return std::nullopt;
    std::vector<wchar_t> shortName(length, L'\0');
    if (GetShortPathNameW(name.c_str(), shortName.data(), length) == 0)
        return std::nullopt;
    // Read up to its zero, since the vector counts that too. A volume without short names may give
    // the long name back, which then fails the conversion again and leaves the caller with
    // nothing.
    return Cp1250Name(std::wstring(shortName.data()));
}

} // namespace taryfon
