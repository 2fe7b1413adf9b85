#!/usr/bin/env bash
# The installer of scripts/package.sh under Wine, in a prefix and on a display of the test's
# own, with winemenubuilder off and the prefix's home folders its own, so no menu entry or
# shortcut reaches the real home folder: a silent install with its files, shortcuts and
# uninstall entry; the installed program stores a connection; the installer refuses while the
# program of the folder holds its lock, and a folder that cannot be written; an install over
# keeps the records and settings; a silent uninstall removes what was installed, the entry
# and the program's Run value and keeps the records.
#   installer_test.sh SOURCE_DIR BUILD_DIR BINARY_DIR LOCK_HOLDER RASSIM_DLL
# Root is not stopped by file modes, so the test runs without that capability (the
# wineserver it starts, which opens the files, inherits that); where it cannot be dropped,
# the read-only folder is left out and the test says so.
if [ "$(id -u)" -eq 0 ] && [ -z "${TARYFON_INSTALLER_MODES:-}" ]; then
    if setpriv --bounding-set=-dac_override --inh-caps=-dac_override true 2>/dev/null; then
        TARYFON_INSTALLER_MODES=kept exec setpriv --bounding-set=-dac_override \
            --inh-caps=-dac_override bash "$0" "$@"
    fi
    TARYFON_INSTALLER_MODES=ignored
fi
source_dir=$1
build_dir=$2
binary_dir=$3
lock_holder=$4
rassim_dll=$5
source "$source_dir/tests/e2e/e2e_lib.sh"
unset DISPLAY
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
e2e_begin installer "$build_dir/src/app/taryfon.exe" "$source_dir" "$binary_dir" none
# The template's profile folders link to the real home folder; here they are folders of the
# prefix, and the home folder is the test's own should Wine make the links again.
export HOME="$E2E_WORK/home"
mkdir -p "$HOME"
for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
        rm "$link"
        mkdir "$link"
    fi
done

version=$(sed -n '/<assemblyIdentity[^>]*name="Taryfon"/s/.* version="\([^"]*\)".*/\1/p' \
    "$source_dir/res/taryfon.manifest")
bash "$source_dir/scripts/package.sh" --build-dir "$build_dir" --out "$E2E_WORK/dist" >/dev/null ||
    e2e_fail "scripts/package.sh failed"
setup=$E2E_WORK/dist/taryfon-$version-setup.exe
[ -f "$setup" ] || e2e_fail "no $(basename "$setup"), only: $(ls "$E2E_WORK/dist")"

windows_path() { echo "Z:${1//\//\\}"; }
program=$E2E_WORK/programy/Taryfon
win_program=$(windows_path "$program")
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Taryfon'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
users=$WINEPREFIX/drive_c/users

# run_wine SECONDS PROGRAM ARGUMENT...: runs it to its end; its status in E2E_EXIT_CODE.
run_wine() {
    local seconds=$1
    shift
    e2e_start "$@"
    e2e_wait_exit "$E2E_LAST_PID" "$seconds" || e2e_fail "$(basename "$1") did not end in $seconds s"
}
# reg_value KEY NAME: the value's data as reg prints it, or nothing.
reg_value() {
    timeout 60 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 \{2,\}REG_[A-Z_]* \{2,\}//p"
}
installed_files() { (cd "$program" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' '); }
shortcuts() { (cd "$users" && find . -name '*.lnk' | LC_ALL=C sort | tr '\n' ' '); }
# The path a shortcut starts, as it is stored in the link (ASCII or UTF-16).
shortcut_names() {
    python3 - "$1" "$2" <<'PY'
import sys
data, wanted = open(sys.argv[1], 'rb').read(), sys.argv[2].lower()
texts = data.decode('latin-1').lower(), data.decode('utf-16-le', 'replace').lower(), \
    data[1:].decode('utf-16-le', 'replace').lower()
sys.exit(0 if any(wanted in t for t in texts) else 1)
PY
}

# A silent install into a folder of the test's own.
run_wine 120 "$setup" /S "/D=$win_program"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the silent install ended with $E2E_EXIT_CODE"
expected_files="co nowego.txt odinstaluj.exe taryfon-cli.exe taryfon.chm taryfon.exe ważne.txt "
[ "$(installed_files)" = "$expected_files" ] || e2e_fail "installed: $(installed_files)"
cmp -s "$program/taryfon.exe" "$build_dir/src/app/taryfon.exe" || e2e_fail "taryfon.exe differs from the build's"
menu=$(find "$users" -type d -path '*/Start Menu/Programs/Taryfon')
[ -n "$menu" ] || e2e_fail "no Start-menu folder Taryfon; shortcuts: $(shortcuts)"
for link in "Taryfon:taryfon.exe" "Pomoc programu Taryfon:taryfon.chm" "Odinstaluj:odinstaluj.exe"; do
    [ -f "$menu/${link%%:*}.lnk" ] || e2e_fail "no '${link%%:*}' in the Start menu: $(shortcuts)"
    shortcut_names "$menu/${link%%:*}.lnk" "Taryfon\\${link#*:}" ||
        e2e_fail "'${link%%:*}' does not start ${link#*:}"
done
desktop=$(find "$users" -maxdepth 3 -path '*/Desktop/Taryfon.lnk')
[ -n "$desktop" ] || e2e_fail "no desktop shortcut: $(shortcuts)"
[ -z "$(find "$HOME" -name '*.lnk' -o -name '*.desktop')" ] || e2e_fail "a shortcut reached the home folder"

declare -A expected=(
    [DisplayName]="Taryfon" [DisplayVersion]="$version" [Publisher]="Taryfon"
    [DisplayIcon]="$win_program\\taryfon.exe,0" [InstallLocation]="$win_program"
    [UninstallString]="\"$win_program\\odinstaluj.exe\""
    [QuietUninstallString]="\"$win_program\\odinstaluj.exe\" /S"
    [NoModify]=0x1 [NoRepair]=0x1)
for name in "${!expected[@]}"; do
    value=$(reg_value "$uninstall_key" "$name")
    [ "$value" = "${expected[$name]}" ] || e2e_fail "$name is '$value', expected '${expected[$name]}'"
done
size=$(reg_value "$uninstall_key" EstimatedSize)
[[ "$size" =~ ^0x[0-9a-f]+$ ]] && [ $((size)) -ge 1000 ] || e2e_fail "EstimatedSize is '$size'"
echo "installed into $win_program: $(installed_files)"

# The installed program starts and stores a connection of the simulated library.
cp "$rassim_dll" "$program/rasapi32.dll"
export RASSIM_STATE RASSIM_LOG
RASSIM_STATE=$(windows_path "$E2E_WORK/rassim.txt")
RASSIM_LOG=$(windows_path "$E2E_WORK/rassim.log")
printf 'connection 7 Internet TPSA\n0 connected 0 0 57600\n3 connected 1000 4000\n5 none\n' >"$E2E_WORK/rassim.txt"
WINEDLLOVERRIDES="rasapi32=n;$WINEDLLOVERRIDES" e2e_start "$program/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the installed program did not open its window"
for _ in $(seq 300); do
    [ -f "$program/taryfon.dat" ] && [ "$(e2e_record_count "$program/taryfon.dat")" -ge 1 ] && break
    sleep 0.1
done
[ "$(e2e_record_count "$program/taryfon.dat" 2>/dev/null)" = 1 ] || e2e_fail "the connection was not stored"
e2e_end
rm "$program/rasapi32.dll"
# The program's other files, as it and the console tool would leave them, and its Run value.
for name in taryfon.ini taryfon.bak polaczenie.dat polaczenie.bak Wykaz.txt; do
    echo "$name of the user" >"$program/$name"
done
records_state() { (cd "$program" && sha256sum taryfon.dat taryfon.cfg taryfon.ini taryfon.bak polaczenie.dat polaczenie.bak Wykaz.txt); }
records=$(records_state) || e2e_fail "the program left no taryfon.cfg"
timeout 60 wine reg add "$run_key" /v Taryfon /d "\"$win_program\\taryfon.exe\"" /f >/dev/null 2>&1

# While the program of the folder holds its lock, neither the installer nor the uninstaller
# changes anything, and the silent ones end with a failure.
echo "an older note" >"$program/co nowego.txt"
wine "$lock_holder" "$win_program" >"$E2E_WORK/holder.txt" 2>/dev/null &
holder=$!
E2E_PIDS+=("$holder")
for _ in $(seq 100); do
    grep -q locked "$E2E_WORK/holder.txt" && break
    sleep 0.1
done
grep -q locked "$E2E_WORK/holder.txt" || e2e_fail "the stand-in did not take the lock"
run_wine 120 "$setup" /S "/D=$win_program"
[ "$E2E_EXIT_CODE" -ne 0 ] || e2e_fail "the installer went on while the program ran"
run_wine 120 "$program/odinstaluj.exe" /S "_?=$win_program"
[ "$E2E_EXIT_CODE" -ne 0 ] || e2e_fail "the uninstaller went on while the program ran"
[ "$(cat "$program/co nowego.txt")" = "an older note" ] || e2e_fail "the refused install replaced files"
[ -f "$program/taryfon.exe" ] && [ -n "$(reg_value "$uninstall_key" DisplayName)" ] ||
    e2e_fail "the refused uninstall removed something"
kill "$holder"
e2e_wait_exit "$holder" 10 || e2e_fail "the stand-in did not end"
echo "refused while the lock was held"

# The lock file left behind holds no lock: an install over goes on and keeps the records.
[ -f "$program/taryfon.lock" ] || e2e_fail "the stand-in left no taryfon.lock"
run_wine 120 "$setup" /S "/D=$win_program"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the install over ended with $E2E_EXIT_CODE"
[ "$(records_state)" = "$records" ] || e2e_fail "the install over changed the records or settings"
[ "$(cat "$program/co nowego.txt")" != "an older note" ] || e2e_fail "the install over kept the old note"
echo "installed over, the records kept"

# A folder that cannot be written: refused with a failure, nothing made in it.
read_only_folder() {
    mkdir -p "$E2E_WORK/read-only"
    chmod 555 "$E2E_WORK/read-only"
    for target in "$E2E_WORK/read-only" "$E2E_WORK/read-only/Taryfon"; do
        run_wine 120 "$setup" /S "/D=$(windows_path "$target")"
        [ "$E2E_EXIT_CODE" -ne 0 ] || e2e_fail "the install into read-only $target went on"
    done
    [ -z "$(ls -A "$E2E_WORK/read-only")" ] || e2e_fail "the refused install wrote $(ls -A "$E2E_WORK/read-only")"
    [ "$(reg_value "$uninstall_key" InstallLocation)" = "$win_program" ] ||
        e2e_fail "the refused install changed the uninstall entry"
    chmod 755 "$E2E_WORK/read-only"
    echo "refused a read-only folder"
}
if [ "${TARYFON_INSTALLER_MODES:-kept}" = kept ]; then
    read_only_folder
else
    echo "NOTE: root without setpriv here: the read-only folder was not tried"
fi

# The silent uninstall, waited for through _?=, which leaves only the uninstaller itself.
run_wine 120 "$program/odinstaluj.exe" /S "_?=$win_program"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the silent uninstall ended with $E2E_EXIT_CODE"
left="Wykaz.txt odinstaluj.exe polaczenie.bak polaczenie.dat taryfon.bak taryfon.cfg taryfon.dat taryfon.ini taryfon.lock "
[ "$(installed_files)" = "$left" ] || e2e_fail "after the uninstall: $(installed_files)"
[ "$(records_state)" = "$records" ] || e2e_fail "the uninstall changed the records or settings"
[ -z "$(shortcuts)" ] || e2e_fail "shortcuts left: $(shortcuts)"
[ -z "$(find "$users" -type d -path '*/Start Menu/Programs/Taryfon')" ] || e2e_fail "the Start-menu folder is left"
timeout 60 wine reg query "$uninstall_key" >/dev/null 2>&1 && e2e_fail "the uninstall entry is left"
[ -z "$(reg_value "$run_key" Taryfon)" ] || e2e_fail "the Run value is left"
echo "uninstalled, the records kept: $(installed_files)"

# A Run value that starts another folder's program is not this folder's to remove.
run_wine 120 "$setup" /S "/D=$win_program"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the second install ended with $E2E_EXIT_CODE"
other='"C:\Taryfon\taryfon.exe"'
timeout 60 wine reg add "$run_key" /v Taryfon /d "$other" /f >/dev/null 2>&1
run_wine 120 "$program/odinstaluj.exe" /S "_?=$win_program"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the second uninstall ended with $E2E_EXIT_CODE"
[ "$(reg_value "$run_key" Taryfon)" = "$other" ] || e2e_fail "the Run value of another folder was removed"
echo "kept the Run value of another folder"
