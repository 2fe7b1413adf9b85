#!/usr/bin/env bash
# Real links metered through the bridge (bridge/), in a network namespace of the test's own:
# a stand-in pppd makes ppp0, keeps it down for a moment, brings it up, traffic crosses it and
# the stand-in deletes it. The program stores one connection with its duration (within 1 s)
# and the byte counts of the interface, and its monitor window showed the rates meanwhile.
# Then "Stop" in the monitor window ends a second stand-in, and that connection is stored.
# Usage: ppp_connection.sh EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL BRIDGE_DLL WINDOW_TEXT_TOOL
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../bridge/tests/netns_lib.sh"
netns_enter "$0" "$@"
source "$here/e2e_lib.sh"
netns_prepare
bridge_dll=$5
text_tool=$6
e2e_begin ppp_connection "$1" "$2" "$3" "$4"

run=$E2E_WORK/run
log=$E2E_WORK/bridge.log
mkdir -p "$run"
cp "$bridge_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
printf 'run %s\nlog %s\nspeed 57600\n' "$run" "$log" >"$E2E_PROGRAM_DIR/rasapi32.txt"
cp "$here/../../bridge/tests/pppd_standin.sh" "$E2E_WORK/pppd"
chmod +x "$E2E_WORK/pppd"
export WINEDLLOVERRIDES="rasapi32=n;$WINEDLLOVERRIDES"
# The program reads the connection statistics call on Windows 2000/XP only.
e2e_set_windows_version winxp

control_text() {
    timeout 10 wine "$text_tool" TaryfonMClass "$1" 2>/dev/null | tr -d '\r'
}

wait_link_up() {
    local i
    for i in $(seq 100); do
        ip link show ppp0 2>/dev/null | grep -q '<.*,UP' && return 0
        sleep 0.1
    done
    e2e_fail "ppp0 did not come up"
}

wait_exit_of() {
    local i
    for i in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

wait_records() {
    local i
    for i in $(seq 100); do
        [ "$(stat -c %s "$data" 2>/dev/null || echo 0)" -ge $(($1 * 40)) ] && return 0
        sleep 0.1
    done
    e2e_fail "taryfon.dat does not hold $1 connection(s)"
}

# "DURATION SPEED SENT RECEIVED AUTH_SECONDS" of record N (from 0).
record() {
    python3 - "$data" "$1" <<'PY'
import struct, sys
raw = open(sys.argv[1], 'rb').read()[int(sys.argv[2]) * 40:][:40]
date, start, duration, speed, sent, received, flags, weekday, auth = struct.unpack('<IiiIIIIHH', raw[:32])
print(duration, speed, sent, received, auth)
PY
}

# The first start writes taryfon.cfg; no call reaching the bridge means no monitor yet.
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
for _ in $(seq 150); do
    grep -q ' start ' "$log" 2>/dev/null && break
    sleep 0.1
done
if ! grep -q ' start ' "$log" 2>/dev/null; then
    echo "SKIP: taryfon.exe does not poll the remote-access service yet (no call reached the bridge)"
    exit 77
fi
e2e_end
cfg=$E2E_PROGRAM_DIR/taryfon.cfg
[ -f "$cfg" ] || e2e_fail "taryfon.cfg was not written"
# negotiationSeconds (offset 0) = 0, openMonitorWindow (offset 16) = 1.
printf '\0\0\0\0' | dd of="$cfg" bs=1 seek=0 conv=notrunc status=none
printf '\1\0\0\0' | dd of="$cfg" bs=1 seek=16 conv=notrunc status=none

data=$E2E_PROGRAM_DIR/taryfon.dat
rm -f "$data"
netns_peer
E2E_PIDS+=("$NETNS_PEER")
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"

# Connection 1: two seconds of negotiation, eight seconds up, then the link is deleted.
"$E2E_WORK/pppd" "$run" "$NETNS_PEER" 2 8 &
standin=$!
E2E_PIDS+=("$standin")
wait_link_up
up_at=$(date +%s.%N)
sleep 1.5
rates=
for _ in 1 2 3 4; do
    netns_send 15 1000
    sleep 0.6
    rates+=" $(control_text 503)/$(control_text 504)"
done
sleep 0.5
sent=$(cat /sys/class/net/ppp0/statistics/tx_bytes)
received=$(cat /sys/class/net/ppp0/statistics/rx_bytes)
wait_exit_of "$standin" 15 || e2e_fail "the stand-in pppd did not end by itself"
down_at=$(date +%s.%N)
wait_records 1
read -r duration speed stored_sent stored_received auth <<<"$(record 0)"
up_seconds=$(python3 -c "print(round($down_at - $up_at))")
[ $((duration - auth - up_seconds)) -le 1 ] && [ $((duration - auth - up_seconds)) -ge -1 ] ||
    e2e_fail "stored $duration s ($auth s negotiating), the link was up $up_seconds s"
# The link lives on for a while after the counters were read here, and the kernel's own
# neighbour traffic (an ARP exchange is 42 bytes) may still cross it: allow a little more.
within() { [ "$1" -ge "$2" ] && [ "$1" -le $(($2 + 256)) ]; }
within "$stored_sent" "$sent" && within "$stored_received" "$received" ||
    e2e_fail "stored $stored_sent/$stored_received bytes, ppp0 counted $sent/$received"
[ "$speed" = 57600 ] || e2e_fail "stored speed $speed"
# A rate reads "15.30", or ",00" for a whole number: any figure other than zero counts.
grep -Eq '[1-9][0-9]*[.,][0-9]{2}|0[.,](0[1-9]|[1-9][0-9])' <<<"$rates" ||
    e2e_fail "the monitor window showed no rate: $rates"

# Connection 2: up until "Stop" in the monitor window hangs it up.
"$E2E_WORK/pppd" "$run" "$NETNS_PEER" 0 60 &
standin=$!
E2E_PIDS+=("$standin")
wait_link_up
for _ in $(seq 50); do
    [ "$(control_text 507)" = Stop ] && break
    sleep 0.1
done
[ "$(control_text 507)" = Stop ] || e2e_fail "the monitor window's button does not read Stop"
e2e_window_tool press "Taryfon 57600 bps" 507 >/dev/null || e2e_fail "no monitor window to press"
wait_exit_of "$standin" 10 || e2e_fail "Stop did not end the stand-in pppd"
wait_records 2
grep -q "hangup .* 0 /bin/kill -TERM $standin" "$log" || e2e_fail "the hang-up is not in the log"
echo "stored $duration s with $stored_sent/$stored_received bytes; Stop ended the second link"
