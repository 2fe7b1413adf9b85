/*
 * Supplies the Polish texts of the main window, its toolbar and the tariff comparison. Most are
 * function-local statics, built on the first call and returned by reference, so callers may keep
 * the reference or its c_str(). Literals with Polish letters must pass through Utf8ToCp1250; some
 * plain ASCII ones are stored directly, as their bytes are the same in both encodings.
 */
#include "ui/main/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& DeleteQuestionCaption() {
    static const std::string kText = Utf8ToCp1250("Czy na pewno chcesz to usunąć?");
    return kText;
}

const std::string& ExitQuestion() {
    static const std::string kText = Utf8ToCp1250("Czy chcesz zakończyć program");
    return kText;
}

// The text promises that unsaved connections stay in memory and that every later save tries again,
// so it has to change along with that behaviour.
const std::string& DataFileNotSavedMessage() {
    static const std::string kText =
        Utf8ToCp1250("Nie można zapisać pliku danych \"taryfon.dat\" w katalogu programu.\r\n"
                     "Połączenia pozostają w pamięci, dopóki zapis się nie powiedzie; "
                     "program próbuje zapisać je przy każdym następnym zapisie.");
    return kText;
}

// Returned by value, since the text differs with each name. Only the name needs converting; the
// words around it are ASCII.
std::string MissingFileMessage(std::u16string_view fileName) {
    return "Brak pliku '" + Utf16ToCp1250(fileName) + "' w katalogu programu";
}

// The toolbar's table stores the addresses of this and the other tooltip functions, so they must
// all keep this signature.
const std::string& RecalculateTooltip() {
    static const std::string kText = Utf8ToCp1250("Przelicza listę po zmianie dat lub użytkownika");
    return kText;
}

const std::string& EditTooltip() {
    static const std::string kText = Utf8ToCp1250("Dokonuje edycji zaznaczonej pozycji na liście");
    return kText;
}

const std::string& AddTooltip() {
    static const std::string kText =
        Utf8ToCp1250("Dodaje nowe połączenie do listy, w polu id pojawi się znak +");
    return kText;
}

const std::string& DeleteTooltip() {
    static const std::string kText = Utf8ToCp1250("Usuwa zaznaczoną pozycję na liście");
    return kText;
}

const std::string& ReportTooltip() {
    static const std::string kText =
        Utf8ToCp1250("Wyświetla połączenia z listy w systemowym edytorze tekstowym");
    return kText;
}

const std::string& StatisticsTooltip() {
    static const std::string kText = Utf8ToCp1250("Statystyka - opcja w przygotowaniu");
    return kText;
}

const std::string& OptionsTooltip() {
    static const std::string kText = Utf8ToCp1250("Tu dokonujemy zmiany ustawień programu");
    return kText;
}

const std::string& InfoTooltip() {
    static const std::string kText = Utf8ToCp1250("Info - informacje o programie");
    return kText;
}

const std::string& HelpTooltip() {
    static const std::string kText = Utf8ToCp1250("Pomoc - wyświetla plik pomocy");
    return kText;
}

// Carries its own comma and spaces, because PeriodText joins it between the end date and the
// user's text without adding any.
const std::string& ComparisonUserLabel() {
    static const std::string kText = Utf8ToCp1250(", użytkownik: ");
    return kText;
}

// Ends in a line break because AddFiles appends the reasons directly, one to a line. The two heads
// below end the same way, for the refused path and the reason of a failed save.
const std::string& TariffFilesNotAddedMessage() {
    static const std::string kText = "Nie dodano pliku taryfy:\r\n";
    return kText;
}

const std::string& TariffExtensionMessage() {
    static const std::string kText =
        Utf8ToCp1250("Plik taryfy musi mieć rozszerzenie .taryfa:\r\n");
    return kText;
}

const std::string& TariffNotSavedMessage() {
    static const std::string kText = "Nie zapisano taryfy:\r\n";
    return kText;
}

// Descriptions and patterns alternate, parted by '|': four parts make two choices. Choosing all
// files does not lift the extension check in SaveCurrent.
const std::string& TariffFileFilter() {
    static const std::string kFilter = "Taryfy (*.taryfa)|*.taryfa|Wszystkie pliki (*.*)|*.*";
    return kFilter;
}

const std::string& AddTariffFilesTitle() {
    static const std::string kTitle = "Dodaj plik taryfy";
    return kTitle;
}

// Converted, unlike the title above, because "bieżącą taryfę" has letters outside ASCII.
const std::string& SaveTariffTitle() {
    static const std::string kText = Utf8ToCp1250("Zapisz bieżącą taryfę");
    return kText;
}

} // namespace taryfon
