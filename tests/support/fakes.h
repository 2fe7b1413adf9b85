#pragma once
// Test doubles of the platform interfaces shared by the native test suites.

#include "core/cp1250.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/shell.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace taryfon::testing {

struct ShownMessage {
    WindowRef owner;
    std::string text; // UTF-8, for readable assertions
    std::string caption;
    MessageButtons buttons;
};

class RecordingMessageBoxes : public MessageBoxes {
public:
    MessageResult answer = MessageResult::Yes;
    std::vector<ShownMessage> shown;

    MessageResult Show(WindowRef owner, std::string_view text, std::string_view caption,
                       MessageButtons buttons, MessageIcon) override {
        shown.push_back({owner, Cp1250ToUtf8(text), Cp1250ToUtf8(caption), buttons});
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
        std::string path;
        unsigned atMilliseconds;
    };
    std::vector<Opened> opened;
    unsigned nowMilliseconds = 0;

    void Open(std::string_view path) override {
        std::lock_guard lock(mutex_);
        opened.push_back({std::string(path), nowMilliseconds});
    }
    void Sleep(unsigned milliseconds) override {
        std::lock_guard lock(mutex_);
        nowMilliseconds += milliseconds;
    }

private:
    std::mutex mutex_;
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

} // namespace taryfon::testing
