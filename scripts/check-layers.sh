#!/usr/bin/env bash
# The layers of the source tree look down only: core < tariff < reports < monitor < program
# < ui (its portable rooms main, options and connection, then win32), then app; cli stands on
# monitor and what is below it and includes nothing of program/ or ui/. Core includes nothing but
# core. Portable code never includes <windows.h> nor anything of a win32/ folder, and the
# model layers (core, tariff, reports) touch no window: no message box, controls, shell,
# file dialog or resource id.
# Prints every include that breaks a rule and fails when there is one.
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
broken=0

# report PATTERN FOLDER... : every line under the folders that matches the pattern breaks a rule.
report() {
    local pattern=$1 hits
    shift
    hits=$(cd "$src" && grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$@" 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$hits"
        broken=1
    fi
}

include_of() { # the include of any of the given top folders of src
    local IFS='|'
    echo "#[[:space:]]*include[[:space:]]*\"($*)/"
}

portable=(core tariff reports monitor program)
portable_ui=$(cd "$src" && find ui -name '*.cpp' -o -name '*.h' | grep -v '^ui/win32/')

# Core includes nothing of src but core itself.
hits=$(cd "$src" && grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"' core |
    grep -vE '#[[:space:]]*include[[:space:]]*"core/')
if [ -n "$hits" ]; then
    echo "$hits"
    broken=1
fi

report '#[[:space:]]*include[[:space:]]*[<"]windows\.h[>"]' "${portable[@]}" $portable_ui
report "$(include_of reports monitor ui app cli res)" tariff
report "$(include_of monitor ui app cli res)" reports
report "$(include_of program ui app cli)" monitor
report "$(include_of ui app cli)" program
report "$(include_of app cli)" ui
report "$(include_of program ui app)" cli
report '#[[:space:]]*include[[:space:]]*"platform/(message_box|controls|shell|file_dialog)' core tariff reports
report '#[[:space:]]*include[[:space:]]*"([a-z_]+/)*win32/' "${portable[@]}" cli $portable_ui

# Polish texts stand once each, in UTF-8, in the texts module of their room: no letter
# outside ASCII, CP1250 escape or conversion of a literal anywhere else (comments aside; the
# byte-order mark and the replacement character are bytes, not letters).
texts=$(cd "$src" && grep -rnP --include='*.h' --include='*.cpp' \
    'Utf8ToCp1250\("|"[^"]*[^\x00-\x7f]|\\x[89a-fA-F][0-9a-fA-F]|L"[^"]*[^\x00-\x7f]' . |
    grep -vP '^[^:]+/texts\.(h|cpp):' | grep -vP '^[^:]+:\d+:[^"]*//' |
    grep -v '\\xEF\\xBB\\xBF\|\\xEF\\xBF\\xBD' | sed 's|^\./||')
if [ -n "$texts" ]; then
    echo "$texts"
    broken=1
fi

[ "$broken" -eq 0 ] && echo "layers hold"
exit "$broken"
