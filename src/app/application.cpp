#include "app/application.h"

#include "core/current_connection.h"
#include "core/user_detection.h"
#include "monitor/autostart.h"
#include "platform/win32/wide.h"
#include "ui/version_check.h"
#include "ui/win32/main_dialog.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

namespace taryfon {

namespace {

constexpr const wchar_t* kInstanceMutexName = L"Taryfon ver 0.8b6";
constexpr const wchar_t* kProgramFileName = L"taryfon.exe";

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

} // namespace

int Application::RunProgram() {
    InitialiseCommonControls();
    if (!IsFirstInstance() || !DeterminePaths())
        return 0;
    if (AllocateConnectionTable(paths, table) != 0)
        return 0;
    LoadSettings(SettingsFile(), settings);
    LoadConnectionTable(paths, table);
    RecoverCurrentConnection(paths, table, currentRecord, messages);
    LoadRasStatisticsEntry();
    DetectCurrentUser();
    StartAutoStart(AutoStartMoment::ProgramStart, settings, shell);
    RunMainDialog(instance_, [this](HWND mainWindow) { CheckWindowsVersion(mainWindow); });
    if (ras.rasLibrary)
        FreeLibrary(ras.rasLibrary);
    ras = {};
    return 0;
}

void Application::CheckWindowsVersion(HWND mainWindow) {
    const VersionDecision decision = DecideWindowsVersion(QueryWindowsVersion());
    windowsKind = decision.windowsKind;
    if (decision.message)
        messages.Show(reinterpret_cast<WindowRef>(mainWindow), *decision.message,
                      kVersionCheckCaption, MessageButtons::Ok, MessageIcon::None);
}

bool Application::IsFirstInstance() {
    instanceMutex_ = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

// Only the program file named "taryfon.exe", in any letter case, runs; its folder becomes
// the program directory.
bool Application::DeterminePaths() {
    const std::filesystem::path programFile(ModuleFileName());
    if (lstrcmpiW(programFile.filename().c_str(), kProgramFileName) != 0)
        return false;
    paths.programDirectory = programFile.parent_path();
    paths.windowsDirectory = WindowsDirectory();
    return true;
}

void Application::LoadRasStatisticsEntry() {
    ras.rasLibrary = LoadLibraryW(L"rasapi32.dll");
    if (ras.rasLibrary)
        ras.rasGetConnectionStatistics =
            GetProcAddress(ras.rasLibrary, "RasGetConnectionStatistics");
}

void Application::DetectCurrentUser() {
    const std::optional<std::string> name = WindowsUserName();
    const UserDetection detection = taryfon::DetectCurrentUser(
        settings, name ? std::optional<std::string_view>(*name) : std::nullopt);
    currentUserNumber = detection.currentUserNumber;
    if (detection.saveSettings)
        SaveSettings(SettingsFile(), settings);
}

std::filesystem::path Application::SettingsFile() const {
    return paths.programDirectory / kSettingsFileName;
}

} // namespace taryfon
