#!/usr/bin/env bash
# Takes a screenshot of the dialog "Porównaj taryfy" with two tariff files added, framed by a
# Wine virtual desktop on an Xvfb display of its own, at 96 DPI or the DPI given.
#   tools/screenshot_compare_dialog.sh WINDOWS_BUILD_DIR [OUTPUT.png [DPI]]
# The build must contain tests/wine/taryfon_show_compare_dialog.exe.
set -euo pipefail
source "$(dirname "$0")/screenshot_lib.sh"
build=$(cd "${1:?windows build directory}" && pwd)
out=${2:-$build/compare_dialog.png}
TARYFON_DPI=${3:-96} taryfon_screenshot "$build" taryfon_show_compare_dialog "$out" 3
