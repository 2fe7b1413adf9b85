#include "cli/usage.h"

#include <algorithm>

#ifndef TARYFON_VERSION
#error "TARYFON_VERSION comes from res/taryfon.manifest (src/cli/CMakeLists.txt)"
#endif

namespace taryfon {
namespace {

constexpr CommandUsage kCommands[] = {
    {"report", "--dir KATALOG --from DD.MM.RRRR --to DD.MM.RRRR [--user N]",
     "zapisuje wykaz połączeń okresu do pliku Wykaz.txt w katalogu --dir",
     "taryfon-cli report --dir C:\\Taryfon --from 01.03.2004 --to 31.03.2004"},
    {"list", "--dir KATALOG --from DD.MM.RRRR --to DD.MM.RRRR [--user N]",
     "wypisuje listę połączeń okresu i jej sumy, pola rozdzielone tabulatorem",
     "taryfon-cli list --dir C:\\Taryfon --from 01.03.2004 --to 31.03.2004 --user 1"},
    {"import", "--dir KATALOG PLIK_DZIENNIKA",
     "dopisuje połączenia z dziennika RpModem 3.xx do pliku danych z co najwyżej jednym wpisem",
     "taryfon-cli import --dir C:\\Taryfon C:\\RpModem\\RpModem.log"},
    {"export",
     "--dir KATALOG --from DD.MM.RRRR --to DD.MM.RRRR [--user N] (--format csv|json | --json) "
     "[--output PLIK]",
     "zapisuje połączenia okresu jako CSV albo JSON",
     "taryfon-cli export --dir C:\\Taryfon --from 01.03.2004 --to 31.03.2004 --json "
     "--output marzec.json"},
    {"summary",
     "--dir KATALOG [--month MM.RRRR | --from DD.MM.RRRR --to DD.MM.RRRR] [--user N] "
     "[--today DD.MM.RRRR]",
     "wypisuje sumy okresu (domyślnie bieżącego miesiąca rozliczeniowego) i statystykę czasu",
     "taryfon-cli summary --dir C:\\Taryfon --month 03.2004"},
    {"chart", "--dir KATALOG --from DD.MM.RRRR --to DD.MM.RRRR [--user N] --output PLIK",
     "zapisuje wykres czasu i kosztu dzień po dniu (najwyżej 366 dni) jako SVG",
     "taryfon-cli chart --dir C:\\Taryfon --from 01.03.2004 --to 31.03.2004 --output marzec.svg"},
    {"budget", "--dir KATALOG [--today DD.MM.RRRR] [--json]",
     "wypisuje budżet miesiąca rozliczeniowego: wykorzystanie, prognozę na koniec miesiąca "
     "i ile zostaje na dzień",
     "taryfon-cli budget --dir C:\\Taryfon --today 20.03.2004 --json"},
    {"tariff", "--dir KATALOG --save PLIK.taryfa",
     "zapisuje bieżącą taryfę z pliku taryfon.cfg do pliku taryfy",
     "taryfon-cli tariff --dir C:\\Taryfon --save biezaca.taryfa"},
    {"compare",
     "--dir KATALOG --from DD.MM.RRRR --to DD.MM.RRRR [--user N] [--json] PLIK.taryfa...",
     "porównuje koszt połączeń okresu w bieżącej taryfie i w taryfach z plików",
     "taryfon-cli compare --dir C:\\Taryfon --from 01.01.2004 --to 31.03.2004 nocny.taryfa"},
};

constexpr OptionUsage kOptions[] = {
    {"--dir", "KATALOG", "katalog z plikami programu (taryfon.dat, taryfon.cfg)"},
    {"--from", "DD.MM.RRRR", "pierwszy dzień okresu"},
    {"--to", "DD.MM.RRRR", "ostatni dzień okresu"},
    {"--month", "MM.RRRR", "miesiąc rozliczeniowy zamiast --from i --to"},
    {"--user", "N", "tylko połączenia użytkownika N (1..10); 0 - wszystkich"},
    {"--today", "DD.MM.RRRR", "dzień, od którego liczy się statystykę (domyślnie dzisiejszy)"},
    {"--format", "csv|json", "format zapisu"},
    {"--json", nullptr, "wynik w JSON (przy export to samo co --format json)"},
    {"--output", "PLIK", "plik wyniku, zapisany w całości albo wcale"},
    {"--save", "PLIK.taryfa", "plik taryfy do zapisania"},
    {"--windows-dir", "KATALOG",
     "katalog Windows z drugą kopią pliku danych (domyślnie systemowy)"},
};

constexpr const char kExitStatuses[] =
    "Kod wyjścia: 0 - wykonano, 1 - praca się nie powiodła, 2 - złe użycie.\n";

std::string OptionLabel(const OptionUsage& option) {
    std::string label = option.name;
    if (option.value)
        (label += ' ') += option.value;
    return label;
}

std::string Padded(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string CommandNames() {
    std::string names;
    for (const CommandUsage& command : kCommands) {
        if (!names.empty())
            names += ", ";
        names += command.name;
    }
    return names;
}

} // namespace

std::span<const CommandUsage> CommandUsages() {
    return kCommands;
}

const CommandUsage* FindCommandUsage(std::string_view name) {
    for (const CommandUsage& command : kCommands)
        if (name == command.name)
            return &command;
    return nullptr;
}

const OptionUsage* FindOptionUsage(std::string_view name) {
    for (const OptionUsage& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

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
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const char* ProgramVersion() {
    return TARYFON_VERSION;
}

std::string GeneralHelpText() {
    std::string text = std::string("taryfon-cli ") + ProgramVersion() +
                       " - lista, wykaz, import i eksport połączeń Taryfonu bez okna\n\n"
                       "Użycie: taryfon-cli POLECENIE OPCJE...\n"
                       "        taryfon-cli help POLECENIE  (albo: taryfon-cli POLECENIE --help)\n"
                       "        taryfon-cli --version\n\n"
                       "Polecenia:\n";
    size_t width = 0;
    for (const CommandUsage& command : kCommands)
        width = std::max(width, std::string_view(command.name).size());
    for (const CommandUsage& command : kCommands)
        text += "  " + Padded(command.name, width + 2) + command.purpose + "\n";
    text += "\nKażde polecenie przyjmuje też:\n";
    for (const char* name : kCommonOptions) {
        const OptionUsage& option = *FindOptionUsage(name);
        text += "  " + OptionLabel(option) + "  " + option.purpose + "\n";
    }
    text += "\nDaty mają postać DD.MM.RRRR, miesiące MM.RRRR.\n\n";
    text += kExitStatuses;
    return text;
}

std::string CommandHelpText(const CommandUsage& command) {
    std::string text = std::string("Użycie: taryfon-cli ") + command.name + " " + command.synopsis +
                       "\n\n" + Capitalised(command.purpose) + ".\n\nOpcje:\n";
    const std::vector<std::string> names = CommandOptionNames(command);
    std::vector<const OptionUsage*> options;
    size_t width = 0;
    for (const OptionUsage& option : kOptions) {
        if (std::find(names.begin(), names.end(), option.name) == names.end())
            continue;
        options.push_back(&option);
        width = std::max(width, OptionLabel(option).size());
    }
    for (const OptionUsage* option : options)
        text += "  " + Padded(OptionLabel(*option), width + 2) + option->purpose + "\n";
    text += std::string("\nPrzykład:\n  ") + command.example + "\n\n" + kExitStatuses;
    return text;
}

std::string UsageHint(const CommandUsage* command) {
    if (!command)
        return "Użycie: taryfon-cli POLECENIE OPCJE... (polecenia: " + CommandNames() +
               ")\nWięcej: taryfon-cli --help\n";
    return std::string("Użycie: taryfon-cli ") + command->name + " " + command->synopsis +
           "\nWięcej: taryfon-cli help " + command->name + "\n";
}

} // namespace taryfon
