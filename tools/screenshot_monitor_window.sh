#!/usr/bin/env bash
# Takes a screenshot of the monitor window alone, showing the texts of a running connection,
# framed by a Wine virtual desktop on an Xvfb display of its own.
#   tools/screenshot_monitor_window.sh WINDOWS_BUILD_DIR [OUTPUT.png] [dear]
# "dear" shows a connection of days that cost over a thousand złoty.
# The build must contain tests/wine/taryfon_show_monitor_window.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
source "$(dirname "$0")/screenshot_lib.sh"
build=$(cd "${1:?windows build directory}" && pwd)
out=${2:-$build/monitor_window.png}
taryfon_screenshot "$build" taryfon_show_monitor_window "$out" 3 "${@:3}"
