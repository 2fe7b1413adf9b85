#include "core/texts.h"

#include "core/cp1250.h"

namespace taryfon {

const std::string& MoneyUnit() {
    static const std::string text = Utf8ToCp1250(" zł");
    return text;
}

} // namespace taryfon
