#!/usr/bin/env bash
# Takes a screenshot of the options window over the main window, showing one of its pages,
# framed by a Wine virtual desktop on an Xvfb display of its own.
#   tools/screenshot_options_window.sh WINDOWS_BUILD_DIR PAGE [OUTPUT.png]
# PAGE is the page's index in the tree: 0 General, 1 Monitor, 2 List, 3 Charges, 4 Packages,
# 5 AntyDialer, 6 AutoStart, 7 Columns.
# The build must contain tests/wine/taryfon_show_options_window.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?windows build directory}" && pwd)
mode=${2:?page index 0..7}
out=${3:-$build/options_window_$mode.png}
exe="$build/tests/wine/taryfon_show_options_window.exe"
[ -f "$exe" ] || { echo "missing $exe: build target taryfon_show_options_window" >&2; exit 1; }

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
