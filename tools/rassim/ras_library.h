#pragma once
// What every remote-access library of ours needs around its calls: one lock for the calls,
// the library's own folder, an environment setting, the size and text helpers of the
// structures, and a guard that turns an exception into an error code before it can reach
// the host program.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

namespace rassim {

constexpr DWORD kErrorNotEnoughMemory = 8;

inline std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

// The folder of this library, with its ending backslash; empty when unknown.
inline std::string ModuleDirectory() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ModuleDirectory), &module);
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    std::string directory(path, length < MAX_PATH ? length : 0);
    const size_t slash = directory.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
}

inline std::optional<std::string> Environment(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::nullopt;
    return std::string(value, length);
}

template <size_t N> bool IsOneOf(uint32_t size, const uint32_t (&sizes)[N]) {
    return std::find(std::begin(sizes), std::end(sizes), size) != std::end(sizes);
}

template <size_t N> void CopyText(char (&target)[N], const std::string& text) {
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// Runs one call under the library's lock; an exception (only memory can run out) becomes an
// error code instead of reaching the host.
template <typename Call> DWORD Guarded(Call call) {
    try {
        std::lock_guard<std::mutex> guard(LibraryLock());
        return call();
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

} // namespace rassim
