#!/usr/bin/env bash
# Draws the chart of March 2004 of the report fixture with a native taryfon-cli and takes a
# screenshot of it in headless Chromium, to be looked at by eye.
#   tools/screenshot_chart.sh NATIVE_BUILD_DIR [OUTPUT.png]
# Installs Debian's chromium when it is missing. Leaves the SVG beside the PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?native build directory}" && pwd)
out=$(realpath -m "${2:-$build/chart.png}")
cli="$build/src/cli/taryfon-cli"
[ -x "$cli" ] || { echo "missing $cli: build target taryfon-cli" >&2; exit 1; }

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ! command -v chromium >/dev/null; then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
cp "$root/tests/data/report/taryfon.dat" "$work/data/"
svg="${out%.png}.svg"
"$cli" chart --dir "$work/data" --from 01.03.2004 --to 31.03.2004 --output "$svg"

# The sandbox cannot start as root; it is dropped only then.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
size=$(sed -nE 's/^<svg [^>]*width="([0-9]+)" height="([0-9]+)".*/\1,\2/p' "$svg")
chromium "${sandbox[@]}" --headless --disable-gpu --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --hide-scrollbars --window-size="$size" \
  --screenshot="$out" "file://$svg" >/dev/null 2>&1
echo "$out"
