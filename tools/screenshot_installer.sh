#!/usr/bin/env bash
# Screenshots of the installer's pages and of the uninstaller's choice page, in a Wine
# virtual desktop on an Xvfb display of its own, at a chosen DPI.
#   tools/screenshot_installer.sh WINDOWS_BUILD_DIR OUTPUT_DIR [DPI]
# Writes OUTPUT_DIR/installer-DPI-{welcome,folder,components,uninstall}.png. Packages the
# build's executables with scripts/package.sh first. Uses a private prefix
# (BUILD/screenshot-installer-prefix) whose profile folders are its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?windows build directory}" && pwd)
mkdir -p "${2:?output directory}"
out=$(cd "$2" && pwd)
dpi=${3:-96}
source "$root/scripts/wine-env.sh"
work=$build/screenshot-installer
rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home WINEPREFIX="$build/screenshot-installer-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
unset DISPLAY
taryfon_start_xvfb
xvfb_pid=${TARYFON_XVFB_PID:-}
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; true' EXIT
taryfon_make_prefix "$WINEPREFIX"
for link in "$WINEPREFIX"/drive_c/users/*/*; do
  if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
done
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w || true

bash "$root/scripts/package.sh" --build-dir "$build" --out "$work/dist" >/dev/null
setup=$(ls "$work"/dist/*-setup.exe)
tool=$build/tests/e2e/e2e_window_tool.exe
# The installer's and the uninstaller's window: the one dialog of the prefix while it runs.
wait_caption() {
  for _ in $(seq 100); do
    wine "$tool" caption "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
shot() { sleep 1.5; import -window root "$out/installer-$dpi-$1.png"; echo "$out/installer-$dpi-$1.png"; }
next() {
  for _ in 1 2 3 4 5; do
    sleep 1
    wine "$tool" press "$1" 1 >/dev/null 2>&1 && return 0
  done
  echo "could not press Next of $1" >&2
}

wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
title="class:#32770"
wait_caption "$title"
shot welcome
next "$title"
shot folder
next "$title"
shot components
kill "$setup_pid" 2>/dev/null || true
wait "$setup_pid" 2>/dev/null || true

wine "$setup" /S "/D=C:\\Taryfon" >/dev/null 2>&1
wine "C:\\Taryfon\\odinstaluj.exe" "_?=C:\\Taryfon" >/dev/null 2>&1 &
uninstall_pid=$!
title="class:#32770"
wait_caption "$title"
next "$title"
shot uninstall
kill "$uninstall_pid" 2>/dev/null || true
wait "$uninstall_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
