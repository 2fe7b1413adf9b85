/*
 * Converts the alert text to CP1250 once, on the first call, and returns that same string from
 * then on.
 */
#include "monitor/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& TwoConnectionsMessage() {
    static const std::string text = Utf8ToCp1250(
        "Wykryto więcej połączen niż jeden, aktywnych lub próbujących się podłączyć !!!");
    return text;
}

} // namespace taryfon
