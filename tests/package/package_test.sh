#!/usr/bin/env bash
# Packages this build's executables, checks the zip's names and notes and the help file's
# pages, and starts the program unpacked into a folder with a space in its path under Wine.
#   package_test.sh SOURCE_DIR BUILD_DIR BINARY_DIR
source_dir=$1
build_dir=$2
binary_dir=$3
source "$source_dir/tests/e2e/e2e_lib.sh"
# A display of its own: the end-to-end scenarios count the program's windows on theirs.
unset DISPLAY
e2e_begin package "$build_dir/src/app/taryfon.exe" "$source_dir" "$binary_dir" none

bash "$source_dir/scripts/package.sh" --build-dir "$build_dir" --out "$E2E_WORK/dist" >/dev/null ||
    e2e_fail "scripts/package.sh failed"
zip=$E2E_WORK/dist/taryfon-0.8.6.4-win32.zip
[ -f "$zip" ] || e2e_fail "no $(basename "$zip"), only: $(ls "$E2E_WORK/dist")"

program="$E2E_WORK/Moje programy/Taryfon"
python3 "$source_dir/tests/package/check_zip.py" "$zip" "$program" ||
    e2e_fail "the zip is not as expected"

pages=$(chmls -n list "$program/taryfon.chm" 2>/dev/null)
for entry in index.htm taryfa.htm pakiety.htm monitor.htm lista.htm opcje.htm \
    taryfon.hhc taryfon.hhk; do
    grep -qx "/$entry" <<<"$pages" || e2e_fail "taryfon.chm has no $entry"
done
# The contents and the pages are CP1250, as the help viewer of a Polish Windows reads them.
chmls extract "$program/taryfon.chm" /taryfon.hhc "$E2E_WORK/toc.hhc" >/dev/null 2>&1
chmls extract "$program/taryfon.chm" /monitor.htm "$E2E_WORK/monitor.htm" >/dev/null 2>&1
LC_ALL=C grep -q $'Okno danych po\xb3\xb9czenia' "$E2E_WORK/toc.hhc" || e2e_fail "the contents are not CP1250"
grep -q 'charset=windows-1250' "$E2E_WORK/monitor.htm" || e2e_fail "monitor.htm names no CP1250"
grep -q 'Kolory odliczania' "$E2E_WORK/monitor.htm" || e2e_fail "monitor.htm has no colours"

e2e_start "$program/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the unpacked program did not open its window"
[ -s "$program/taryfon.cfg" ] || e2e_fail "taryfon.cfg was not written beside the exe"
[ ! -e "$E2E_WORK/taryfon.cfg" ] || e2e_fail "taryfon.cfg was written to the current folder"
echo "$(basename "$zip") unpacks and runs from '$program'"
