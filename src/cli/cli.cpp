/*
 * Runs one taryfon-cli command from its arguments to an exit status. RunCli answers help calls
 * first, then ParseOptions checks the arguments against the usage tables, and Command does the
 * work on a data folder. Command reads the folder, the settings, the period and user, and then the
 * table, since later stages use what earlier ones stored in paths_ and ledger_. Steps that can
 * fail return an optional Failure, empty on success, and RunCli turns it into a message and a
 * status. The list and the summary are built in CP1250, where one byte is one column, and
 * converted to UTF-8 at the end.
 */
#include "cli/cli.h"

#include "cli/budget_command.h"
#include "cli/chart.h"
#include "cli/compare_command.h"
#include "cli/export.h"
#include "cli/output.h"
#include "cli/texts.h"
#include "cli/usage.h"
#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/dates.h"
#include "core/file_io.h"
#include "core/format.h"
#include "core/settings.h"
#include "core/texts.h"
#include "platform/folder_lock.h"
#include "reports/ledger.h"
#include "reports/list_period.h"
#include "reports/rpmodem_import.h"
#include "reports/texts.h"
#include "tariff/calendar.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace taryfon {
namespace {

namespace fs = std::filesystem;

// Going through u8string makes the path take the bytes as UTF-8; a plain char string would be read
// in the ANSI code page on Windows.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A command that did not do its work: the line it says and its exit status, the work's own
// failure unless the command was used wrongly.
struct Failure {
    std::string message;
    int status = kCliFailure;
};

Failure WrongUse(std::string message) {
    return {std::move(message), kCliWrongUse};
}

// The arguments after parsing. An option without a value is kept in values with an empty string,
// so its presence is what counts. After a failed parse, command may hold an unknown name.
struct Options {
    std::string command;
    std::map<std::string, std::string> values;
    std::vector<std::string> positional;
    bool help = false;
};

// The checks go from the general to the particular: the command, then for an option whether it
// exists, whether this command takes it, whether it is repeated and whether a value follows. The
// first failure ends the parse and leaves options partly filled.
std::optional<Failure> ParseOptions(const std::vector<std::string>& arguments, Options& options) {
    if (arguments.empty())
        return WrongUse(NoCommandMessage());
    // Stored before the lookup, because RunCli looks the name up again for the usage hint when
    // parsing fails.
    options.command = arguments[0];
    const CommandUsage* command = FindCommandUsage(options.command);
    if (!command)
        return WrongUse(UnknownCommandMessage(options.command));
    const std::vector<std::string> allowed = CommandOptionNames(*command);
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help ends the parse at once: what follows it is not checked, while a mistake before it
        // has already been reported.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return std::nullopt;
        }
        // A single leading dash does not make an option: apart from -h, such an argument counts as
        // positional.
        if (!argument.starts_with("--")) {
            options.positional.push_back(argument);
            continue;
        }
        const OptionUsage* option = FindOptionUsage(argument);
        if (!option)
            return WrongUse(UnknownOptionMessage(argument));
        if (std::find(allowed.begin(), allowed.end(), argument) == allowed.end())
            return WrongUse(OptionNotTakenMessage(options.command, argument));
        if (options.values.contains(argument))
            return WrongUse(OptionTwiceMessage(argument));
        if (!option->value) {
            // Indexing creates the entry with an empty value, which is all a switch needs.
            options.values[argument];
            continue;
        }
        if (i + 1 == arguments.size())
            return WrongUse(NoOptionValueMessage(argument));
        // The next argument is the value whatever it looks like, and the increment keeps the loop
        // from parsing it again.
        options.values[argument] = arguments[++i];
    }
    // --json is another spelling of --format json where a command writes either format.
    const bool formats = std::find(allowed.begin(), allowed.end(), "--format") != allowed.end();
    if (formats && options.values.erase("--json") != 0) {
        // try_emplace leaves a given --format alone: --json by itself becomes json, beside
        // "--format json" it changes nothing, and beside "--format csv" it is refused. Where a
        // command does not take --format, the --json entry stays for Value to find.
        const auto format = options.values.try_emplace("--format", "json").first;
        if (format->second != "json")
            return WrongUse(JsonAndFormatMessage(format->second));
    }
    return std::nullopt;
}

// taryfon-cli --help, -h, help [COMMAND] and --version; nothing for any other call.
std::optional<int> RunHelp(const std::vector<std::string>& arguments, std::ostream& out,
                           std::ostream& err) {
    if (arguments.empty())
        return std::nullopt;
    const std::string& first = arguments[0];
    // With anything after it, --version is not answered here and goes on to ParseOptions as a
    // command name.
    if (first == "--version" && arguments.size() == 1) {
        out << "taryfon-cli " << ProgramVersion() << '\n';
        return kCliSuccess;
    }
    if (first != "--help" && first != "-h" && first != "help")
        return std::nullopt;
    if (arguments.size() == 1) {
        out << GeneralHelpText();
        return kCliSuccess;
    }
    const CommandUsage* command = FindCommandUsage(arguments[1]);
    // Two mistakes share this branch, and the unknown name goes first: "help x y" complains about
    // x when x is no command, and about the number of commands otherwise.
    if (!command || arguments.size() > 2) {
        err << "taryfon-cli: "
            << (command ? first + " przyjmuje jedno polecenie"
                        : "nieznane polecenie: " + arguments[1])
            << '\n'
            << UsageHint(nullptr);
        return kCliWrongUse;
    }
    out << CommandHelpText(*command);
    return kCliSuccess;
}

// DD.MM.YYYY, a real calendar date.
std::optional<PackedDate> ParseDate(const std::string& text) {
    // The layout is fixed, so "1.3.2004" fails here by its length; the loop below then needs no
    // bounds checks.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 3, 6};
    const size_t lengths[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        for (size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    // "01.03.2004" arrives here as 2004, 3, 1. The digits alone would let 31.02.2004 pass, so the
    // calendar has the last word.
    return ValidDate(parts[2], parts[1], parts[0]);
}

// MM.YYYY.
std::optional<AccountingMonth> ParseMonth(const std::string& text) {
    // Putting a first day in front leaves the checking to ParseDate: "03.2004" is read as
    // "01.03.2004".
    const std::optional<PackedDate> first = ParseDate("01." + text);
    if (!first)
        return std::nullopt;
    return AccountingMonth{PackedYear(*first), PackedMonth(*first)};
}

std::optional<uint32_t> ParseUser(const std::string& text) {
    // The length is tested before the digits are read, which keeps the number below 100.
    // kUserSlotCount itself is still accepted.
    const std::optional<uint32_t> user = text.size() <= 2 ? ParseDigits(text) : std::nullopt;
    if (user && *user > kUserSlotCount)
        return std::nullopt;
    return user;
}

// A label and its value, the value starting in the column the report's summary uses.
std::string AlignedLine(const std::string& label, const std::string& value) {
    // "  Okres:" is 8 characters long and gets 19 spaces, so its value starts after 27. A label
    // that reaches that width gets no space at all. The count is in bytes, so the text must still
    // be CP1250 here.
    constexpr size_t kValueColumn = 27;
    std::string line = "  " + label + ":";
    if (line.size() < kValueColumn)
        line.append(kValueColumn - line.size(), ' ');
    return line + value + "\r\n";
}

std::string AlignedLines(const LabelledLines& lines) {
    std::string text;
    for (const auto& [label, value] : lines)
        text += label.empty() ? "\r\n" : AlignedLine(label, value);
    return text;
}

// CP1250 text with CR LF line ends as UTF-8 lines ending in a line feed.
std::string Utf8Lines(const std::string& text) {
    std::string lines;
    for (char c : Cp1250ToUtf8(text))
        if (c != '\r')
            lines += c;
    return lines;
}

// One command on one data folder, run once through Run. The methods hand results on through the
// members: ReadDirectory fills paths_, the option readers fill today_ and ledger_.period, and
// LoadTable fills ledger_.table and tableRead_. Options, streams and files are held by reference
// and must outlive the object.
class Command {
public:
    Command(const Options& options, const std::string& systemWindowsDirectory,
            PackedDate systemToday, std::ostream& out, std::ostream& err, Files& files)
        : options_(options), out_(out), err_(err), files_(files), today_(systemToday) {
        // Where the folder name came from is remembered, because ReadDirectory forgives a missing
        // system folder but not a missing one the user named.
        const auto windows = options.values.find("--windows-dir");
        windowsDirectoryGiven_ = windows != options.values.end();
        windowsDirectory_ = windowsDirectoryGiven_ ? windows->second : systemWindowsDirectory;
    }

    // Takes the command through its stages and returns the first failure. The options are checked
    // before LoadTable, so a wrongly used command is refused without reading the table. Import
    // branches off early because it takes a positional argument and must hold the folder lock
    // before it loads the table.
    std::optional<Failure> Run() {
        if (auto failure = ReadDirectory())
            return failure;
        // The output name is checked against the paths of the data folder, so this has to follow
        // ReadDirectory; it comes before any work is done.
        if (const std::optional<std::string> output = Value("--output"))
            if (std::optional<std::string> refusal = RefusedOutput(*output, paths_))
                return Failure{*refusal};
        if (options_.command == "import")
            return Import();
        if (!options_.positional.empty() && options_.command != "compare")
            return WrongUse(UnexpectedArgumentMessage(options_.positional[0]));
        // Loaded before the period is read, because the start day of an accounting month is a
        // setting. Saving a tariff needs nothing beyond this.
        LoadSettings(paths_.programDirectory / kSettingsFileName, ledger_.settings, files_);
        if (options_.command == "tariff")
            return SaveTariff();
        if (auto failure = ReadCommandPeriod())
            return failure;
        if (auto failure = ReadUser())
            return failure;
        if (auto failure = CheckCommandOptions())
            return failure;
        if (auto failure = LoadTable())
            return failure;
        // These two leave before Rebuild: neither takes the totals, and export prices its rows
        // while writing them.
        if (options_.command == "export")
            return Export();
        if (options_.command == "compare")
            return Compare();
        ledger_.Rebuild();
        const ListTotals totals = ledger_.Totals();
        const std::string& command = options_.command;
        if (command == "list")
            return PrintList(totals);
        if (command == "summary")
            return Summary(totals);
        if (command == "chart")
            return Chart(totals);
        if (command == "budget")
            return Budget();
        return Report(totals);
    }

private:
    // Sets the folders in paths_. Without a Windows folder the path stays empty and the command
    // goes on; that also happens when the system's own folder does not exist, while a folder given
    // with --windows-dir has to be there.
    std::optional<Failure> ReadDirectory() {
        const auto dir = options_.values.find("--dir");
        if (dir == options_.values.end())
            return WrongUse(NoDirOptionMessage());
        std::error_code error;
        if (!fs::is_directory(PathOf(dir->second), error))
            return Failure{NoFolderMessage(dir->second)};
        paths_.programDirectory = PathOf(dir->second);
        if (windowsDirectory_.empty())
            return std::nullopt;
        if (fs::is_directory(PathOf(windowsDirectory_), error))
            paths_.windowsDirectory = PathOf(windowsDirectory_);
        else if (windowsDirectoryGiven_)
            return Failure{NoFolderMessage(windowsDirectory_)};
        return std::nullopt;
    }

    // The option's value, or nothing when it was not given. A switch yields an empty string, which
    // still tests as true in the optional, so callers can ask for it in a condition.
    std::optional<std::string> Value(const char* name) const {
        const auto value = options_.values.find(name);
        if (value == options_.values.end())
            return std::nullopt;
        return value->second;
    }

    std::optional<Failure> ReadDateOption(const char* name, PackedDate& date) const {
        const std::optional<std::string> text = Value(name);
        if (!text)
            return WrongUse(NoOptionMessage(name));
        const std::optional<PackedDate> parsed = ParseDate(*text);
        if (!parsed)
            return WrongUse(BadDateMessage(*text));
        date = *parsed;
        return std::nullopt;
    }

    std::optional<Failure> ReadFromTo() {
        // Both ends are required: either one alone fails for the missing other. Their order is not
        // compared here; Compare and CheckChartPeriod do that for themselves.
        if (auto failure = ReadDateOption("--from", ledger_.period.periodFrom))
            return failure;
        return ReadDateOption("--to", ledger_.period.periodTo);
    }

    // The summary takes a month, a period, or by default the accounting month that contains
    // today, as the main window opens on it.
    std::optional<Failure> ReadCommandPeriod() {
        const bool budget = options_.command == "budget";
        if (options_.command != "summary" && !budget)
            return ReadFromTo();
        // A given --today replaces the system's day. Zero in today_ means that the caller supplied
        // none, and then the option is required.
        if (Value("--today")) {
            if (auto failure = ReadDateOption("--today", today_))
                return failure;
        } else if (today_ == 0) {
            return WrongUse(NoTodayMessage());
        }
        // The budget finds its billing month from today_ and needs no period.
        if (budget)
            return std::nullopt;
        const bool fromTo = Value("--from") || Value("--to");
        if (const std::optional<std::string> month = Value("--month")) {
            // Even one of --from and --to rules out --month.
            if (fromTo)
                return WrongUse(MonthAndRangeMessage());
            const std::optional<AccountingMonth> parsed = ParseMonth(*month);
            if (!parsed)
                return WrongUse(BadMonthMessage(*month));
            SetPeriodToMonth(*parsed);
            return std::nullopt;
        }
        if (fromTo)
            return ReadFromTo();
        SetPeriodToMonth(TodaysMonth());
        return std::nullopt;
    }

    // Depends on the settings and on today_, so LoadSettings and the reading of --today must come
    // first.
    AccountingMonth TodaysMonth() const {
        SystemTime today;
        UnpackDate(today, today_);
        return AccountingMonthOf(ledger_.settings, today);
    }

    // The first and last day of an accounting month under the current settings. The third argument
    // to MonthRange is false for a start day of 1, the ordinary calendar month.
    DateRange RangeOf(const AccountingMonth& month) const {
        const SettingsBlock& settings = ledger_.settings;
        const int startDay = MonthStartDay(settings.customMonthStart, settings.monthStartDay);
        return MonthRange(month.month, month.year, startDay != 1, startDay);
    }

    void SetPeriodToMonth(const AccountingMonth& month) {
        const DateRange range = RangeOf(month);
        ledger_.period.periodFrom = range.from;
        ledger_.period.periodTo = range.to;
    }

    std::optional<Failure> ReadUser() {
        const std::optional<std::string> user = Value("--user");
        if (!user)
            return std::nullopt;
        const std::optional<uint32_t> number = ParseUser(*user);
        if (!number)
            return WrongUse(BadUserMessage(*user));
        ledger_.period.listUserFilter = *number;
        return std::nullopt;
    }

    std::optional<Failure> CheckCommandOptions() const {
        if (options_.command == "export") {
            const std::optional<std::string> format = Value("--format");
            if (!format)
                return WrongUse(NoFormatMessage());
            if (*format != "csv" && *format != "json")
                return WrongUse(UnknownFormatMessage(*format));
        }
        if (options_.command == "chart") {
            if (!Value("--output"))
                return WrongUse(NoChartOutputMessage());
            if (auto failure = CheckChartPeriod())
                return failure;
        }
        return std::nullopt;
    }

    std::optional<Failure> CheckChartPeriod() const {
        const ListPeriod& period = ledger_.period;
        if (period.periodFrom > period.periodTo)
            return WrongUse(FromAfterToMessage());
        // Both ends count, hence the start at 1: 01.01.2004 to 31.12.2004 makes 366 and passes,
        // and one day more makes 367 and is refused. The walk stops at the limit, however long the
        // period is. Without this check DailyFigures would cut the chart short.
        uint32_t days = 1;
        for (PackedDate date = period.periodFrom; date < period.periodTo; date = NextDay(date))
            if (++days > kMaxChartDays)
                return WrongUse(ChartTooLongMessage(kMaxChartDays));
        return std::nullopt;
    }

    // One writer per data folder: the program while it runs, or one command. Taken once and
    // kept until the command ends.
    FolderLockResult TakeFolder(std::chrono::milliseconds wait) {
        // Import takes the folder before it calls LoadTable, which may ask for it again; answering
        // Taken for a lock already held keeps the command from blocking itself.
        if (folderLock_.held())
            return FolderLockResult::Taken;
        return folderLock_.Take(paths_.programDirectory, wait);
    }

    // The table with its fallbacks. A backup that was used becomes the data file again when
    // the folder is free at once (a command that only reads never waits); while another
    // writer holds it, the data file is that writer's to restore.
    std::optional<Failure> LoadTable() {
        if (AllocateConnectionTable(paths_, ledger_.table) != 0)
            return Failure{NoMemoryForTableMessage()};
        tableRead_ = ReadConnectionTable(paths_, ledger_.table, files_);
        // Only Held stops the restoring; any other answer, even one without a lock, goes on to it.
        if (tableRead_.source == TableSource::Backup &&
            TakeFolder(std::chrono::milliseconds(0)) != FolderLockResult::Held) {
            // Read again now that the folder is taken: another writer may have restored or changed
            // the data file since the first read, and writing the older table back would undo
            // that.
            tableRead_ = ReadConnectionTable(paths_, ledger_.table, files_);
            if (tableRead_.source == TableSource::Backup)
                WriteDataFile(paths_, ledger_.table, files_);
        }
        // A missing file is an empty table; one that is there but cannot be read is not.
        if (tableRead_.source == TableSource::Nothing && AnyTableFileThere())
            return Failure{UnreadableDataFileMessage(Utf8Of(paths_.dataFile()))};
        return std::nullopt;
    }

    bool AnyTableFileThere() const {
        for (const fs::path& path :
             {paths_.dataFile(), paths_.backupFile(), paths_.windowsBackupFile()}) {
            std::error_code error;
            // symlink_status looks at the link itself, so a link whose target is gone still counts
            // as there.
            if (!path.empty() && fs::exists(fs::symlink_status(path, error)))
                return true;
        }
        return false;
    }

    // The whole list is put together in CP1250 and turned into UTF-8 in one pass, and
    // written at once: per cell, the stream and the conversions cost more than the build.
    std::optional<Failure> PrintList(const ListTotals& totals) {
        const std::string text = Cp1250ToUtf8(ListText(ledger_.model, totals));
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        out_.flush();
        return std::nullopt;
    }

    // The visible columns' headers, a line per row with its cells and a line per total, the
    // fields of a line separated by tabs. The first column carries the list item and shows
    // nothing.
    static std::string ListText(const ListModel& model, const ListTotals& totals) {
        const auto& columns = model.columns();
        std::string text;
        // Room for about 12 bytes a cell, with one extra row for the headers. It is an estimate,
        // and longer text makes the string grow.
        text.reserve((model.rowCount() + 1) * columns.size() * 12);
        for (size_t c = 1; c < columns.size(); ++c) {
            if (c > 1)
                text += '\t';
            text += columns[c].header;
        }
        text += '\n';
        for (size_t row = 0; row < model.rowCount(); ++row) {
            for (size_t c = 1; c < columns.size(); ++c) {
                if (c > 1)
                    text += '\t';
                text += model.cell(row, c);
            }
            text += '\n';
        }
        const std::array<std::string, 7>& names = ListTotalNames();
        // These follow the order of ListTotalNames, since the loop pairs names and values by
        // index. A new total needs its entry in both places.
        const std::string* values[] = {&totals.connections, &totals.timeOnLine,      &totals.sent,
                                       &totals.received,    &totals.averageTransfer, &totals.units,
                                       &totals.totalCost};
        for (size_t i = 0; i < names.size(); ++i)
            ((text += names[i]) += '\t') += *values[i] + '\n';
        return text;
    }

    std::optional<Failure> Report(const ListTotals& totals) {
        const ListPeriod& period = ledger_.period;
        const std::string text = ledger_.ReportText(
            ledger_.MakeReportRequest(period.periodFrom, period.periodTo, totals));
        if (WriteReportFile(paths_.programDirectory, text, files_) != 0)
            return Failure{CannotSaveError(Utf8Of(paths_.programDirectory / kReportFileName)),
                           kCliFailure};
        return std::nullopt;
    }

    // To --output through a temporary file renamed into place, or else to the output stream,
    // as `write` makes it.
    template <class Write> std::optional<Failure> WriteOutput(Write write) {
        // OpenOutput gives null when it cannot open the target, with the reason in refusal. Errors
        // while writing are collected by Finish, so its answer decides whether the command
        // succeeded, and without --output the message names the standard output.
        std::string refusal;
        const std::optional<std::string> name = Value("--output");
        const std::unique_ptr<Output> output = OpenOutput(name, out_, refusal);
        if (!output)
            return Failure{refusal};
        write(*output);
        if (!output->Finish())
            return Failure{CannotSaveError(name.value_or(StandardOutputName())), kCliFailure};
        return std::nullopt;
    }

    // Each row is written as it is priced, so an export of any length needs no more memory
    // than one of a few rows.
    std::optional<Failure> Export() {
        // CheckCommandOptions let csv and json through and nothing else, so a format that is not
        // csv is JSON.
        const bool csv = Value("--format") == "csv";
        return WriteOutput([&](Output& output) {
            if (csv)
                WriteCsv(ledger_, output);
            else
                WriteJson(ledger_, output);
        });
    }

    // The report's summary lines as the report writes them, after the period, and then the
    // time statistics counted from today, aligned with them.
    std::optional<Failure> Summary(const ListTotals& totals) {
        const ListPeriod& period = ledger_.period;
        std::string text = AlignedLine("Okres", FormatDate(period.periodFrom) + " - " +
                                                    FormatDate(period.periodTo)) +
                           "\r\n";
        text += BuildReportSummary(ledger_.settings, period.listUserFilter, totals);
        text += TimeStatisticsHeading() + FormatDate(today_) + ":\r\n\r\n";
        // Counted from the whole table for the chosen user, whatever period the lines above cover;
        // the month's figure is passed in because it comes from a list of its own.
        const TimeStatistics statistics =
            CountTimeStatistics(ledger_.table, period.listUserFilter, today_, TodaysMonthSeconds());
        const std::pair<std::string, uint32_t> lines[] = {
            {"Dzisiaj", statistics.todaySeconds},
            {"W tygodniu", statistics.weekSeconds},
            {MonthName(TodaysMonth().month), statistics.monthSeconds},
            {"Razem", statistics.allSeconds},
        };
        for (const auto& [label, seconds] : lines)
            text += AlignedLine(label, TimeStatisticText(seconds, false));
        const BudgetReport budget = TodaysBudget();
        text += BillingMonthHeading() + FormatDate(budget.use.month.from) + " - " +
                FormatDate(budget.use.month.to) + ":\r\n\r\n";
        text += AlignedLines(BudgetEstimateLines(budget));
        // Converted once, at the end: padding counted on UTF-8 would shift the values after labels
        // with Polish letters.
        out_ << Utf8Lines(text);
        out_.flush();
        return std::nullopt;
    }

    // The time of the list of the accounting month that contains today, as the main window
    // shows it under the month's name.
    uint32_t TodaysMonthSeconds() const {
        const DateRange range = RangeOf(TodaysMonth());
        const ListPeriod month{range.from, range.to, ledger_.period.listUserFilter};
        // A separate state, model and sums keep this month's list apart from the one in ledger_,
        // whose period may be another.
        TariffState state;
        ListModel model;
        ListSums sums;
        BuildList(ledger_.table, ledger_.settings, month, state, model, sums);
        return sums.totalSeconds;
    }

    BudgetReport TodaysBudget() const {
        return MakeBudgetReport(ledger_.table, ledger_.settings,
                                LoadIniFile(paths_.programDirectory / kIniFileName, files_),
                                today_);
    }

    std::optional<Failure> Budget() {
        const BudgetReport report = TodaysBudget();
        // The JSON already ends its lines with line feeds and goes out unchanged; the aligned
        // lines are CP1250 with CR LF and need converting.
        out_ << (Value("--json") ? BudgetJson(report)
                                 : Utf8Lines(AlignedLines(BudgetLines(report))));
        out_.flush();
        return std::nullopt;
    }

    std::optional<Failure> Chart(const ListTotals& totals) {
        const ListPeriod& period = ledger_.period;
        const std::vector<ListedRow> rows = ListedRows(ledger_);
        ChartText text;
        text.period = FormatDate(period.periodFrom) + " - " + FormatDate(period.periodTo);
        // The user's name and the totals come in CP1250, while ChartText holds UTF-8.
        text.user = Cp1250ToUtf8(UserFilterText(ledger_.settings, period.listUserFilter));
        text.timeTotal = Cp1250ToUtf8(totals.timeOnLine);
        text.costTotal = Cp1250ToUtf8(totals.totalCost);
        // The picture is complete before WriteOutput opens the target, so running out of memory
        // while building it leaves no file begun.
        const std::string svg =
            ChartSvg(DailyFigures(period.periodFrom, period.periodTo, rows), text);
        return WriteOutput([&](Output& output) { output.Write(svg); });
    }

    // The current tariff of taryfon.cfg into a tariff file named after it.
    std::optional<Failure> SaveTariff() {
        const std::optional<std::string> file = Value("--save");
        if (!file)
            return WrongUse(NoSaveOptionMessage());
        // Checked before anything is written. The same path then also supplies the name stored for
        // the tariff.
        if (!IsTariffFileName(PathOf(*file)))
            return WrongUse(NotTariffFileMessage(*file));
        std::string error;
        if (SaveTariffFile(PathOf(*file), TariffNameOf(PathOf(*file)), ledger_.settings, error,
                           files_) != 0)
            return Failure{error};
        return std::nullopt;
    }

    std::optional<Failure> Compare() {
        const ListPeriod& period = ledger_.period;
        if (period.periodFrom > period.periodTo)
            return WrongUse(FromAfterToMessage());
        if (options_.positional.empty())
            return WrongUse(NoTariffFilesMessage());
        std::string error;
        const std::optional<std::vector<ComparedTariff>> tariffs =
            ReadComparedTariffs(options_.positional, error, files_);
        if (!tariffs)
            return Failure{error};
        // The current tariff is priced under its own name beside those from the files, over the
        // same table and period.
        const std::vector<ComparisonRow> rows =
            CompareTariffs(ledger_.table, ledger_.settings, period, kCurrentTariffName, *tariffs);
        out_ << (Value("--json") ? ComparisonJson(period, rows)
                                 : ComparisonText(ledger_.settings, period, rows));
        out_.flush();
        return std::nullopt;
    }

    // Reads the log, takes the folder, loads the table, imports, sorts and saves. The lock comes
    // before LoadTable so that no other writer can change the data between reading and saving.
    std::optional<Failure> Import() {
        if (options_.positional.size() != 1)
            return WrongUse(NoLogFileMessage());
        // Read before the lock is asked for, so a bad file name fails without waiting for another
        // writer.
        const std::optional<std::vector<uint8_t>> log =
            ReadFileBytes(PathOf(options_.positional[0]));
        if (!log)
            return Failure{UnreadableFileMessage(options_.positional[0])};
        // A folder that cannot hold the lock file (a read-only one) is imported into as before.
        if (TakeFolder(kFolderLockWait) == FolderLockResult::Held)
            return Failure{FolderTakenMessage(Utf8Of(paths_.programDirectory))};
        if (auto failure = LoadTable())
            return failure;
        // This refusal and the next come before the table is changed, so there is nothing to undo.
        if (tableRead_.bytesBehind)
            return Failure{Cp1250ToUtf8(BytesBehindTableMessage())};
        if (!ImportCommandEnabled(ledger_.table))
            return Failure{ImportNeedsEmptyTableMessage()};
        const ImportResult result = ImportRpModemBytes(*log, ledger_.table);
        ledger_.table.Sort();
        // The result is held back until the counts are printed, so the user sees what the log
        // contained even when saving failed.
        const int saved = SaveConnectionTable(paths_, ledger_.table, files_);
        out_ << ImportSummaryLine(result.added, result.dropped, result.unreadable) << '\n';
        out_.flush();
        if (saved != 0)
            return Failure{CannotSaveError(Utf8Of(paths_.dataFile()))};
        // Reported after the save: the connections that fitted are already in the data file, yet
        // the command still ends with a failure.
        if (result.tableFull)
            return Failure{TableFullImportMessage()};
        return std::nullopt;
    }

    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    Files& files_;
    // Zero stands for an unknown day until --today replaces it.
    PackedDate today_ = 0;
    std::string windowsDirectory_;
    bool windowsDirectoryGiven_ = false;
    DataFilePaths paths_;
    Ledger ledger_;
    // How the last read of the table went; Import needs it after LoadTable to see whether bytes
    // were left behind the table.
    TableRead tableRead_;
    FolderLock folderLock_;
};

} // namespace

// The entry point. Help answers and finished commands go on to the output check at the end; a
// wrong use found by ParseOptions returns early with a usage hint. Other failures, including those
// Command returns, share the last message line, without a hint.
int RunCli(const std::vector<std::string>& arguments, const std::string& systemWindowsDirectory,
           std::ostream& out, std::ostream& err, PackedDate systemToday) {
    std::optional<Failure> failure;
    try {
        Options options;
        if (const std::optional<int> status = RunHelp(arguments, out, err)) {
            // RunHelp has already written its message and hint, so nothing is added here.
            if (*status != kCliSuccess)
                return *status;
        } else if ((failure = ParseOptions(arguments, options))) {
            // A wrong use: what was wrong and how the command is called.
            err << "taryfon-cli: " << failure->message << '\n'
                << UsageHint(FindCommandUsage(options.command));
            return failure->status;
        } else if (options.help) {
            // The lookup cannot give null here, as ParseOptions has refused any name it does not
            // find.
            out << CommandHelpText(*FindCommandUsage(options.command));
        } else {
            // The command's files are those on the disk.
            failure =
                Command(options, systemWindowsDirectory, systemToday, out, err, DiskFiles()).Run();
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory in any stage above ends as an ordinary failure with a message and
        // a status.
        failure = Failure{NoMemoryMessage()};
    }
    // What the standard output did not take (a full disk, a closed pipe) is a failure too.
    out.flush();
    // The stream is tested after the flush, when buffered text has been handed on. An earlier
    // failure keeps its own message.
    if (!failure && !out.good())
        failure = Failure{CannotSaveError(StandardOutputName())};
    if (!failure)
        return kCliSuccess;
    err << "taryfon-cli: " << failure->message << '\n';
    return failure->status;
}

} // namespace taryfon
