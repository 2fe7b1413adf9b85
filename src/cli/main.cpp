// The console entry of taryfon-cli. On Windows the arguments arrive as UTF-16 (wmain), so
// paths with Polish letters survive whatever the code page is.

#include "cli/cli.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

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

template <class Char> int Run(int argc, Char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::u8string text = std::filesystem::path(argv[i]).u8string();
        arguments.emplace_back(text.begin(), text.end());
    }
    return taryfon::RunCli(arguments, SystemWindowsDirectory(), std::cout, std::cerr);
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
