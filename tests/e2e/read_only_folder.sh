#!/usr/bin/env bash
# The program in a folder its user cannot write to: it starts, times two simulated
# connections (tools/rassim), tells once that "taryfon.dat" cannot be written, keeps both
# connections in its list, and changes nothing that was in the folder before.
# The tests run as root, whom file modes do not stop, so the folder is made read-only by a
# bind mount in a mount namespace of its own; the prefix's wineserver starts inside it too,
# as it is the server that opens files for the program. Exit code 77 (skipped) where such a
# namespace cannot be made.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL
if [ "${TARYFON_READ_ONLY_INSIDE:-}" != 1 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: a mount namespace needs root"; exit 77; }
    unshare -m --propagation private true 2>/dev/null ||
        { echo "SKIP: mount namespaces are not allowed here (unshare -m failed)"; exit 77; }
    TARYFON_READ_ONLY_INSIDE=1 exec timeout 240 unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
rassim_dll=$5
e2e_begin read_only_folder "$@"
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
e2e_set_windows_version winxp
cp "$rassim_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
# The simulator's files live outside the program folder.
windows_path() { echo "Z:${1//\//\\}"; }
state="$E2E_WORK/rassim.txt"
export RASSIM_STATE RASSIM_LOG
RASSIM_STATE=$(windows_path "$state")
RASSIM_LOG=$(windows_path "$E2E_WORK/rassim.log")
info="Taryfon - informacja"

# A first start, while the folder can still be written, makes the settings; then the data
# file gets three connections of March 2004.
: >"$state"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
e2e_end
cp "$2/tests/data/report/taryfon.dat" "$E2E_PROGRAM_DIR/taryfon.dat"
folder_state() { (cd "$E2E_PROGRAM_DIR" && find . -type f | sort | xargs sha256sum); }
before=$(folder_state)

mount --bind "$E2E_PROGRAM_DIR" "$E2E_PROGRAM_DIR"
mount -o remount,bind,ro "$E2E_PROGRAM_DIR" ||
    { echo "SKIP: a read-only bind mount cannot be made here"; exit 77; }
! touch "$E2E_PROGRAM_DIR/probe" 2>/dev/null || e2e_fail "the folder can still be written"

# Two connections, 8 s each, 5 s apart.
cat >"$state" <<'STATE'
connection 7 Internet TPSA
0 connected 0 0 115200
8 connected 8000 32000
9 none
connection 8 Internet TPSA
14 connected 0 0 57600
22 connected 4000 16000
23 none
STATE
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
e2e_wait_window "$info" 40 || e2e_fail "no message that the data file cannot be written"
text=$(e2e_window_tool text "$info" 65535 || true)
echo "message: $text"
[[ "$text" == *'"taryfon.dat"'* ]] || e2e_fail "the message reads '$text'"
e2e_screenshot "$E2E_WORK/message.png"
e2e_window_tool press "$info" 1 || e2e_fail "the message has no OK button"

# The second connection ends after the message was answered; it is told no more.
for _ in $(seq 300); do
    [ "$(e2e_window_tool items "$E2E_MAIN_CAPTION" 1001)" = 2 ] && break
    sleep 0.1
done
rows=$(e2e_window_tool items "$E2E_MAIN_CAPTION" 1001)
[ "$rows" = 2 ] || e2e_fail "the list holds $rows rows, not the two connections"
sleep 3
[ "$(e2e_count_windows "$info")" -eq 0 ] || e2e_fail "the message was shown again"
e2e_screenshot "$E2E_WORK/list.png"
e2e_end

[ "$(folder_state)" = "$before" ] || e2e_fail "the read-only folder changed"
umount "$E2E_PROGRAM_DIR"
[ "$(folder_state)" = "$before" ] || e2e_fail "the folder changed once writable again"
echo "the folder is as it was; the list showed both connections"
