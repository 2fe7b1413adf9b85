#!/usr/bin/env bash
# Takes a screenshot of the main window (dialog 100) alone, framed by a Wine virtual
# desktop on an Xvfb display of its own.
#   tools/screenshot_main_dialog.sh WINDOWS_BUILD_DIR [OUTPUT.png [all|fewest|tray]]
# The window lists a few sample connections; "all" shows every optional column, "fewest"
# hides every column that can be hidden, "tray" opens the notification-area menu.
# The build must contain tests/wine/taryfon_show_main_dialog.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
source "$(dirname "$0")/screenshot_lib.sh"
build=$(cd "${1:?windows build directory}" && pwd)
out=${2:-$build/main_dialog.png}
mode=${3:-}
taryfon_screenshot "$build" taryfon_show_main_dialog "$out" 3 ${mode:+"$mode"}
