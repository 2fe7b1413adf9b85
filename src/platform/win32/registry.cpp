/*
 * Reads, writes and deletes string values under the current user's Run key, whose commands Windows
 * starts at logon. Each method opens the key through a local RunKey, tests it for null and leaves
 * the closing to the destructor, so no handle outlives a call. Names are widened from CP1250,
 * while commands are UTF-16 on both sides and are copied unit by unit.
 */
#include "platform/win32/registry.h"

#include "platform/win32/wide.h"

#include <windows.h>

namespace taryfon {

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The open Run key, closed when it goes out of scope; null when it cannot be opened.
class RunKey {
public:
    RunKey() {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0,
                          KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY,
                          &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~RunKey() {
        if (key_) {
            RegCloseKey(key_);
        }
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

bool Win32Registry::SetRunValue(std::string_view name, std::u16string_view command) {
    RunKey key;
    if (!key.get()) {
        return false;
    }
    std::wstring valueName = Wide(name);
    std::wstring data(command.begin(), command.end());
    RegDeleteValueW(key.get(), valueName.c_str());
    // The size is in bytes and takes in the ending zero: a command of 10 characters gives (10 + 1)
    // * 2 = 22.
    DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

bool Win32Registry::DeleteRunValue(std::string_view name) {
    RunKey key;
    return key.get() && RegDeleteValueW(key.get(), Wide(name).c_str()) == ERROR_SUCCESS;
}

std::optional<std::u16string> Win32Registry::RunValue(std::string_view name) {
    RunKey key;
    if (!key.get()) {
        return std::nullopt;
    }
    std::wstring valueName = Wide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // Without a buffer this query yields only the type and the byte count; a value that is not a
    // string is turned down here.
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    // One character more than reported, so a string stored without its zero still ends in one: 20
    // bytes give 10 + 1 = 11 characters.
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The stored string may or may not carry its ending zero.
    data.resize(wcsnlen(data.c_str(), data.size()));
    return std::u16string(data.begin(), data.end());
}

} // namespace taryfon
