/*
 * Turns calendar numbers into Polish names. Both functions index a static table that is converted
 * to CP1250 once, on the first call, so the returned references stay valid for the rest of the
 * run.
 */
#include "tariff/texts.h"

#include "core/cp1250.h"

#include <array>

namespace taryfon {

const std::string& WeekdayName(int weekday) {
    static const std::array<std::string, 8> kNames = {
        Utf8ToCp1250("Niedziela"), Utf8ToCp1250("Poniedziałek"),
        Utf8ToCp1250("Wtorek"),    Utf8ToCp1250("Środa"),
        Utf8ToCp1250("Czwartek"),  Utf8ToCp1250("Piątek"),
        Utf8ToCp1250("Sobota"),    std::string()};
    // Slot 7 is the empty text that -1, 7 and any other number outside 0..6 end up with.
    return kNames[weekday >= 0 && weekday <= 6 ? weekday : 7];
}

const std::string& MonthNameText(int month) {
    static const std::array<std::string, 13> kNames = {std::string(),
                                                       Utf8ToCp1250("Styczeń"),
                                                       Utf8ToCp1250("Luty"),
                                                       Utf8ToCp1250("Marzec"),
                                                       Utf8ToCp1250("Kwiecień"),
                                                       Utf8ToCp1250("Maj"),
                                                       Utf8ToCp1250("Czerwiec"),
                                                       Utf8ToCp1250("Lipiec"),
                                                       Utf8ToCp1250("Sierpień"),
                                                       Utf8ToCp1250("Wrzesień"),
                                                       Utf8ToCp1250("Październik"),
                                                       Utf8ToCp1250("Listopad"),
                                                       Utf8ToCp1250("Grudzień")};
    // Months count from 1, so slot 0 is free to hold the empty text for 0, 13 and the like.
    return kNames[month >= 1 && month <= 12 ? month : 0];
}

} // namespace taryfon
