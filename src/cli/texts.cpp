/*
 * Supplies the Polish wording of the console commands and prints nothing itself. The two constant
 * tables feed cli/usage.cpp, which lays out the help and reads option names out of the synopses,
 * so an edit there changes more than wording. Texts returned by reference are function-local
 * statics, built at the first call and kept until the program ends; those in CP1250 are converted
 * at that moment. Messages returned by value are built anew at each call, and the error messages
 * carry no final line break.
 */
#include "cli/texts.h"

#include "core/cp1250.h"

namespace taryfon {
namespace {

// Each row holds name, synopsis, purpose and example, and the help lists the commands in this
// order. CommandOptionNames collects the options from the synopsis, so one left out there is
// missing from the command's help. A purpose begins with a small letter and has no full stop,
// because CommandHelpText capitalises it and adds the stop, while the general help shows it as it
// stands.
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

// A null value marks an option that takes none, and its label is then the name alone. A command's
// help follows the order of this table, not that of the synopsis, and leaves out an option without
// a row. Every name in kCommonOptions needs a row, because GeneralHelpText dereferences what it
// finds.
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

} // namespace

// The position tells which total a name belongs to, so the order matters, and the count of seven
// is part of the return type. In CP1250 each letter is one byte: "Liczba połączeń" takes 15 bytes,
// against 18 in UTF-8.
const std::array<std::string, 7>& ListTotalNames() {
    static const std::array<std::string, 7> kNames = {
        Utf8ToCp1250("Liczba połączeń"), Utf8ToCp1250("Czas na linii"),
        Utf8ToCp1250("Wysłane dane"),    Utf8ToCp1250("Pobrane dane"),
        Utf8ToCp1250("Transfer średni"), Utf8ToCp1250("Liczba jednostek"),
        Utf8ToCp1250("Koszt łączny"),
    };
    return kNames;
}

// The text starts with CR LF, unlike the help, which uses a bare LF, and ends with a space so that
// the day can follow directly.
const std::string& TimeStatisticsHeading() {
    static const std::string text =
        Utf8ToCp1250("\r\n  Statystyka czasu wszystkich połączeń, dzień ");
    return text;
}

const std::string& BillingMonthHeading() {
    static const std::string text = Utf8ToCp1250("\r\n  Miesiąc rozliczeniowy ");
    return text;
}

// This label and the three after it are bare words without colon or padding; the separator is the
// caller's to add.
const std::string& NoBudgetLabel() {
    static const std::string text = Utf8ToCp1250("Budżet");
    return text;
}

const std::string& BudgetLeftLabel() {
    static const std::string text = Utf8ToCp1250("Pozostało");
    return text;
}

const std::string& BudgetPerDayLabel() {
    static const std::string text = Utf8ToCp1250("Na dzień");
    return text;
}

const std::string& BudgetWarnedLabel() {
    static const std::string text = Utf8ToCp1250("Ostrzeżono");
    return text;
}

std::string NoCommandMessage() {
    return "brak polecenia";
}

// The view is copied into a string because a literal and a string_view cannot be joined with +;
// the messages below do the same.
std::string UnknownCommandMessage(std::string_view command) {
    return "nieznane polecenie: " + std::string(command);
}

std::string UnknownOptionMessage(std::string_view option) {
    return "nieznana opcja: " + std::string(option);
}

// The option is given with its dashes: "tariff" and "--json" make "tariff nie przyjmuje opcji
// --json".
std::string OptionNotTakenMessage(std::string_view command, std::string_view option) {
    return std::string(command) + " nie przyjmuje opcji " + std::string(option);
}

std::string OptionTwiceMessage(std::string_view option) {
    return "opcja podana dwa razy: " + std::string(option);
}

std::string NoOptionValueMessage(std::string_view option) {
    return "brak wartości opcji " + std::string(option);
}

std::string JsonAndFormatMessage(std::string_view format) {
    return "--json i --format " + std::string(format) + " wykluczają się";
}

std::string UnexpectedArgumentMessage(std::string_view argument) {
    return "nieoczekiwany argument: " + std::string(argument);
}

// The same words as NoOptionMessage("--dir") gives, so the two should be changed together.
std::string NoDirOptionMessage() {
    return "brak opcji --dir";
}

std::string NoFolderMessage(std::string_view folder) {
    return "katalog nie istnieje: " + std::string(folder);
}

std::string NoOptionMessage(std::string_view option) {
    return "brak opcji " + std::string(option);
}

// The expected form comes first and the rejected text last, exactly as it was passed in.
std::string BadDateMessage(std::string_view text) {
    return "zła data (DD.MM.RRRR): " + std::string(text);
}

std::string NoTodayMessage() {
    return "nie znam dzisiejszej daty: podaj --today DD.MM.RRRR";
}

std::string MonthAndRangeMessage() {
    return "podaj --month albo --from i --to, nie oba";
}

std::string BadMonthMessage(std::string_view text) {
    return "zły miesiąc (MM.RRRR): " + std::string(text);
}

// The range includes 0, which the --user row of kOptions explains as all users; the limits in both
// places have to agree.
std::string BadUserMessage(std::string_view text) {
    return "zły numer użytkownika (0..10): " + std::string(text);
}

// The format names are also written in the message for an unknown format, in the export synopsis
// and in the --format row, so a new format touches all of them.
std::string NoFormatMessage() {
    return "brak opcji --format (csv lub json)";
}

std::string UnknownFormatMessage(std::string_view format) {
    return "nieznany format: " + std::string(format) + " (csv lub json)";
}

std::string NoChartOutputMessage() {
    return "brak opcji --output (plik SVG)";
}

std::string FromAfterToMessage() {
    return "data --from jest późniejsza niż --to";
}

// The limit is passed in here, but the chart row of kCommands has 366 written out, so a new limit
// has to be entered there too.
std::string ChartTooLongMessage(uint32_t days) {
    return "wykres obejmuje najwyżej " + std::to_string(days) + " dni";
}

std::string NoMemoryForTableMessage() {
    return "brak pamięci na tabelę połączeń";
}

// Says that the copy could not be read either, so it is true only after both reads have failed.
std::string UnreadableDataFileMessage(std::string_view file) {
    return "nie można odczytać pliku danych " + std::string(file) + " ani jego kopii";
}

// The phrase means "to the standard output" and brings its own preposition, so the sentence around
// it must not add one.
std::string StandardOutputName() {
    return "na standardowe wyjście";
}

std::string NoSaveOptionMessage() {
    return "brak opcji --save (plik .taryfa)";
}

std::string NotTariffFileMessage(std::string_view file) {
    return "plik taryfy musi mieć rozszerzenie .taryfa: " + std::string(file);
}

std::string NoTariffFilesMessage() {
    return "podaj co najmniej jeden plik taryfy";
}

std::string NoLogFileMessage() {
    return "podaj jeden plik dziennika RpModem";
}

std::string UnreadableFileMessage(std::string_view file) {
    return "nie można odczytać pliku: " + std::string(file);
}

// Names both possible holders of the folder without saying which one it is. The menu path is
// written out as plain text, so it has to follow any renaming in the program's menu.
std::string FolderTakenMessage(std::string_view folder) {
    return "katalog " + std::string(folder) +
           " jest zajęty przez działający program Taryfon albo inny import: "
           "zaimportuj dziennik z menu programu (Plik > Import z... > "
           "RpModem 3.xx) albo najpierw zamknij program";
}

// The limit of one entry is also stated in the import row of kCommands.
std::string ImportNeedsEmptyTableMessage() {
    return "import jest możliwy tylko do pliku danych z co najwyżej jednym wpisem";
}

// Tells the user that part of the entries did go in, so it does not fit an import that was given
// up entirely.
std::string TableFullImportMessage() {
    return "tabela połączeń jest pełna, zaimportowano część wpisów";
}

// Promises that nothing was saved, so it may be used only while no result has been put in place.
std::string NoMemoryMessage() {
    return "brak pamięci: polecenie przerwane, nic nie zapisano";
}

// Counts of 12, 3 and 0 give "Dodano wpisów: 12, usunięto najstarszych: 3"; with 2 unreadable
// lines ", nieczytelnych linii: 2" follows. A zero for the dropped entries is still shown. As the
// numbers stand after the colons, the nouns need no form to suit them.
std::string ImportSummaryLine(uint32_t added, uint32_t dropped, uint32_t unreadable) {
    std::string text = "Dodano wpisów: " + std::to_string(added) +
                       ", usunięto najstarszych: " + std::to_string(dropped);
    if (unreadable > 0)
        text += ", nieczytelnych linii: " + std::to_string(unreadable);
    return text;
}

// RefusedOutput passes the program's own spelling of the file and the option as it was given; the
// two can differ, for instance when the option names a link.
std::string ProgramFileOutputMessage(std::string_view programFile, std::string_view output) {
    return "wynik nie może zastąpić pliku programu " + std::string(programFile) + ": " +
           std::string(output);
}

// Not converted to CP1250, unlike the summary labels above. ChartDescription starts with it as
// well, so a change here shows in the chart.
const std::string& UserLabel() {
    static const std::string text = "Użytkownik: ";
    return text;
}

const std::string& ChartTitle() {
    static const std::string text = "Czas na linii i koszt połączeń";
    return text;
}

const std::string& ChartDayByDay() {
    static const std::string text = "dzień po dniu";
    return text;
}

// The unit is part of the title, so the values on this axis have to be in minutes, and those on
// the cost axis in złoty.
const std::string& ChartTimeAxisTitle() {
    static const std::string text = "Czas na linii [min]";
    return text;
}

const std::string& ChartCostAxisTitle() {
    static const std::string text = "Koszt [zł]";
    return text;
}

// The three values go in unchanged, so any escaping the chart needs has to be done before the
// call.
std::string ChartDescription(std::string_view user, std::string_view time, std::string_view cost) {
    return UserLabel() + std::string(user) + "; czas na linii: " + std::string(time) +
           "; koszt łączny: " + std::string(cost);
}

// The span refers to a constant table that lives as long as the program, so pointers to its rows
// stay valid; the option table works the same way.
std::span<const CommandUsage> CommandUsageTexts() {
    return kCommands;
}

std::span<const OptionUsage> OptionUsageTexts() {
    return kOptions;
}

// Ends right after the "Polecenia:" line, so the rows of the commands have to come next.
std::string HelpHeading(std::string_view version) {
    return "taryfon-cli " + std::string(version) +
           " - lista, wykaz, import i eksport połączeń Taryfonu bez okna\n\n"
           "Użycie: taryfon-cli POLECENIE OPCJE...\n"
           "        taryfon-cli help POLECENIE  (albo: taryfon-cli POLECENIE --help)\n"
           "        taryfon-cli --version\n\n"
           "Polecenia:\n";
}

const std::string& CommonOptionsHeading() {
    static const std::string text = "\nKażde polecenie przyjmuje też:\n";
    return text;
}

const std::string& OptionsHeading() {
    static const std::string text = "Opcje:\n";
    return text;
}

// Ends with the indent and no line break, so the example continues on that line.
const std::string& ExampleHeading() {
    static const std::string text = "\nPrzykład:\n  ";
    return text;
}

// The line breaks at both ends set the note apart from the common options above and the exit
// statuses below.
const std::string& DatesNote() {
    static const std::string text = "\nDaty mają postać DD.MM.RRRR, miesiące MM.RRRR.\n\n";
    return text;
}

// Scripts rely on these numbers, so the line has to match what the commands return.
const std::string& ExitStatuses() {
    static const std::string text =
        "Kod wyjścia: 0 - wykonano, 1 - praca się nie powiodła, 2 - złe użycie.\n";
    return text;
}

// Has no line break at its end: the help adds an empty line after it, the hint a single break.
std::string CommandUsageLine(std::string_view command, std::string_view synopsis) {
    return "Użycie: taryfon-cli " + std::string(command) + " " + std::string(synopsis);
}

// Expects the names already joined, as CommandNames does with ", ".
std::string GeneralUsageHint(std::string_view commandNames) {
    return "Użycie: taryfon-cli POLECENIE OPCJE... (polecenia: " + std::string(commandNames) +
           ")\nWięcej: taryfon-cli --help\n";
}

std::string CommandUsageHint(std::string_view command, std::string_view synopsis) {
    return CommandUsageLine(command, synopsis) + "\nWięcej: taryfon-cli help " +
           std::string(command) + "\n";
}

} // namespace taryfon
