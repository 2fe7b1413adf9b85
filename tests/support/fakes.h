#pragma once
// Test doubles of the platform interfaces shared by the native test suites.

#include "core/cp1250.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/timers.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace taryfon::testing {

struct ShownMessage {
    WindowRef owner;
    std::string text; // UTF-8, for readable assertions
    std::string caption;
    MessageButtons buttons;
    MessageIcon icon = MessageIcon::None;
};

class RecordingMessageBoxes : public MessageBoxes {
public:
    MessageResult answer = MessageResult::Yes;
    std::vector<ShownMessage> shown;

    MessageResult Show(WindowRef owner, std::string_view text, std::string_view caption,
                       MessageButtons buttons, MessageIcon icon) override {
        shown.push_back({owner, Cp1250ToUtf8(text), Cp1250ToUtf8(caption), buttons, icon});
        return buttons == MessageButtons::Ok ? MessageResult::Ok : answer;
    }
};

class SettableClock : public Clock {
public:
    uint32_t tick = 0;
    SystemTime now{2004, 3, 2, 2, 12, 0, 0, 0};
    uint32_t TickCount() override { return tick; }
    SystemTime LocalTime() override { return now; }
};

// Records every open with the virtual time at which it happened; Sleep advances that time.
class RecordingShell : public Shell {
public:
    struct Opened {
        std::filesystem::path path;
        unsigned atMilliseconds;
        WindowRef owner;
    };
    std::vector<Opened> opened;
    unsigned nowMilliseconds = 0;
    // What Open answers.
    bool opens = true;

    bool Open(WindowRef owner, const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        opened.push_back({path, nowMilliseconds, owner});
        return opens;
    }
    void Sleep(unsigned milliseconds) override {
        std::lock_guard lock(mutex_);
        nowMilliseconds += milliseconds;
    }

private:
    std::mutex mutex_;
};

// Timers that run only when the test says so.
class ManualTimers : public Timers {
public:
    struct Timer {
        unsigned interval;
        std::function<void()> callback;
    };
    std::map<TimerId, Timer> running;

    TimerId Start(unsigned interval, std::function<void()> callback) override {
        running[++lastId_] = {interval, std::move(callback)};
        return lastId_;
    }
    void Stop(TimerId timer) override { running.erase(timer); }

private:
    TimerId lastId_ = 0;
};

class RecordingSound : public Sound {
public:
    std::vector<std::string> played;
    void PlayWav(std::string_view path) override { played.emplace_back(path); }
};

class MemoryRegistry : public Registry {
public:
    std::map<std::string, std::u16string> runValues;
    bool SetRunValue(std::string_view name, std::u16string_view command) override {
        runValues[std::string(name)] = std::u16string(command);
        return true;
    }
    bool DeleteRunValue(std::string_view name) override {
        return runValues.erase(std::string(name)) > 0;
    }
    std::optional<std::u16string> RunValue(std::string_view name) override {
        const auto found = runValues.find(std::string(name));
        if (found == runValues.end())
            return std::nullopt;
        return found->second;
    }
};

// Answers every file-open dialog with `answer` and remembers what it was asked.
class ScriptedFileDialogs : public FileDialogs {
public:
    std::optional<std::filesystem::path> answer;
    std::string title, filter;
    std::filesystem::path initial;
    std::optional<std::filesystem::path> OpenFile(WindowRef, std::string_view t, std::string_view f,
                                                  const std::filesystem::path& i) override {
        title = t;
        filter = f;
        initial = i;
        return answer;
    }
    // Several files and the file to save, for the dialogs that ask for them.
    std::vector<std::filesystem::path> answers;
    std::optional<std::filesystem::path> saveAnswer;
    std::string extension;
    std::vector<std::filesystem::path> OpenFiles(WindowRef, std::string_view t,
                                                 std::string_view f) override {
        title = t;
        filter = f;
        return answers;
    }
    std::optional<std::filesystem::path> SaveFile(WindowRef, std::string_view t, std::string_view f,
                                                  std::string_view e) override {
        title = t;
        filter = f;
        extension = e;
        return saveAnswer;
    }
    // A name the test gives for a file, else the path itself when CP1250 can hold it.
    std::map<std::filesystem::path, std::string> settingsNames;
    std::optional<std::string> SettingsName(const std::filesystem::path& file) override {
        const auto given = settingsNames.find(file);
        if (given != settingsNames.end())
            return given->second;
        return ExactCp1250(file.u16string());
    }
};

// A fresh empty directory under the system's temp folder, removed again at the end.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("taryfon-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A path as the console tool takes it on its command line: UTF-8.
inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The temporary files ("….tmp") a save left in the folder.
inline size_t TemporaryFilesIn(const std::filesystem::path& dir) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        count += entry.path().filename().string().ends_with(".tmp") ? 1 : 0;
    return count;
}

} // namespace taryfon::testing
