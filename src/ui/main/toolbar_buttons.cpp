#include "ui/main/toolbar_buttons.h"

#include "core/cp1250.h"
#include "res/resource.h"

#include <string>

namespace taryfon {

namespace {

constexpr ToolbarEntry Separator() {
    return {true, 0, 0};
}

constexpr ToolbarEntry Button(int picture, int commandId) {
    return {false, picture, commandId};
}

struct Tooltip {
    int commandId;
    const char* utf8;
};

constexpr std::array<Tooltip, 9> kTooltips{{
    {IDM_TB_RECALCULATE, "Przelicza listę po zmianie dat lub użytkownika"},
    {IDM_TB_EDIT, "Dokonuje edycji zaznaczonej pozycji na liście"},
    {IDM_TB_ADD, "Dodaje nowe połączenie do listy, w polu id pojawi się znak +"},
    {IDM_TB_DELETE, "Usuwa zaznaczoną pozycję na liście"},
    {IDM_TB_REPORT, "Wyświetla połączenia z listy w systemowym edytorze tekstowym"},
    {IDM_TB_STATISTICS, "Statystyka - opcja w przygotowaniu"},
    {IDM_TB_OPTIONS, "Tu dokonujemy zmiany ustawień programu"},
    {IDM_TB_INFO, "Info - informacje o programie"},
    {IDM_TB_HELP, "Pomoc - wyświetla plik pomocy"},
}};

// The texts in CP1250, made once and kept for the run: the toolbar keeps the pointer.
const std::array<std::string, 9>& Cp1250Tooltips() {
    static const std::array<std::string, 9> texts = [] {
        std::array<std::string, 9> converted;
        for (size_t i = 0; i < kTooltips.size(); ++i)
            converted[i] = Utf8ToCp1250(kTooltips[i].utf8);
        return converted;
    }();
    return texts;
}

} // namespace

const std::array<ToolbarEntry, 11>& ToolbarEntries() {
    static constexpr std::array<ToolbarEntry, 11> entries{{
        Separator(),
        Button(0, IDM_TB_RECALCULATE),
        Button(1, IDM_TB_EDIT),
        Button(2, IDM_TB_ADD),
        Button(3, IDM_TB_DELETE),
        Button(4, IDM_TB_REPORT),
        Button(5, IDM_TB_STATISTICS),
        Button(6, IDM_TB_OPTIONS),
        Button(7, IDM_TB_INFO),
        Separator(),
        Button(8, IDM_TB_HELP),
    }};
    return entries;
}

const char* ToolbarTooltip(int commandId) {
    for (size_t i = 0; i < kTooltips.size(); ++i) {
        if (kTooltips[i].commandId == commandId)
            return Cp1250Tooltips()[i].c_str();
    }
    return nullptr;
}

int HimetricToPixels(int64_t himetric, int pixelsPerInch) {
    const int64_t scaled = himetric * pixelsPerInch;
    const int64_t half = scaled >= 0 ? 1270 : -1270;
    return static_cast<int>((scaled + half) / 2540);
}

} // namespace taryfon
