/*
 * Gives each text of the options window as a reference to a string that is converted from UTF-8 to
 * CP1250 on the first call and then kept until the program ends. Because the strings are static
 * inside their functions, other static tables such as the one in OptionsPageTable can be built
 * from them without depending on the order in which source files are initialised. Callers may hold
 * the references but get CP1250 bytes, which need converting before a wide Windows call.
 */
#include "ui/options/texts.h"

#include "core/cp1250.h"

namespace taryfon {

// The conversion changes the length: "Ogólne" takes 7 bytes in UTF-8, where "ó" is two, and 6 in
// CP1250.
const std::string& GeneralPageText() {
    static const std::string kText = Utf8ToCp1250("Ogólne");
    return kText;
}

// The "Opcje/" prefix matches the captions that OptionsPageTable spells out as plain ASCII.
const std::string& GeneralPageCaption() {
    static const std::string kText = Utf8ToCp1250("Opcje/Ogólne");
    return kText;
}

const std::string& ChargesPageText() {
    static const std::string kText = Utf8ToCp1250("Opłaty");
    return kText;
}

const std::string& ChargesPageCaption() {
    static const std::string kText = Utf8ToCp1250("Opcje/Opłaty");
    return kText;
}

const std::string& BudgetPageText() {
    static const std::string kText = Utf8ToCp1250("Budżet");
    return kText;
}

const std::string& BudgetPageCaption() {
    static const std::string kText = Utf8ToCp1250("Opcje/Budżet");
    return kText;
}

// SaveOptions shows this and returns before it stores any page.
const std::string& SaveRefusedWhileMonitoringMessage() {
    static const std::string kText =
        Utf8ToCp1250("Zmiany nie zostaną zapamiętane, ponieważ prowadzony jest monitoring");
    return kText;
}

const std::string& ChooseWavTitle() {
    static const std::string kText = Utf8ToCp1250("-= Wybierz plik dźwiękowy typu *.wav =-");
    return kText;
}

// The adjacent literals join into one string, so the space at the end of "zawiera " keeps two
// words apart, and \r\n starts a new line in the message.
const std::string& UnstorableNameMessage() {
    static const std::string kText =
        Utf8ToCp1250("Nie można zapamiętać tego pliku: jego nazwa lub nazwa folderu zawiera "
                     "znaki, których plik ustawień nie obsługuje.\r\n"
                     "Wybierz plik o innej nazwie albo przenieś go do innego folderu.");
    return kText;
}

const std::string& NameTakenMessage() {
    static const std::string kText = Utf8ToCp1250("Podana nazwa już istnieje");
    return kText;
}

const std::string& NoNameMessage() {
    static const std::string kText = Utf8ToCp1250("Podaj nazwę użytkownika");
    return kText;
}

const std::string& LoggedOnUserMessage() {
    static const std::string kText =
        Utf8ToCp1250("Nie można usunąć użytkownika obecnie zalogowanego");
    return kText;
}

const std::string& TimeFormatMessage() {
    static const std::string kText =
        Utf8ToCp1250("Zmiany dobowe: błąd zapisu daty\r\nprawidłowy zapis to np. 08:00, 12:45");
    return kText;
}

const std::string& EndNotLaterMessage() {
    static const std::string kText =
        Utf8ToCp1250("Błąd: Zmiany dobowe\r\ngodzina \"do\" musi być wieksza");
    return kText;
}

// The lambda runs once, on the first call, and converts the lines one by one. Their order is the
// order of display: the last line is the heading for the moving holidays, so it must stay at the
// end. The leading spaces are part of the text and set the indent.
const std::vector<std::string>& FixedHolidayLines() {
    static const std::vector<std::string> kLines = [] {
        std::vector<std::string> lines;
        for (const char* line : {"------ święta stałe ------", "        1 styczeń",
                                 "        1 i 3 Maj", "      15 sierpień", "    1 i 11 listopada",
                                 "    25 i 26 grudnia", "---- święta ruchome ---"})
            lines.push_back(Utf8ToCp1250(line));
        return lines;
    }();
    return kLines;
}

const std::string& UnstorablePathMessage() {
    static const std::string kText = Utf8ToCp1250(
        "Nie można zapamiętać ścieżki wybranego pliku: jej nazwa zawiera znaki, których "
        "plik ustawień nie przechowuje, albo jest za długa.\r\n"
        "Wybierz plik o innej nazwie lub w innym katalogu.");
    return kText;
}

const std::string& BudgetMoneyProblem() {
    static const std::string kText =
        Utf8ToCp1250("Budżet kosztów to kwota w złotych, np. 50.00; puste pole: bez budżetu.");
    return kText;
}

// The example 30:00 is a length of time, not an hour of the day, so it may pass 24 hours.
const std::string& BudgetTimeProblem() {
    static const std::string kText =
        Utf8ToCp1250("Budżet czasu to godziny i minuty, np. 30:00; puste pole: bez budżetu.");
    return kText;
}

const std::string& BudgetDataProblem() {
    static const std::string kText =
        Utf8ToCp1250("Budżet danych to liczba megabajtów, np. 500; puste pole: bez budżetu.");
    return kText;
}

const std::string& BudgetThresholdsProblem() {
    static const std::string kText =
        Utf8ToCp1250("Progi ostrzeżeń to do trzech liczb od 1 do 100 rozdzielonych przecinkami, "
                     "np. 80,90,100.");
    return kText;
}

// The file name is written into the text, so it has to be changed here if the settings file is
// ever renamed.
const std::string& BudgetNotSavedMessage() {
    static const std::string kText =
        Utf8ToCp1250("Nie można zapisać pliku \"taryfon.ini\" w katalogu programu; budżet "
                     "obowiązuje do zamknięcia programu.");
    return kText;
}

} // namespace taryfon
