/*
 * Keeps each text in a function-local static, converted on the first call and shared by later
 * ones.
 */
#include "ui/win32/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& MonitorStartCost() {
    static const std::string kText = Utf8ToCp1250("0,00 zł");
    return kText;
}

const std::string& CompareConnectionsHeader() {
    static const std::string kText = Utf8ToCp1250("Połączeń");
    return kText;
}

} // namespace taryfon
