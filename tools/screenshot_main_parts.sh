#!/usr/bin/env bash
# Takes a screenshot of the main window's template with its toolbar and one part of it: the
# toolbar, a toolbar tooltip, the statistics dialog or the About box, framed by a Wine
# virtual desktop on an Xvfb display of its own.
#   tools/screenshot_main_parts.sh WINDOWS_BUILD_DIR toolbar|tooltip|statistics|about [OUTPUT.png]
# The build must contain tests/wine/taryfon_show_main_parts.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?windows build directory}" && pwd)
mode=${2:?toolbar, tooltip, statistics or about}
out=${3:-$build/main_parts_$mode.png}
exe="$build/tests/wine/taryfon_show_main_parts.exe"
[ -f "$exe" ] || { echo "missing $exe: build target taryfon_show_main_parts" >&2; exit 1; }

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
# Wait until the desktop window exists and the dialog has had time to paint.
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q 'Wine desktop\|Default' && break
  sleep 0.1
done
sleep 3
import -window root "$out"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
wineserver -w || true
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
echo "$out"
