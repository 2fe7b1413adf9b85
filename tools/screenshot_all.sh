#!/usr/bin/env bash
# Takes a screenshot of every window of the program at 96 and 144 DPI (or the DPIs given),
# one after another, with the picture scripts beside this one.
#   tools/screenshot_all.sh WINDOWS_BUILD_DIR [OUTPUT_DIR [DPI...]]
# Writes OUTPUT_DIR/DPI/NAME.png (OUTPUT_DIR is BUILD/screenshots by default) and names
# every picture it could not take.
set -uo pipefail
build=$(cd "${1:?usage: tools/screenshot_all.sh WINDOWS_BUILD_DIR [OUTPUT_DIR [DPI...]]}" && pwd)
out=${2:-$build/screenshots}
shift $(($# < 2 ? $# : 2))
dpis=("$@")
[ ${#dpis[@]} -eq 0 ] && dpis=(96 144)
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

failed=()
take() {
  local name=$1 script=$2
  shift 2
  TARYFON_DPI=$dpi bash "$tools/$script" "$build" "$@" >/dev/null 2>&1 && [ -s "$dir/$name.png" ] ||
    failed+=("$dpi/$name")
}

for dpi in "${dpis[@]}"; do
  dir="$out/$dpi"
  mkdir -p "$dir"
  for mode in all fewest tray; do
    take "main-$mode" screenshot_main_dialog.sh "$dir/main-$mode.png" "$mode"
  done
  for part in toolbar tooltip statistics statistics-large about import; do
    take "$part" screenshot_main_parts.sh "$part" "$dir/$part.png"
  done
  for mode in add running edit; do
    take "connection-$mode" screenshot_connection_dialogs.sh "$mode" "$dir/connection-$mode.png"
  done
  take monitor screenshot_monitor_window.sh "$dir/monitor.png"
  take monitor-dear screenshot_monitor_window.sh "$dir/monitor-dear.png" dear
  for page in 0 1 2 3 4 5 6 7 8; do
    take "options-$page" screenshot_options_window.sh "$page" "$dir/options-$page.png"
  done
  take compare screenshot_compare_dialog.sh "$dir/compare.png" "$dpi"
done

echo "$out"
if [ ${#failed[@]} -gt 0 ]; then
  echo "not taken: ${failed[*]}" >&2
  exit 1
fi
