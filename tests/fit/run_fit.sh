#!/usr/bin/env bash
# One run of the fit test program at one DPI with one set of faces, in a Wine prefix copied
# from the build tree's template and on an Xvfb display of its own, sized as a screen of
# 1024 x 768 at 96 DPI grows with the DPI.
#   run_fit.sh FIT_EXE DPI wine|dejavu SOURCE_DIR BINARY_DIR
# "dejavu" has DejaVu Sans stand in for MS Sans Serif and Tahoma although Wine's own faces are
# installed; the program itself checks that the faces and the DPI took.
set -euo pipefail
exe=$1 dpi=$2 faces=$3 source_dir=$4 binary_dir=$5
source "$source_dir/scripts/wine-env.sh"

build_tree=$binary_dir
while [ "$build_tree" != / ] && [ ! -f "$build_tree/CMakeCache.txt" ]; do
  build_tree=$(dirname "$build_tree")
done
template=$build_tree/e2e-prefix-template
taryfon_make_prefix "$template" || { echo "FAIL: no Wine prefix in $template"; exit 1; }

work=$binary_dir/work/$dpi.$faces
rm -rf "$work" && mkdir -p "$work"
cp -a "$template" "$work/prefix"
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
# Wine finds its own faces only in the prefix's Fonts folder, which wineboot leaves empty:
# the test command's way of putting them there where it has one, else a copy (never over a
# file or a link that is there). Wine replaces a face only when it is missing, so DejaVu
# Sans stands in for MS Sans Serif and Tahoma where their files are left out.
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
if [ "$(type -t taryfon_add_wine_fonts)" = function ]; then
  taryfon_add_wine_fonts "$WINEPREFIX"
else
  cp -n /usr/share/wine/fonts/* "$fonts/"
fi
[ "$faces" != dejavu ] || rm -f "$fonts"/sser* "$fonts"/ssef* "$fonts"/ssee* \
  "$fonts"/ms_sans_serif.ttf "$fonts"/tahoma*.ttf
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

TARYFON_XVFB_PID=
unset DISPLAY
screen="$((1024 * dpi / 96))x$((768 * dpi / 96))"
TARYFON_XVFB_SCREEN=$screen taryfon_start_xvfb

# The prefix goes even after a failure: the failures are in the output, and a prefix is
# some hundred megabytes.
finish() {
  timeout 20 wineserver -k 2>/dev/null || true
  [ -z "$TARYFON_XVFB_PID" ] || kill "$TARYFON_XVFB_PID" 2>/dev/null || true
  rm -rf "$work/prefix"
}
trap finish EXIT

# A Wine desktop of that size holds the windows: without a window manager, Wine waits two
# seconds for one whenever a window of its own on the X display hides.
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n'
  printf '"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
  if [ "$faces" = dejavu ]; then
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"MS Sans Serif"="DejaVu Sans"\r\n"Tahoma"="DejaVu Sans"\r\n\r\n'
  fi
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="%s"\r\n\r\n' "$screen"
} >"$work/settings.reg"
timeout 60 wine regedit /S "$(winepath -w "$work/settings.reg" 2>/dev/null)" >/dev/null 2>&1 </dev/null
# The DPI and the faces are read as the prefix starts: a fresh server and its services, whose
# output must not hold the test's pipes open.
timeout 20 wineserver -k 2>/dev/null || true
timeout 20 wineserver -w 2>/dev/null || true
timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null || true

start=$(date +%s%N)
set +e
timeout 150 wine "$exe" --dpi="$dpi" --faces="$faces" </dev/null 2>&1 | tr -d '\r'
status=${PIPESTATUS[0]}
set -e
tenths=$((($(date +%s%N) - start) / 100000000))
echo "fit run at $dpi DPI with the $faces faces: $((tenths / 10)).$((tenths % 10)) s"
exit "$status"
