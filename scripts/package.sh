#!/usr/bin/env bash
# Builds the Windows program as Release and writes dist/taryfon-<version>-win32.zip: the
# program, the console tool, the two notes of the Help menu and the help file, all at the
# top of the zip, so that the program runs from whatever folder it is unpacked into; and
# beside it dist/taryfon-<version>-setup.exe, the installer of the same files
# (installer/taryfon.nsi, built with NSIS).
#   bash scripts/package.sh [--build-dir DIR] [--out DIR]
# --build-dir takes the executables of an existing cross build instead of building them;
# --out names the folder the zip is written to (dist/ by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build_dir=
out_dir=$root/dist
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build_dir=$2; shift 2 ;;
    --out) out_dir=$2; shift 2 ;;
    *) echo "usage: bash scripts/package.sh [--build-dir DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done

fail() {
  echo "package: $*" >&2
  exit 1
}

# The program's version, from its manifest; only digits and dots may reach the zip's name.
program_version() {
  local version
  version=$(sed -n '/<assemblyIdentity[^>]*name="Taryfon"/s/.* version="\([^"]*\)".*/\1/p' \
    "$root/res/taryfon.manifest")
  [[ "$version" =~ ^[0-9]+(\.[0-9]+)*$ ]] || fail "no version in res/taryfon.manifest"
  echo "$version"
}

build_release() {
  bash "$root/scripts/install-deps.sh"
  build_dir=${TARYFON_BUILD_ROOT:-$root/build}/package
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
  cmake --build "$build_dir" -j "$(nproc)" --target taryfon taryfon-cli >/dev/null
}

# Compiles the help in a folder of its own from CP1250 copies of the sources.
compile_help() {
  local stage=$1
  python3 "$root/scripts/package.py" help "$root/docs/help" "$stage/help"
  (cd "$stage/help" && chmcmd --no-html-scan taryfon.hhp >chmcmd.log 2>&1) ||
    { cat "$stage/help/chmcmd.log" >&2; fail "chmcmd failed"; }
  mv "$stage/help/taryfon.chm" "$stage/files/taryfon.chm"
}

stage_files() {
  local stage=$1 version=$2 exe
  mkdir -p "$stage/files"
  for exe in src/app/taryfon.exe src/cli/taryfon-cli.exe; do
    [ -f "$build_dir/$exe" ] || fail "$build_dir/$exe is missing"
    cp "$build_dir/$exe" "$stage/files/"
  done
  python3 "$root/scripts/package.py" note "$root/docs/co nowego.txt" "$stage/files/co nowego.txt" "$version"
  python3 "$root/scripts/package.py" note "$root/docs/ważne.txt" "$stage/files/ważne.txt" "$version"
  compile_help "$stage"
}

version=$(program_version)
[ -n "$build_dir" ] || build_release
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
stage_files "$stage" "$version"

mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)
zip_path=$out_dir/taryfon-$version-win32.zip
rm -f "$zip_path"
# Never a rasapi32.dll: beside the exe it would replace the system's on Windows.
files=(taryfon.exe taryfon-cli.exe "co nowego.txt" "ważne.txt" taryfon.chm)
python3 "$root/scripts/package.py" zip "$zip_path" "${files[@]/#/$stage/files/}"

command -v makensis >/dev/null || fail "makensis is missing (bash scripts/install-deps.sh)"
setup_path=$out_dir/taryfon-$version-setup.exe
rm -f "$setup_path"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$stage/files" \
  -DICON="$root/res/idle.ico" -DOUTFILE="$setup_path" "$root/installer/taryfon.nsi" >"$stage/makensis.log" 2>&1 ||
  { cat "$stage/makensis.log" >&2; fail "makensis failed"; }
echo "$zip_path"
echo "$setup_path"
