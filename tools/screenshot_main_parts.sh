#!/usr/bin/env bash
# Takes a screenshot of the main window's template with its toolbar and one part of it: the
# toolbar, a toolbar tooltip, the statistics dialog or the About box, framed by a Wine
# virtual desktop on an Xvfb display of its own.
#   tools/screenshot_main_parts.sh WINDOWS_BUILD_DIR toolbar|tooltip|statistics|statistics-large|about|import [OUTPUT.png]
# The build must contain tests/wine/taryfon_show_main_parts.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
source "$(dirname "$0")/screenshot_lib.sh"
build=$(cd "${1:?windows build directory}" && pwd)
mode=${2:?toolbar, tooltip, statistics, about or import}
out=${3:-$build/main_parts_$mode.png}
taryfon_screenshot "$build" taryfon_show_main_parts "$out" 3 "$mode"
