#!/usr/bin/env bash
# scripts/check-layers.sh refuses each kind of include that breaks a layer: every case puts
# one such include into a copy of the source tree and expects the check to fail naming it.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# refuses_line FILE LINE: the check fails on FILE with LINE added to it.
refuses_line() {
    rm -rf "$work/src" && cp -r "$root/src" "$work/src"
    echo "$2" >>"$work/src/$1"
    if out=$(bash "$root/scripts/check-layers.sh" "$work/src"); then
        echo "not refused: $2 in $1"
        failed=1
    elif ! grep -q "^$1:" <<<"$out"; then
        echo "refused without naming $1: $out"
        failed=1
    fi
}

# refuses FILE INCLUDE: the check fails on FILE with INCLUDE added to it.
refuses() {
    refuses_line "$1" "#include \"$2\""
}

refuses cli/cli.cpp ui/main/period_selection.h
refuses cli/cli.cpp ui/win32/dialog.h
refuses cli/cli.cpp program/texts.h
refuses cli/export.cpp platform/win32/wide.h
refuses core/file_io.h platform/clock.h
refuses core/dates.cpp tariff/calendar.h
refuses program/program.cpp ui/main/main_window.h
refuses monitor/live_accounting.cpp program/program.h
refuses reports/ledger.cpp monitor/connection_monitor.h
refuses ui/options/options_fields.cpp ui/win32/dialog.h
refuses ui/main/main_window.cpp platform/win32/wide.h
refuses program/texts.cpp platform/win32/wide.h
refuses tariff/tariff.cpp reports/ledger.h

# A Polish text outside its room's texts module, in each of its three old spellings.
refuses_line ui/main/main_window.cpp 'const char* const kLeft = "Usuń";'
refuses_line cli/cli.cpp 'const char* const kLeft = "Usu\xf1";'
refuses_line ui/win32/monitor_window.cpp 'const auto kLeft = Utf8ToCp1250("Usun");'
refuses_line ui/win32/main_dialog.cpp 'const wchar_t* const kLeft = L"Usuń";'

# The tree as it is holds every rule.
bash "$root/scripts/check-layers.sh" "$root/src" >/dev/null || { echo "the tree breaks a rule"; failed=1; }
exit "$failed"
