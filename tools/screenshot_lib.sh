# The one way the screenshot tools take their pictures: a Windows test program of the build
# shown in a Wine virtual desktop on an Xvfb display of its own, in a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
#   source tools/screenshot_lib.sh
#   [TARYFON_DPI=144] taryfon_screenshot BUILD_DIR PROGRAM OUTPUT.png PAUSE [ARGUMENT...]
# PROGRAM is the name of an exe in BUILD_DIR/tests/wine; PAUSE the seconds it is given to
# paint after the desktop appears.

taryfon_screenshot() {
  local build=$1 program=$2 out=$3 pause=$4
  shift 4
  local exe="$build/tests/wine/$program.exe"
  [ -f "$exe" ] || { echo "missing $exe: build target $program" >&2; return 1; }
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  source "$root/scripts/wine-env.sh"
  # A screen of the same size at a higher DPI has more pixels: 1024 x 768 at 96 DPI.
  local dpi_value=${TARYFON_DPI:-96}
  local desktop="$((1024 * dpi_value / 96))x$((768 * dpi_value / 96))"
  unset DISPLAY
  TARYFON_XVFB_SCREEN=$desktop taryfon_start_xvfb
  local xvfb_pid=${TARYFON_XVFB_PID:-}
  export WINEPREFIX="$build/screenshot-prefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
  fi
  taryfon_add_wine_fonts "$WINEPREFIX"
  # A virtual desktop gives the windows their frames and captions.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f >/dev/null 2>&1
  # TARYFON_DPI=144 shows the windows as a display of 144 DPI does (96 by default), set on
  # every run as the prefix is shared.
  local dpi
  dpi=$(printf '0x%x' "$dpi_value")
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w || true

  wine "$exe" "$@" &
  local shown=$!
  # Wait until the desktop window exists and the window has had time to paint.
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q 'Wine desktop\|Default' && break
    sleep 0.1
  done
  sleep "$pause"
  import -window root "$out"
  kill "$shown" 2>/dev/null || true
  wait "$shown" 2>/dev/null || true
  wineserver -w || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  echo "$out"
}
