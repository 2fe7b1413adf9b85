#!/usr/bin/env bash
# The program killed at random moments of a simulated connection, and during the saves at
# its end: the next start shows every earlier record unchanged and the killed connection
# exactly once. Killed while idle: nothing changes on disk. KILL_RUNS runs (6 by default;
# scripts/kill-runs.sh runs 30), their moments drawn in turn from KILL_SEED, are dealt out
# to KILL_GROUPS tests (6): test PART (1 to KILL_GROUPS) takes runs PART, PART + KILL_GROUPS,
# ...; PART "idle" is the idle kill. Each starts from a prepared data file of three records.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL PART
source "$(dirname "$0")/e2e_lib.sh"
rassim_dll=$5
part=$6
runs=${KILL_RUNS:-6}
groups=${KILL_GROUPS:-6}
e2e_begin "kill_runs_$part" "${@:1:5}"
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
e2e_set_windows_version winxp
cp "$rassim_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
state="$E2E_PROGRAM_DIR/rassim.txt"
data="$E2E_PROGRAM_DIR/taryfon.dat"
snapshot="$E2E_PROGRAM_DIR/polaczenie.dat"

records() {
    [ -f "$data" ] || { echo 0; return; }
    e2e_record_count "$data"
}
# Waits up to 30 s for the snapshot the program writes when a connection begins.
wait_for_snapshot() {
    for _ in $(seq 300); do
        [ -e "$snapshot" ] && return 0
        sleep 0.1
    done
    return 1
}
# Starts the program, waits for its window (and with "connected" for the connection to
# begin), kills it after SECONDS (a decimal).
start_and_kill() {
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
    [ "${2:-}" != connected ] || wait_for_snapshot || e2e_fail "the connection was not seen"
    sleep "$1"
    kill -KILL "$E2E_LAST_PID"
    e2e_end
}
# Starts the program with no connection, lets it recover and save, and ends it.
start_idle() {
    : >"$state"
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
    sleep 1.5
    e2e_end
}

# One negotiation poll, then 5 s connected: the end and its saves come about 5.5 s after the
# connection begins, so the moments drawn from 0 to 7 s after its snapshot appears cover
# the connection and its end, however slowly the machine starts the program.
cat >"$state.script" <<'STATE'
connection 11 Internet TPSA
0 startauthentication
1 connected 0 0 57600
6 connected 3000 9000
6.5 none
STATE
# The moment of run N (from 1): the N-th pair of draws from the seed, as one chain of runs
# would draw them.
moment_of_run() {
    local i
    RANDOM=${KILL_SEED:-2003}
    for i in $(seq $((2 * ($1 - 1)))); do
        : $RANDOM
    done
    printf '%d.%d' $((RANDOM % 7)) $((RANDOM % 10))
}

e2e_write_records "$data" <<'RECORDS'
01.03.2004 10:00:00 600 1 57600 1000 5000
02.03.2004 21:30:00 95 2
15.03.2004 08:15:30 3600 1 115200 200000 900000
RECORDS
start_idle

if [ "$part" = idle ]; then
    # Killed while idle: the data file stays byte for byte, no snapshot appears.
    cp "$data" "$E2E_WORK/before.dat"
    : >"$state"
    start_and_kill 2.5
    cmp -s "$data" "$E2E_WORK/before.dat" || e2e_fail "an idle kill changed taryfon.dat"
    [ ! -e "$snapshot" ] || e2e_fail "an idle kill left a snapshot"
    echo "killed while idle: nothing changed"
    exit 0
fi

for run in $(seq "$part" "$groups" "$runs"); do
    before=$(records)
    cp "$data" "$E2E_WORK/before.dat"
    moment=$(moment_of_run "$run")
    cp "$state.script" "$state"
    start_and_kill "$moment" connected
    start_idle
    after=$(records)
    [ "$after" -eq $((before + 1)) ] ||
        e2e_fail "run $run, killed after $moment s: $before records became $after"
    cmp -s -n $((40 * before)) "$data" "$E2E_WORK/before.dat" ||
        e2e_fail "run $run, killed after $moment s: an earlier record changed"
    [ ! -e "$snapshot" ] || e2e_fail "run $run: the snapshot is still there"
    echo "run $run: killed after $moment s, $after records"
done
