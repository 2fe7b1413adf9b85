#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under Wine (on a
# Windows machine, run build/windows/src/app/taryfon.exe as it is).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
source scripts/wine-env.sh
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/windows -j "$(nproc)" >/dev/null
exe=build/windows/src/app/taryfon.exe
if [ ! -f "$exe" ]; then
  echo "taryfon.exe is not built yet: the Windows program does not exist in this version."
  exit 0
fi
taryfon_wine_env "$root/build/windows"
[ -n "${DISPLAY:-}" ] || taryfon_start_xvfb
exec wine "$exe"
