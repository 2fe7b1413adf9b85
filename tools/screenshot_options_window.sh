#!/usr/bin/env bash
# Takes a screenshot of the options window over the main window, showing one of its pages,
# framed by a Wine virtual desktop on an Xvfb display of its own.
#   tools/screenshot_options_window.sh WINDOWS_BUILD_DIR PAGE [OUTPUT.png]
# PAGE is the page's index in the tree: 0 General, 1 Monitor, 2 List, 3 Charges, 4 Packages,
# 5 AntyDialer, 6 AutoStart, 7 Columns, 8 Budget.
# The build must contain tests/wine/taryfon_show_options_window.exe. Uses a private prefix
# (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
source "$(dirname "$0")/screenshot_lib.sh"
build=$(cd "${1:?windows build directory}" && pwd)
mode=${2:?page index 0..8}
out=${3:-$build/options_window_$mode.png}
taryfon_screenshot "$build" taryfon_show_options_window "$out" 3 "$mode"
