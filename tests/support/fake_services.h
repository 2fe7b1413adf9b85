#pragma once
// One fake of each service the program object takes, as a test's world.

#include "program/program.h"
#include "support/fakes.h"

#include <memory>

namespace taryfon::testing {

// One of each service, as a test's world.
struct FakeServices {
    RecordingMessageBoxes messages;
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    SettableClock clock;
    ManualTimers timers;
    RecordingSound sound;
    MemoryRegistry registry;
    ScriptedFileDialogs fileDialogs;

    // Over the files on disk (a test's temporary folder), or over the test's own files.
    ProgramServices services() { return services(DiskFiles()); }
    ProgramServices services(Files& files) {
        return {messages, shell, clock, timers, sound, registry, fileDialogs, files};
    }
};

} // namespace taryfon::testing
