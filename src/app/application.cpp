#include "app/application.h"

#include "platform/win32/remote_access.h"
#include "platform/win32/wide.h"
#include "program/texts.h"
#include "ui/win32/main_dialog.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

namespace taryfon {

namespace {

constexpr const wchar_t* kInstanceMutexName = L"Taryfon ver 0.8b6";

void InitialiseCommonControls() {
    InitCommonControls();
    INITCOMMONCONTROLSEX dateClasses{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    InitCommonControlsEx(&dateClasses);
}

// The full path of the running program file, however long it is; empty on failure.
std::wstring ModuleFileName() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::filesystem::path WindowsDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return {};
    return std::filesystem::path(std::wstring(buffer, length));
}

// The logon name in CP1250, or nothing when the system cannot give it.
std::optional<std::string> WindowsUserName() {
    wchar_t buffer[257]; // the longest user name and its ending zero
    DWORD size = 257;
    if (!GetUserNameW(buffer, &size))
        return std::nullopt;
    return Narrow(std::wstring_view(buffer));
}

WindowsVersion QueryWindowsVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = GetVersionExW(&info);
#pragma GCC diagnostic pop
    if (!known)
        return {};
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
            Narrow(info.szCSDVersion)};
}

SystemFacts ReadSystemFacts() {
    SystemFacts facts;
    facts.programFile = std::filesystem::path(ModuleFileName());
    facts.windowsDirectory = WindowsDirectory();
    facts.userName = WindowsUserName();
    return facts;
}

} // namespace

int Application::RunProgram() {
    InitialiseCommonControls();
    if (!IsFirstInstance())
        return 0;
    const SystemFacts facts = ReadSystemFacts();
    if (!TakeDataFolder(facts))
        return 0;
    if (program_.Start(facts) != StartOutcome::Run)
        return 0;
    // The remote-access library is loaded here and released when the main window has
    // ended; its buffers are large, so they live on the heap.
    const auto remoteAccess = std::make_unique<Win32RemoteAccess>();
    RunMainDialog(instance_, program_, QueryWindowsVersion(),
                  {*remoteAccess, perfStats_, captions_, timers_});
    return 0;
}

bool Application::TakeDataFolder(const SystemFacts& facts) {
    // Another program file ends at start-up's first step, without touching the folder.
    if (!IsProgramFileName(facts.programFile.filename().u16string()))
        return true;
    if (folderLock_.Take(facts.programFile.parent_path()) != FolderLockResult::Held)
        return true;
    messages_.Show(0, FolderInUseMessage(), kInfoCaption, MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

bool Application::IsFirstInstance() {
    instanceMutex_ = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

} // namespace taryfon
