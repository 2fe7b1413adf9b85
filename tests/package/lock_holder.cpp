// Stands in for a running taryfon.exe in the installer's test: holds the lock the program
// holds while it runs, byte 0 of FOLDER\taryfon.lock, until it is ended. Prints "locked" once
// the lock is held.
//   package_lock_holder.exe FOLDER

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    const std::wstring path = std::wstring(argv[1]) + L"\\taryfon.lock";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return 1;
    std::puts("locked");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
