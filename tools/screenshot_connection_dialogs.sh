#!/usr/bin/env bash
# Takes a screenshot of the Add or Edit connection dialog over the main window: the Add
# dialog as it opens, the Add dialog with its stopwatch running, or the Edit dialog of a
# connection the monitor stored, framed by a Wine virtual desktop on an Xvfb of its own.
#   tools/screenshot_connection_dialogs.sh WINDOWS_BUILD_DIR add|running|edit [OUTPUT.png]
# The build must contain tests/wine/taryfon_show_connection_dialogs.exe. Uses a private
# prefix (BUILD/screenshot-prefix), so the test prefix keeps its settings.
set -euo pipefail
source "$(dirname "$0")/screenshot_lib.sh"
build=$(cd "${1:?windows build directory}" && pwd)
mode=${2:?add, running or edit}
out=${3:-$build/connection_dialog_$mode.png}
taryfon_screenshot "$build" taryfon_show_connection_dialogs "$out" 4 "$mode"
