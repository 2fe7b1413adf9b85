#!/usr/bin/env bash
# Takes a screenshot of the main window (dialog 100) alone, framed by a Wine virtual
# desktop on an Xvfb display of its own.
#   tools/screenshot_main_dialog.sh WINDOWS_BUILD_DIR [OUTPUT.png [all|fewest|tray]]
# The window lists a few sample connections; "all" shows every optional column, "fewest"
# hides every column that can be hidden, "tray" opens the notification-area menu.
# The build must contain tests/wine/taryfon_show_main_dialog.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?windows build directory}" && pwd)
out=${2:-$build/main_dialog.png}
mode=${3:-}
exe="$build/tests/wine/taryfon_show_main_dialog.exe"
[ -f "$exe" ] || { echo "missing $exe: build target taryfon_show_main_dialog" >&2; exit 1; }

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

wine "$exe" $mode &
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
