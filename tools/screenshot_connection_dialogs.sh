#!/usr/bin/env bash
# Takes a screenshot of the Add or Edit connection dialog over the main window: the Add
# dialog as it opens, the Add dialog with its stopwatch running, or the Edit dialog of a
# connection the monitor stored, framed by a Wine virtual desktop on an Xvfb of its own.
#   tools/screenshot_connection_dialogs.sh WINDOWS_BUILD_DIR add|running|edit [OUTPUT.png]
# The build must contain tests/wine/taryfon_show_connection_dialogs.exe. Uses a private
# prefix (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?windows build directory}" && pwd)
mode=${2:?add, running or edit}
out=${3:-$build/connection_dialog_$mode.png}
exe="$build/tests/wine/taryfon_show_connection_dialogs.exe"
[ -f "$exe" ] || { echo "missing $exe: build target taryfon_show_connection_dialogs" >&2; exit 1; }

source "$root/scripts/wine-env.sh"
unset DISPLAY
taryfon_start_xvfb
xvfb_pid=${TARYFON_XVFB_PID:-}
export WINEPREFIX="$build/screenshot-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
fi
# A virtual desktop gives the windows their frames and captions.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
wineserver -w || true

wine "$exe" "$mode" &
program=$!
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q 'Wine desktop\|Default' && break
  sleep 0.1
done
sleep 4
import -window root "$out"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
wineserver -w || true
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
echo "$out"
