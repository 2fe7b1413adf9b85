#!/usr/bin/env bash
# Installs what is missing, builds the Windows program as Release and starts it under Wine
# in a private prefix of the build tree, created on first use (on a Windows machine, run
# build/release/src/app/taryfon.exe as it is). The program keeps its files beside the exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
source scripts/wine-env.sh
build=${TARYFON_BUILD_ROOT:-build}/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$build" -j "$(nproc)" --target taryfon >/dev/null
taryfon_wine_env "$(cd "$build" && pwd)"
taryfon_start_xvfb
exec wine "$build/src/app/taryfon.exe"
