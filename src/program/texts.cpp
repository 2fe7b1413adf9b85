/*
 * Makes the program's message texts, spelled here in UTF-8 and shown in CP1250. The fixed messages
 * are converted at first use and returned by reference for the rest of the run. The three version
 * refusals keep only their converted parts and build a new string at each call around the numbers
 * they are given.
 */
#include "program/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& TableFullMessage() {
    static const std::string kText =
        Utf8ToCp1250("Error: Brak Pamięci dla wpisów nowych danych\r\n"
                     "Należy zamknąć program i uruchomić go jeszcze raz");
    return kText;
}

const std::string& FolderInUseMessage() {
    static const std::string kText =
        Utf8ToCp1250("Folder danych jest zajęty przez inny program\r\n"
                     "(np. przez import taryfon-cli).\r\n"
                     "Zaczekaj, aż skończy, i uruchom Taryfon ponownie.");
    return kText;
}

// The numbers and service pack go in unconverted, so they must already be CP1250. The literals
// around them are plain ASCII, which is the same in both encodings.
std::string Win32sMessage(const std::string& numbers, const std::string& servicePack) {
    static const std::string kTail =
        Utf8ToCp1250("\r\n\r\nProgram nie będzie działał na tej platformie");
    return "Microsoft Win32s " + numbers + "\r\nPodwersja: " + servicePack + kTail;
}

std::string OldNtMessage(const std::string& numbers, const std::string& servicePack) {
    static const std::string kTail =
        Utf8ToCp1250("\r\n\r\nNieznany Autorowi system na technologi NT,\r\n"
                     "program może działać nie prawidłowo.\r\n"
                     "Proszę o email w tej sprawie.\r\n"
                     "Na razie nie dotyczy to Win NT.\r\n"
                     "Nie działa na systemie Win NT 3.5, 4.0, itp.");
    return "Microsoft Windows NT " + numbers + "\r\nPodwersja: " + servicePack + kTail;
}

std::string UnknownPlatformMessage(const std::string& numbers, const std::string& servicePack,
                                   uint32_t platform) {
    // Unlike in the two messages above, the opening line has Polish letters too, so it is
    // converted and kept like the tail.
    static const std::string kHead = Utf8ToCp1250("Wykryto następującą wersję:\r\n");
    static const std::string kTail =
        Utf8ToCp1250("\r\n\r\nProgram dla tej wersji nie został przetestowany\r\n"
                     "Autor prosi o email na temat używanego systemu\r\n"
                     "przez użytkownika.");
    return kHead + "Microsoft Windows Unkown " + numbers +
           "\r\nKod platformy: " + std::to_string(platform) + "\r\nPodwersja: " + servicePack +
           kTail;
}

} // namespace taryfon
