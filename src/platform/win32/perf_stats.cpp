#include "platform/win32/perf_stats.h"

#include <cstring>

namespace taryfon {

namespace {

constexpr const char* kStatDataKey = "PerfStats\\StatData";
// A value name of the registry has at most 255 characters.
constexpr size_t kMaxValueName = 255;

} // namespace

Win32PerfStats::~Win32PerfStats() {
    Close();
}

bool Win32PerfStats::Open() {
    Close();
    if (RegOpenKeyExA(HKEY_DYN_DATA, kStatDataKey, 0, KEY_READ, &key_) != ERROR_SUCCESS) {
        key_ = nullptr;
    }
    return key_ != nullptr;
}

std::optional<uint32_t> Win32PerfStats::Query(std::string_view name) {
    if (!key_ || name.size() > kMaxValueName) {
        return std::nullopt;
    }
    // The name is copied into a fixed buffer: the reader runs every few seconds and needs no
    // allocation.
    char valueName[kMaxValueName + 1];
    std::memcpy(valueName, name.data(), name.size());
    valueName[name.size()] = '\0';
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExA(key_, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

void Win32PerfStats::Close() {
    if (key_) {
        RegCloseKey(key_);
        key_ = nullptr;
    }
}

} // namespace taryfon
