#pragma once
// The commands of taryfon-cli and their usage texts, from one table: a command is one entry,
// and the options its synopsis names are the options it accepts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taryfon {

struct CommandUsage {
    const char* name;
    // The options after the command's name, e.g. "--dir KATALOG [--user N]"; every "--name"
    // in it is an option the command takes.
    const char* synopsis;
    const char* purpose;
    const char* example;
};

struct OptionUsage {
    const char* name;
    const char* value; // nullptr: a switch without a value
    const char* purpose;
};

// Options every command takes besides its synopsis.
constexpr const char* kCommonOptions[] = {"--windows-dir"};

std::span<const CommandUsage> CommandUsages();
const CommandUsage* FindCommandUsage(std::string_view name);
const OptionUsage* FindOptionUsage(std::string_view name);
// The options a command accepts: those of its synopsis and the common ones.
std::vector<std::string> CommandOptionNames(const CommandUsage& command);

// The program's version, from the manifest of the program.
const char* ProgramVersion();

// taryfon-cli --help: the commands, the help forms and the exit statuses.
std::string GeneralHelpText();
// taryfon-cli help COMMAND: the synopsis, the purpose, every option, one example.
std::string CommandHelpText(const CommandUsage& command);
// After a wrong use: how the command (or, without one, the program) is called.
std::string UsageHint(const CommandUsage* command);

} // namespace taryfon
