// The system's file-open dialog, answered from a thread timer that runs inside its loop.

#include "core/cp1250.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/timers.h"
#include "platform/win32/wide.h"
#include "wine_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace taryfon {
namespace {

// Presses `button` of the open dialog titled `title` as soon as it shows.
class DialogAnswer {
public:
    DialogAnswer(const std::wstring& title, int button) {
        timer_ = timers_.Start(100, [this, title, button] {
            HWND dialog = FindWindowW(L"#32770", title.c_str());
            if (dialog && IsWindowVisible(dialog)) {
                PostMessageW(dialog, WM_COMMAND, button, 0);
                timers_.Stop(timer_);
            }
        });
    }

private:
    Win32Timers timers_;
    TimerId timer_ = 0;
};

std::filesystem::path TempPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::filesystem::path(folder) / name;
}

TEST(Win32FileDialogs, ConfirmingGivesTheChosenPathWhateverItsLetters) {
    testing::InitControlsOnce();
    // Polish letters, and a Greek one that CP1250 cannot hold.
    const std::filesystem::path path = TempPath(L"d\u017Awi\u0119k pr\u00F3bny \u03BB.wav");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    std::string title = Utf8ToCp1250("-= Wybierz plik dźwiękowy typu *.wav =-");
    DialogAnswer answer(Wide(title), IDOK);
    Win32FileDialogs dialogs;
    auto chosen = dialogs.OpenFile(0, title, "wav Files|*.wav|All Files|*.*", path);
    DeleteFileW(path.c_str());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(_wcsicmp(chosen->c_str(), path.c_str()), 0);
}

// What the settings file can hold of a chosen name: the name itself, or a short name that
// still opens the same file.
TEST(Win32FileDialogs, ANameOutsideTheCodePageIsKeptByItsShortName) {
    const std::filesystem::path polish = TempPath(L"d\u017Awi\u0119k.wav");
    const std::filesystem::path greek = TempPath(L"d\u017Awi\u0119k \u03BB.wav");
    for (const auto& path : {polish, greek}) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    Win32FileDialogs dialogs;
    EXPECT_EQ(dialogs.SettingsName(polish), Utf16ToCp1250(polish.u16string()));
    const std::optional<std::string> shortName = dialogs.SettingsName(greek);
    DeleteFileW(polish.c_str());
    ASSERT_TRUE(shortName.has_value());
    EXPECT_EQ(shortName->find('?'), std::string::npos);
    std::wstring reopened = Wide(*shortName);
    EXPECT_NE(GetFileAttributesW(reopened.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(greek.c_str());
    EXPECT_EQ(GetFileAttributesW(reopened.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32FileDialogs, CancellingGivesNothing) {
    testing::InitControlsOnce();
    DialogAnswer answer(L"-= Wybierz plik =-", IDCANCEL);
    Win32FileDialogs dialogs;
    EXPECT_FALSE(
        dialogs.OpenFile(0, "-= Wybierz plik =-", "exe Files|*.exe|All Files|*.*", {}).has_value());
}

} // namespace
} // namespace taryfon
