#include "cli/cli.h"

#include "core/connection_table.h"
#include "core/cp1250.h"
#include "core/dates.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "reports/ledger.h"
#include "reports/rpmodem_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

namespace taryfon {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

struct Failure {
    std::string message;
};

struct Options {
    std::string command;
    std::map<std::string, std::string> values;
    std::vector<std::string> positional;
};

const std::vector<std::string>& ValueOptions() {
    static const std::vector<std::string> kOptions = {"--dir", "--from", "--to", "--user",
                                                      "--windows-dir"};
    return kOptions;
}

std::optional<Failure> ParseOptions(const std::vector<std::string>& arguments, Options& options) {
    if (arguments.empty())
        return Failure{"brak polecenia (report, list lub import)"};
    options.command = arguments[0];
    if (options.command != "report" && options.command != "list" && options.command != "import")
        return Failure{"nieznane polecenie: " + options.command};
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            options.positional.push_back(argument);
            continue;
        }
        if (std::find(ValueOptions().begin(), ValueOptions().end(), argument) ==
            ValueOptions().end())
            return Failure{"nieznana opcja: " + argument};
        if (i + 1 == arguments.size())
            return Failure{"brak wartości opcji " + argument};
        if (options.values.contains(argument))
            return Failure{"opcja podana dwa razy: " + argument};
        options.values[argument] = arguments[++i];
    }
    return std::nullopt;
}

// DD.MM.YYYY, a real calendar date.
std::optional<PackedDate> ParseDate(const std::string& text) {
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
    return ValidDate(parts[2], parts[1], parts[0]);
}

std::optional<uint32_t> ParseUser(const std::string& text) {
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    uint32_t user = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        user = user * 10 + static_cast<uint32_t>(c - '0');
    }
    if (user > kUserSlotCount)
        return std::nullopt;
    return user;
}

class Command {
public:
    Command(const Options& options, const std::string& systemWindowsDirectory, std::ostream& out,
            std::ostream& err)
        : options_(options), out_(out), err_(err) {
        const auto windows = options.values.find("--windows-dir");
        windowsDirectoryGiven_ = windows != options.values.end();
        windowsDirectory_ = windowsDirectoryGiven_ ? windows->second : systemWindowsDirectory;
    }

    std::optional<Failure> Run() {
        if (auto failure = ReadDirectory())
            return failure;
        if (options_.command == "import")
            return Import();
        if (auto failure = ReadPeriod())
            return failure;
        if (!options_.positional.empty())
            return Failure{"nieoczekiwany argument: " + options_.positional[0]};
        LoadSettings(paths_.programDirectory / kSettingsFileName, ledger_.settings);
        if (auto failure = LoadTable())
            return failure;
        ledger_.Rebuild();
        const ListTotals totals = ledger_.Totals();
        return options_.command == "list" ? PrintList(totals) : Report(totals);
    }

private:
    std::optional<Failure> ReadDirectory() {
        const auto dir = options_.values.find("--dir");
        if (dir == options_.values.end())
            return Failure{"brak opcji --dir"};
        std::error_code error;
        if (!fs::is_directory(PathOf(dir->second), error))
            return Failure{"katalog nie istnieje: " + dir->second};
        paths_.programDirectory = PathOf(dir->second);
        if (windowsDirectory_.empty())
            return std::nullopt;
        if (fs::is_directory(PathOf(windowsDirectory_), error))
            paths_.windowsDirectory = PathOf(windowsDirectory_);
        else if (windowsDirectoryGiven_)
            return Failure{"katalog nie istnieje: " + windowsDirectory_};
        return std::nullopt;
    }

    std::optional<Failure> ReadPeriod() {
        for (const char* name : {"--from", "--to"}) {
            const auto value = options_.values.find(name);
            if (value == options_.values.end())
                return Failure{std::string("brak opcji ") + name};
            const std::optional<PackedDate> date = ParseDate(value->second);
            if (!date)
                return Failure{"zła data (DD.MM.RRRR): " + value->second};
            (std::string(name) == "--from" ? ledger_.period.periodFrom : ledger_.period.periodTo) =
                *date;
        }
        const auto user = options_.values.find("--user");
        if (user != options_.values.end()) {
            const std::optional<uint32_t> number = ParseUser(user->second);
            if (!number)
                return Failure{"zły numer użytkownika (0..10): " + user->second};
            ledger_.period.listUserFilter = *number;
        }
        return std::nullopt;
    }

    std::optional<Failure> LoadTable() {
        if (AllocateConnectionTable(paths_, ledger_.table) != 0)
            return Failure{"brak pamięci na tabelę połączeń"};
        LoadConnectionTable(paths_, ledger_.table);
        return std::nullopt;
    }

    std::optional<Failure> PrintList(const ListTotals& totals) {
        const auto& columns = ledger_.model.columns();
        // The first column carries the list item and shows nothing.
        for (size_t c = 1; c < columns.size(); ++c)
            out_ << (c > 1 ? "\t" : "") << Cp1250ToUtf8(columns[c].header);
        out_ << '\n';
        for (size_t row = 0; row < ledger_.model.rowCount(); ++row) {
            for (size_t c = 1; c < columns.size(); ++c)
                out_ << (c > 1 ? "\t" : "") << Cp1250ToUtf8(ledger_.model.cell(row, c));
            out_ << '\n';
        }
        const std::pair<const char*, const std::string*> fields[] = {
            {"Liczba połączeń", &totals.connections},
            {"Czas na linii", &totals.timeOnLine},
            {"Wysłane dane", &totals.sent},
            {"Pobrane dane", &totals.received},
            {"Transfer średni", &totals.averageTransfer},
            {"Liczba jednostek", &totals.units},
            {"Koszt łączny", &totals.totalCost},
        };
        for (const auto& [name, text] : fields)
            out_ << name << '\t' << Cp1250ToUtf8(*text) << '\n';
        out_.flush();
        return std::nullopt;
    }

    std::optional<Failure> Report(const ListTotals& totals) {
        const ListPeriod& period = ledger_.period;
        const std::string text = ledger_.ReportText(
            ledger_.MakeReportRequest(period.periodFrom, period.periodTo, totals));
        if (WriteReportFile(paths_.programDirectory, text) != 0)
            return Failure{"nie można zapisać " +
                           Utf8Of(paths_.programDirectory / kReportFileName)};
        return std::nullopt;
    }

    std::optional<Failure> Import() {
        if (options_.values.contains("--from") || options_.values.contains("--to") ||
            options_.values.contains("--user"))
            return Failure{"import nie przyjmuje opcji --from, --to ani --user"};
        if (options_.positional.size() != 1)
            return Failure{"podaj jeden plik dziennika RpModem"};
        const std::optional<std::vector<uint8_t>> log =
            ReadFileBytes(PathOf(options_.positional[0]));
        if (!log)
            return Failure{"nie można odczytać pliku: " + options_.positional[0]};
        if (auto failure = LoadTable())
            return failure;
        if (!ImportCommandEnabled(ledger_.table))
            return Failure{"import jest możliwy tylko do pliku danych z co najwyżej jednym "
                           "wpisem"};
        const ImportResult result = ImportRpModemBytes(*log, ledger_.table);
        ledger_.table.Sort();
        const int saved = SaveConnectionTable(paths_, ledger_.table);
        out_ << "Dodano wpisów: " << result.added << ", usunięto najstarszych: " << result.dropped;
        if (result.unreadable > 0)
            out_ << ", nieczytelnych linii: " << result.unreadable;
        out_ << '\n';
        out_.flush();
        if (saved != 0)
            return Failure{"nie można zapisać " + Utf8Of(paths_.dataFile())};
        if (result.tableFull)
            return Failure{"tabela połączeń jest pełna, zaimportowano część wpisów"};
        return std::nullopt;
    }

    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string windowsDirectory_;
    bool windowsDirectoryGiven_ = false;
    DataFilePaths paths_;
    Ledger ledger_;
};

} // namespace

int RunCli(const std::vector<std::string>& arguments, const std::string& systemWindowsDirectory,
           std::ostream& out, std::ostream& err) {
    Options options;
    std::optional<Failure> failure = ParseOptions(arguments, options);
    if (!failure)
        failure = Command(options, systemWindowsDirectory, out, err).Run();
    if (!failure)
        return kCliSuccess;
    err << "taryfon-cli: " << failure->message << '\n';
    return kCliFailure;
}

} // namespace taryfon
