/*
 * Converts each text to CP1250 on its first call and keeps it in a static string, so later calls
 * return the same object.
 */
#include "core/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& MoneyUnit() {
    static const std::string text = Utf8ToCp1250(" zł");
    return text;
}

const std::string& BytesBehindTableMessage() {
    static const std::string text =
        Utf8ToCp1250("Plik danych ma zapisane bajty za pierwszym pustym wpisem, których program "
                     "nie wczytuje; import zapisałby plik bez nich, więc nie został wykonany.");
    return text;
}

} // namespace taryfon
