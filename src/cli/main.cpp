// The console entry of taryfon-cli. On Windows the arguments arrive as UTF-16 (wmain), so
// paths with Polish letters survive whatever the code page is; the standard output is put
// in binary mode there, so an export printed there has the same bytes as its file.

#include "cli/cli.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string SystemWindowsDirectory() {
#ifdef _WIN32
    if (const wchar_t* windows = _wgetenv(L"WINDIR")) {
        const std::u8string text = std::filesystem::path(windows).u8string();
        return {text.begin(), text.end()};
    }
#endif
    return {};
}

taryfon::PackedDate SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &now) != 0)
        return 0;
#else
    if (localtime_r(&now, &local) == nullptr)
        return 0;
#endif
    return taryfon::MakePackedDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

template <class Char> int Run(int argc, Char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::u8string text = std::filesystem::path(argv[i]).u8string();
        arguments.emplace_back(text.begin(), text.end());
    }
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return taryfon::RunCli(arguments, SystemWindowsDirectory(), std::cout, std::cerr,
                           SystemToday());
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    return Run(argc, argv);
}
#else
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
