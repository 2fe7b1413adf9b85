/*
 * Converts the message from UTF-8 to CP1250 on the first call and hands out that one stored string
 * afterwards.
 */
#include "ui/connection/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& ZeroDurationMessage() {
    static const std::string kText = Utf8ToCp1250("Czas połączenia nie może być równy 0 sekund");
    return kText;
}

} // namespace taryfon
