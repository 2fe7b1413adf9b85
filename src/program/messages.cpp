/*
 * Holds three of the program's fixed messages: no room for new records, unread bytes behind the
 * data table that stop an import, and a data folder in use. Each is converted from UTF-8 to CP1250
 * at its first use and returned by reference, valid for the rest of the run.
 */
#include "program/messages.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& TableFullMessage() {
    static const std::string kText =
        Utf8ToCp1250("Error: Brak Pamięci dla wpisów nowych danych\r\n"
                     "Należy zamknąć program i uruchomić go jeszcze raz");
    return kText;
}

const std::string& BytesBehindTableMessage() {
    static const std::string kText =
        Utf8ToCp1250("Plik danych ma zapisane bajty za pierwszym pustym wpisem, których program "
                     "nie wczytuje; import zapisałby plik bez nich, więc nie został wykonany.");
    return kText;
}

const std::string& FolderInUseMessage() {
    static const std::string kText =
        Utf8ToCp1250("Folder danych jest zajęty przez inny program\r\n"
                     "(np. przez import taryfon-cli).\r\n"
                     "Zaczekaj, aż skończy, i uruchom Taryfon ponownie.");
    return kText;
}

} // namespace taryfon
