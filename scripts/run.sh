#!/usr/bin/env bash
# Installs what is missing, builds the Windows program as Release and starts it under Wine
# in a private prefix of the build tree, created on first use (on a Windows machine, run
# build/release/src/app/taryfon.exe as it is). The program keeps its files beside the exe.
# With --ppp it meters the Linux machine's own PPP links through the bridge (bridge/README.md):
# a copy of the program runs from build/release/ppp beside the bridge's rasapi32.dll, so the
# folder of the Windows program never holds that library.
# With --demo it runs a copy in build/release/demo beside the simulated rasapi32.dll of
# tools/rassim, over sample data written afresh each time, and plays a scripted connection
# of about two minutes a few seconds after the start (tools/demo/make_demo.py). The demo has
# a Wine prefix of its own, so the program's copy in its Windows folder stays untouched.
# It needs a display: a program window nobody can see helps no one.
set -euo pipefail
mode=plain
case "${1:-}" in
--ppp | --demo)
  mode=${1#--}
  shift
  ;;
esac

# Fails in one line unless DISPLAY names a display that answers (when xdpyinfo is there
# to ask it).
require_display() {
  if [ -z "${DISPLAY:-}" ] ||
    { command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; }; then
    echo "scripts/run.sh needs a display: DISPLAY='${DISPLAY:-}' does not answer; start it from a desktop session" >&2
    exit 1
  fi
}

require_display
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
require_display
source scripts/wine-env.sh
build=${TARYFON_BUILD_ROOT:-build}/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
targets=(taryfon)
[ "$mode" != ppp ] || targets+=(taryfon_rasapi32)
[ "$mode" != demo ] || targets+=(rassim)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >/dev/null
build=$(cd "$build" && pwd)
if [ "$mode" = plain ]; then
  taryfon_wine_env "$build"
  exec wine "$build/src/app/taryfon.exe"
fi
if [ "$mode" = demo ]; then
  taryfon_wine_env "$build/demo-wine"
  program=$build/demo
  python3 tools/demo/make_demo.py --dir "$program" --exe "$build/src/app/taryfon.exe" \
    --rasapi32 "$build/tools/rassim/rasapi32.dll" --user "$(id -un)"
  # A copy of an earlier demo's data in the prefix's Windows folder would stand in for a
  # missing data file.
  rm -f "$WINEPREFIX/drive_c/windows/taryfon.bak"
  unset RASSIM_STATE RASSIM_LOG RASSIM_CLOCK
  export WINEDLLOVERRIDES="rasapi32=n;$WINEDLLOVERRIDES"
  echo "Demo: a connection dials about 5 s after the start and lasts about two minutes."
  exec wine "$program/taryfon.exe"
fi
taryfon_wine_env "$build"
program=$build/ppp
mkdir -p "$program"
cp "$build/src/app/taryfon.exe" "$build/bridge/win32/rasapi32.dll" "$program/"
[ -f "$program/rasapi32.txt" ] || cp bridge/rasapi32.example.txt "$program/rasapi32.txt"
# Wine loads a rasapi32.dll beside the program instead of its own only when told to.
export WINEDLLOVERRIDES="rasapi32=n;$WINEDLLOVERRIDES"
exec wine "$program/taryfon.exe"
