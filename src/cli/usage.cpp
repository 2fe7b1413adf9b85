/*
 * Looks up commands and options in the tables of cli/texts and lays out the help and the hints
 * from them. A command has no option list of its own: CommandOptionNames reads the names out of
 * its synopsis and adds the common ones, and CommandHelpText then picks the matching rows. Both
 * help texts measure their widest label before padding the rest to it.
 */
#include "cli/usage.h"

#include "cli/texts.h"

#include <algorithm>

#ifndef TARYFON_VERSION
#error "TARYFON_VERSION comes from res/taryfon.manifest (src/cli/CMakeLists.txt)"
#endif

namespace taryfon {
namespace {

std::string OptionLabel(const OptionUsage& option) {
    std::string label = option.name;
    if (option.value)
        (label += ' ') += option.value;
    return label;
}

// The width counts bytes, so columns line up only for ASCII labels, which the names and values in
// the tables are. A longer text is not cut.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// Changes only a to z; a purpose that began with a Polish letter would keep it small.
std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string CommandNames() {
    std::string names;
    for (const CommandUsage& command : CommandUsageTexts()) {
        if (!names.empty())
            names += ", ";
        names += command.name;
    }
    return names;
}

} // namespace

std::span<const CommandUsage> CommandUsages() {
    return CommandUsageTexts();
}

// The match is exact, case included. Null means an unknown command, and UsageHint answers null
// with the general hint.
const CommandUsage* FindCommandUsage(std::string_view name) {
    for (const CommandUsage& command : CommandUsageTexts())
        if (name == command.name)
            return &command;
    return nullptr;
}

const OptionUsage* FindOptionUsage(std::string_view name) {
    for (const OptionUsage& option : OptionUsageTexts())
        if (name == option.name)
            return &option;
    return nullptr;
}

// From "(--format csv|json | --json)" it takes "--format" and "--json": a name ends at the first
// character that is neither a small letter nor a dash, such as a space or a bracket.
std::vector<std::string> CommandOptionNames(const CommandUsage& command) {
    std::vector<std::string> names;
    const std::string_view synopsis = command.synopsis;
    for (size_t at = synopsis.find("--"); at != std::string_view::npos;
         at = synopsis.find("--", at)) {
        size_t end = at + 2;
        while (end < synopsis.size() &&
               ((synopsis[end] >= 'a' && synopsis[end] <= 'z') || synopsis[end] == '-'))
            ++end;
        names.emplace_back(synopsis.substr(at, end - at));
        at = end;
    }
    names.insert(names.end(), std::begin(kCommonOptions), std::end(kCommonOptions));
    // unique drops only equal neighbours, so the sort must come first; a repeat arises when a
    // synopsis itself names a common option.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const char* ProgramVersion() {
    return TARYFON_VERSION;
}

std::string GeneralHelpText() {
    std::string text = HelpHeading(ProgramVersion());
    size_t width = 0;
    // The longest names have 7 letters, so the purposes start 9 columns after the indent, and
    // "list" is followed by 5 spaces.
    for (const CommandUsage& command : CommandUsageTexts())
        width = std::max(width, std::string_view(command.name).size());
    for (const CommandUsage& command : CommandUsageTexts())
        text += "  " + Padded(command.name, width + 2) + command.purpose + "\n";
    text += CommonOptionsHeading();
    for (const char* name : kCommonOptions) {
        const OptionUsage& option = *FindOptionUsage(name);
        text += "  " + OptionLabel(option) + "  " + option.purpose + "\n";
    }
    text += DatesNote();
    text += ExitStatuses();
    return text;
}

std::string CommandHelpText(const CommandUsage& command) {
    std::string text = CommandUsageLine(command.name, command.synopsis) + "\n\n" +
                       Capitalised(command.purpose) + ".\n\n" + OptionsHeading();
    const std::vector<std::string> names = CommandOptionNames(command);
    std::vector<const OptionUsage*> options;
    size_t width = 0;
    // Walking the table instead of the sorted names keeps the table's order, and the width covers
    // only the options shown.
    for (const OptionUsage& option : OptionUsageTexts()) {
        if (std::find(names.begin(), names.end(), option.name) == names.end())
            continue;
        options.push_back(&option);
        width = std::max(width, OptionLabel(option).size());
    }
    for (const OptionUsage* option : options)
        text += "  " + Padded(OptionLabel(*option), width + 2) + option->purpose + "\n";
    text += ExampleHeading() + command.example + "\n\n" + ExitStatuses();
    return text;
}

std::string UsageHint(const CommandUsage* command) {
    if (!command)
        return GeneralUsageHint(CommandNames());
    return CommandUsageHint(command->name, command->synopsis);
}

} // namespace taryfon
