#pragma once
// A scratch tree of the folders the bridge reads: net/ as /sys/class/net, run/ as /var/run
// and proc/ as /proc, written file by file as a test needs them.

#include "bridge/link_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace taryfon::bridge::testing {

class LinkFixture {
public:
    LinkFixture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                (std::string("bridge_") + test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "net");
        std::filesystem::create_directories(root_ / "run");
        std::filesystem::create_directories(root_ / "proc");
    }
    ~LinkFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    LinkRoots Roots() const { return {root_ / "net", root_ / "run", root_ / "proc"}; }
    std::filesystem::path Root() const { return root_; }

    // An interface as the kernel shows it; a real PPP link's operstate reads "unknown".
    void AddInterface(const std::string& name, const std::string& flags, int index = 7) {
        const auto folder = root_ / "net" / name;
        std::filesystem::create_directories(folder / "statistics");
        Write(folder / "flags", flags + "\n");
        Write(folder / "ifindex", std::to_string(index) + "\n");
        Write(folder / "operstate", "unknown\n");
        SetCounters(name, "0", "0");
    }
    void SetFlags(const std::string& name, const std::string& flags) {
        Write(root_ / "net" / name / "flags", flags + "\n");
    }
    void SetCounters(const std::string& name, const std::string& sent,
                     const std::string& received) {
        Write(root_ / "net" / name / "statistics" / "tx_bytes", sent + "\n");
        Write(root_ / "net" / name / "statistics" / "rx_bytes", received + "\n");
    }
    void RemoveInterface(const std::string& name) {
        std::filesystem::remove_all(root_ / "net" / name);
    }
    void WritePidFile(const std::string& name, const std::string& text) {
        Write(root_ / "run" / (name + ".pid"), text);
    }
    // A process of /proc: its command name and the state letter of its stat line.
    void AddProcess(int pid, const std::string& command, char state = 'S') {
        const auto folder = root_ / "proc" / std::to_string(pid);
        std::filesystem::create_directories(folder);
        Write(folder / "comm", command + "\n");
        Write(folder / "stat", std::to_string(pid) + " (" + command + ") " + state + " 1 1 1\n");
    }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path root_;
};

} // namespace taryfon::bridge::testing
