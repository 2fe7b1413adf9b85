#!/usr/bin/env bash
# Installs what is missing, builds the Windows program as Release and starts it under Wine
# in a private prefix of the build tree, created on first use (on a Windows machine, run
# build/release/src/app/taryfon.exe as it is). The program keeps its files beside the exe.
# With --ppp it meters the Linux machine's own PPP links through the bridge (bridge/README.md):
# a copy of the program runs from build/release/ppp beside the bridge's rasapi32.dll, so the
# folder of the Windows program never holds that library.
set -euo pipefail
ppp=0
if [ "${1:-}" = --ppp ]; then
  ppp=1
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
source scripts/wine-env.sh
build=${TARYFON_BUILD_ROOT:-build}/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
targets=(taryfon)
[ "$ppp" = 0 ] || targets+=(taryfon_rasapi32)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >/dev/null
taryfon_wine_env "$(cd "$build" && pwd)"
taryfon_start_xvfb
if [ "$ppp" = 0 ]; then
  exec wine "$build/src/app/taryfon.exe"
fi
program=$build/ppp
mkdir -p "$program"
cp "$build/src/app/taryfon.exe" "$build/bridge/win32/rasapi32.dll" "$program/"
[ -f "$program/rasapi32.txt" ] || cp bridge/rasapi32.example.txt "$program/rasapi32.txt"
# Wine loads a rasapi32.dll beside the program instead of its own only when told to.
export WINEDLLOVERRIDES="rasapi32=n;$WINEDLLOVERRIDES"
exec wine "$program/taryfon.exe"
