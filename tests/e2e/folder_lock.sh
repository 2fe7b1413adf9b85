#!/usr/bin/env bash
# One writer per data folder. While taryfon.exe runs, taryfon-cli.exe import waits for the
# folder and then refuses with the remedy, and the folder's data file is left alone; once the
# program has ended the import goes through. A program started while another process holds
# the folder waits for it: it runs when the folder is freed within 5 s, and otherwise says so
# and ends. And the Linux side's view: an fcntl lock on byte 0 of taryfon.lock (what the
# native taryfon-cli takes) against the lock of the program under Wine, both ways.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL TARYFON_CLI [NATIVE_CLI]
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin folder_lock "$@"
source_dir=$2
cli=$6
native_cli=${7:-}
fixture="$source_dir/tests/data/report"
info_caption="Taryfon - informacja"

windows_path() { echo "Z:${1//\//\\}"; }
program_dir_w=$(windows_path "$E2E_PROGRAM_DIR")
cp "$fixture/RpModem.log" "$E2E_WORK/RpModem.log"
log_w=$(windows_path "$E2E_WORK/RpModem.log")

# cli_import: taryfon-cli.exe import into the program's folder; status in cli_status, its
# error line in cli_err.
cli_import() {
    cli_status=0
    timeout 60 wine "$cli" import --dir "$program_dir_w" "$log_w" >"$E2E_WORK/cli.out" \
        2>"$E2E_WORK/cli.err" || cli_status=$?
    cli_err=$(tr -d '\r' <"$E2E_WORK/cli.err")
}

# linux_probe: "held" when an fcntl write lock on byte 0 of the lock file cannot be had now,
# "free" when it can (the same call as the native taryfon-cli makes).
linux_probe() {
    python3 - "$E2E_PROGRAM_DIR/taryfon.lock" <<'PY'
import fcntl, os, sys
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o666)
try:
    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 0)
    print("free")
except OSError:
    print("held")
PY
}

# close_program PID: the program ended from its menu ("Zakończ"), answering Yes if asked.
close_program() {
    local pid=$1
    e2e_window_tool command "$E2E_MAIN_CAPTION" 1502 >/dev/null || e2e_fail "no main window to end"
    for _ in $(seq 100); do
        e2e_running "$pid" || break
        e2e_window_tool press "$info_caption" 6 >/dev/null 2>&1 || true
        sleep 0.2
    done
    e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end"
}

# 1. The program runs: an import waits, then refuses with the remedy; no data file appears.
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
program=$E2E_LAST_PID
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
before=$(sha256sum "$E2E_PROGRAM_DIR"/taryfon.dat 2>/dev/null || echo none)
started=$(date +%s)
cli_import
waited=$(($(date +%s) - started))
[ "$cli_status" -eq 1 ] || e2e_fail "the import beside the program ended with $cli_status: $cli_err"
[[ "$cli_err" == *"jest zajęty"*"zamknij program"* ]] || e2e_fail "the refusal read: $cli_err"
[ "$waited" -ge 4 ] || e2e_fail "the import gave up after ${waited} s, not after its wait"
[ "$(sha256sum "$E2E_PROGRAM_DIR"/taryfon.dat 2>/dev/null || echo none)" = "$before" ] ||
    e2e_fail "the refused import changed taryfon.dat"
echo "beside the running program: import refused after ${waited} s: $cli_err"

# 2. Linux sees the Windows program's lock: the same fcntl call as the native taryfon-cli's,
# and the native taryfon-cli itself when it is built.
seen=$(linux_probe)
echo "an fcntl lock on the folder while the program runs under Wine: $seen"
[ "$seen" = held ] || e2e_fail "the native side does not see the program's lock"
if [ -x "$native_cli" ]; then
    native_status=0
    timeout 60 "$native_cli" import --dir "$E2E_PROGRAM_DIR" "$E2E_WORK/RpModem.log" \
        >/dev/null 2>"$E2E_WORK/native.err" || native_status=$?
    [ "$native_status" -eq 1 ] || e2e_fail "the native import beside the program ended with $native_status"
    grep -q "jest zajęty" "$E2E_WORK/native.err" || e2e_fail "the native refusal read: $(cat "$E2E_WORK/native.err")"
    echo "the native taryfon-cli import beside the program under Wine: refused"
else
    echo "no native taryfon-cli at '$native_cli': the fcntl probe stands for it"
fi

# 3. With the program ended the folder is free and the import goes through.
close_program "$program"
[ "$(linux_probe)" = free ] || e2e_fail "the folder stays locked after the program ended"
cli_import
[ "$cli_status" -eq 0 ] || e2e_fail "the import after the program ended with $cli_status: $cli_err"
[ "$(stat -c %s "$E2E_PROGRAM_DIR/taryfon.dat")" -eq 120 ] || e2e_fail "the import stored no 3 records"

# hold_with_window_tool SECONDS: a Windows process holds the folder; waits until it does.
hold_with_window_tool() {
    wine "$E2E_WINDOW_TOOL" holdlock "$program_dir_w" "$1" >"$E2E_WORK/hold.out" 2>/dev/null &
    holder=$!
    E2E_PIDS+=("$holder")
    for _ in $(seq 100); do
        grep -q held "$E2E_WORK/hold.out" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "the window tool did not take the folder's lock"
}

# expect_refused_start: the program started on a held folder says so and ends, no main window.
expect_refused_start() {
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    local pid=$E2E_LAST_PID
    e2e_wait_window "$info_caption" 20 || e2e_fail "no message on a held folder"
    [ "$(e2e_count_windows "$E2E_MAIN_CAPTION")" -eq 0 ] || e2e_fail "the main window opened"
    text=$(e2e_window_tool text "$info_caption" 65535)
    [[ "$text" == *"jest zajęty"* ]] || e2e_fail "the message read: $text"
    e2e_screenshot "$E2E_WORK/folder_in_use.png"
    e2e_window_tool press "$info_caption" 1 >/dev/null || true
    e2e_wait_exit "$pid" 20 || e2e_fail "the program did not end after the message"
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the refused start ended with code $E2E_EXIT_CODE"
}

# 4. A Windows process holds the folder for longer than the wait: the program says so, ends.
hold_with_window_tool 30
expect_refused_start
kill "$holder" 2>/dev/null || true
e2e_wait_exit "$holder" 10 || true
echo "a start on a folder held by a Windows process: the message, then the end"

# 5. Held for 2 s only: the program waits for it and runs.
hold_with_window_tool 2
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
program=$E2E_LAST_PID
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the program did not run after the folder was freed"
[ "$(e2e_count_windows "$info_caption")" -eq 0 ] || e2e_fail "a message appeared"
close_program "$program"
echo "a start on a folder freed within the wait: the program runs"

# 6. The Linux side holds the folder (as a native taryfon-cli import would): the Windows
# program sees it too.
python3 - "$E2E_PROGRAM_DIR/taryfon.lock" "$E2E_WORK/linux_hold.out" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o666)
fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 0)
open(sys.argv[2], "w").write("held\n")
time.sleep(30)
PY
linux_holder=$!
for _ in $(seq 50); do
    grep -q held "$E2E_WORK/linux_hold.out" 2>/dev/null && break
    sleep 0.1
done
expect_refused_start
kill "$linux_holder" 2>/dev/null || true
wait "$linux_holder" 2>/dev/null || true
echo "a start on a folder held by an fcntl lock from Linux: the message, then the end"
