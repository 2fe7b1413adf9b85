#include "cli/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::array<std::string, 7>& ListTotalNames() {
    static const std::array<std::string, 7> kNames = {
        Utf8ToCp1250("Liczba połączeń"), Utf8ToCp1250("Czas na linii"),
        Utf8ToCp1250("Wysłane dane"),    Utf8ToCp1250("Pobrane dane"),
        Utf8ToCp1250("Transfer średni"), Utf8ToCp1250("Liczba jednostek"),
        Utf8ToCp1250("Koszt łączny"),
    };
    return kNames;
}

const std::string& TimeStatisticsHeading() {
    static const std::string text =
        Utf8ToCp1250("\r\n  Statystyka czasu wszystkich połączeń, dzień ");
    return text;
}

const std::string& BillingMonthHeading() {
    static const std::string text = Utf8ToCp1250("\r\n  Miesiąc rozliczeniowy ");
    return text;
}

const std::string& BudgetDayLabel() {
    static const std::string text = Utf8ToCp1250("Dzień");
    return text;
}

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

} // namespace taryfon
