/*
 * Hands out the Polish texts that the reports, budget, import, tariff files and comparison show. A
 * fixed text is a static local, built on the first call and returned by reference, so callers may
 * keep the reference while the program runs; messages with a name, value or line number are built
 * anew and returned by value. Texts passed through Utf8ToCp1250 are CP1250 and the others are
 * UTF-8, so the two groups must not be joined in one string.
 */
#include "reports/texts.h"

#include "core/cp1250.h"
#include "reports/budget.h"
#include "reports/comparison.h"

namespace taryfon {

// Being a static local, the text is converted once, at the first call, and not at program start;
// its initialisation is thread-safe.
const std::string& NoCostText() {
    static const std::string text = Utf8ToCp1250("-- zł");
    return text;
}

const std::string& ZeroCostText() {
    static const std::string text = Utf8ToCp1250("0,00 zł");
    return text;
}

const std::string& DayText() {
    static const std::string text = Utf8ToCp1250("Dzień");
    return text;
}

const std::string& SpeedColumnTitle() {
    static const std::string text = Utf8ToCp1250("Prędkość");
    return text;
}

const std::string& SentColumnTitle() {
    static const std::string text = Utf8ToCp1250("Wysłano");
    return text;
}

const std::string& ReportTitle() {
    static const std::string text = Utf8ToCp1250("  Wykaz połączen wykonanych w dniach od ");
    return text;
}

// The columns line up by bytes, which works because CP1250 has one byte a character: "Prędkość"
// takes 8 there but 11 in UTF-8. Widths changed here must be matched in ReportUnitsLine.
const std::string& ReportColumnsLine() {
    static const std::string text =
        Utf8ToCp1250("   Lp.   Data    Godzina    Czas   Prędkość  Wysłano   Odebrano   "
                     "Transfer JT Koszt Id");
    return text;
}

// The spaces place the first [bps] under "Prędkość", the second under "Transfer" and [zł] by
// "Koszt".
const std::string& ReportUnitsLine() {
    static const std::string text =
        Utf8ToCp1250("                                     [bps]                         "
                     "[bps]     [zł]");
    return text;
}

const std::string& ReportUserLabel() {
    static const std::string text = Utf8ToCp1250("  Użytkownik: ");
    return text;
}

// Padded with spaces to 27 characters, as are the labels of the six totals after it, so that the
// values start in one column.
const std::string& ReportConnectionsLabel() {
    static const std::string text = Utf8ToCp1250("  Liczba połączen:         ");
    return text;
}

const std::string& ReportTimeOnLineLabel() {
    static const std::string text = Utf8ToCp1250("  Czas na linii:           ");
    return text;
}

const std::string& ReportSentLabel() {
    static const std::string text = Utf8ToCp1250("  Wysłane dane:            ");
    return text;
}

const std::string& ReportReceivedLabel() {
    static const std::string text = Utf8ToCp1250("  Pobrane dane:            ");
    return text;
}

const std::string& ReportTransferLabel() {
    static const std::string text = Utf8ToCp1250("  Średni transfer:         ");
    return text;
}

const std::string& ReportUnitsLabel() {
    static const std::string text = Utf8ToCp1250("  Jednostki taryfowe:      ");
    return text;
}

const std::string& ReportCostLabel() {
    static const std::string text = Utf8ToCp1250("  Koszt łączny:            ");
    return text;
}

// The 3000 is written into the text and does not follow kImportLineLimit; the two must be changed
// together.
const std::string& ImportNoticeLead() {
    static const std::string text =
        Utf8ToCp1250("Podczas importu zostały usunięte najstarsze wpisy,\n\r"
                     "ponieważ max wielkość pozycji do importu\n\r"
                     "wynosi 3000, a wykryto:");
    return text;
}

// The kind's value is the index, with no range check, so the names must stand in the order of
// BudgetKind and a new kind needs a name here.
const std::string& BudgetName(BudgetKind kind) {
    static const std::string kNames[] = {
        Utf8ToCp1250("Budżet kosztów"),
        Utf8ToCp1250("Budżet czasu"),
        Utf8ToCp1250("Budżet danych"),
    };
    return kNames[static_cast<size_t>(kind)];
}

const std::string& BudgetWarningTitle() {
    static const std::string text = Utf8ToCp1250("Taryfon - budżet");
    return text;
}

// Carries its own colon and spaces, so that a name can stand directly before it and an amount
// directly after.
const std::string& BudgetUsedLabel() {
    static const std::string text = Utf8ToCp1250(": wykorzystano ");
    return text;
}

const std::string& BudgetForecastLabel() {
    static const std::string text = Utf8ToCp1250("Prognoza na koniec miesiąca: ");
    return text;
}

const std::string& BudgetTooltipLabel() {
    static const std::string text = Utf8ToCp1250(" – budżet ");
    return text;
}

// Starts with "#", so ParseTariffText skips it as a comment, and ends with its own line feed, as
// TariffText appends the "nazwa" line straight after it.
const std::string& TariffFileHeading() {
    static const std::string text =
        "# Taryfa programu Taryfon: ceny jednostek w groszach, pakietów i GPRS w złotych netto\n";
    return text;
}

const std::string& FlagFieldForm() {
    static const std::string text = "0 lub 1";
    return text;
}

// The upper bound is the largest uint32_t, the type these fields are stored in.
const std::string& WholeFieldForm() {
    static const std::string text = "liczba całkowita od 0 do 4294967295";
    return text;
}

// States the limits ReadTime enforces, so the two must agree.
const std::string& TimeFieldForm() {
    static const std::string text = "godzina GG:MM od 00:00 do 23:59";
    return text;
}

// Asks for a point because ReadPrice refuses a decimal comma.
const std::string& PriceFieldForm() {
    static const std::string text = "kwota w złotych z kropką, np. 13.08";
    return text;
}

const std::string& TariffNameNotOneLine() {
    static const std::string text = "nazwa taryfy musi być jednym wierszem tekstu";
    return text;
}

// For example "dom.taryfa, wiersz 4: brak pola gprs". The reason is one of the texts below.
std::string TariffLineError(std::string_view fileName, size_t line, std::string_view reason) {
    return std::string(fileName) + ", wiersz " + std::to_string(line) + ": " + std::string(reason);
}

const std::string& NotUtf8Reason() {
    static const std::string text = "tekst nie jest w UTF-8";
    return text;
}

const std::string& NoEqualsReason() {
    static const std::string text = "brak znaku = (wiersz ma postać nazwa=wartość)";
    return text;
}

std::string UnknownFieldReason(std::string_view name) {
    return "nieznane pole " + std::string(name);
}

std::string RepeatedFieldReason(std::string_view name, size_t firstLine) {
    return "pole " + std::string(name) + " powtórzone (pierwsze w wierszu " +
           std::to_string(firstLine) + ")";
}

const std::string& EmptyTariffNameReason() {
    static const std::string text = "pusta nazwa taryfy";
    return text;
}

// The value is put in quotes so that an empty one still shows, as "".
std::string BadValueReason(std::string_view name, std::string_view value, std::string_view form) {
    return "zła wartość pola " + std::string(name) + ": \"" + std::string(value) + "\" (" +
           std::string(form) + ")";
}

std::string MissingFieldReason(std::string_view name) {
    return "brak pola " + std::string(name);
}

// Used when saving, where there is no line to point at, so it names only the field.
std::string FieldNotOfFormError(std::string_view name, std::string_view form) {
    return "pole " + std::string(name) + " nie ma postaci " + std::string(form);
}

std::string UnreadableFileError(std::string_view fileName) {
    return std::string(fileName) + ": nie można odczytać pliku";
}

std::string CannotSaveError(std::string_view what) {
    return "nie można zapisać " + std::string(what);
}

// The column's value is the index, so the headers must follow the order of ComparisonColumn. One
// header too many does not compile, but one too few leaves a null pointer at the end.
const char* ComparisonHeader(ComparisonColumn column) {
    static const char* const kHeaders[kComparisonColumnCount] = {
        "Taryfa",         "Plik", "Połączenia", "Jednostki", "Koszt netto", "Koszt brutto",
        "Opłata pakietu", "GPRS", "Razem",      "Różnica",   "Różnica %",   "Najtańsza",
    };
    return kHeaders[static_cast<size_t>(column)];
}

} // namespace taryfon
