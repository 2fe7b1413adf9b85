#!/usr/bin/env bash
# The bridge's library under Wine reads a real link: in a network namespace of its own, a
# stand-in pppd makes ppp0 (a veth end), keeps it down for two seconds, brings it up; traffic
# crosses it; a second program hangs it up through the library, which signals the stand-in,
# and the stand-in deletes the link. A program watching through the library all the while
# must see negotiation, then the connection under the same handle with the interface's own
# byte counts, then no connection.
# Usage: netns_link.sh BRIDGE_PROBE SOURCE_DIR BINARY_DIR
set -euo pipefail
probe=$1 source_dir=$2 binary_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../netns_lib.sh"
netns_enter "$0" "$@"
netns_prepare

fail() {
    echo "FAIL: $*" >&2
    [ -f "${work:-}/watch.txt" ] && sed 's/^/watch: /' "$work/watch.txt" >&2
    [ -f "${work:-}/bridge.log" ] && sed 's/^/log: /' "$work/bridge.log" >&2
    exit 1
}

work=$binary_dir/netns_link
rm -rf "$work"
mkdir -p "$work/run"
export WINEPREFIX=$binary_dir/netns-prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
export TARYFON_BRIDGE_CONFIG=$work/rasapi32.txt
printf 'run %s\nlog %s\nspeed 57600\n' "$work/run" "$work/bridge.log" >"$work/rasapi32.txt"
cp "$here/../pppd_standin.sh" "$work/pppd"
chmod +x "$work/pppd"

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    timeout 20 wineserver -w 2>/dev/null || true
}
trap cleanup EXIT

[ -f "$WINEPREFIX/system.reg" ] || timeout 90 wineboot -i >/dev/null 2>&1 || true

netns_peer
pids+=("$NETNS_PEER")
# Straight into the file: a pipe would hold the lines back until the program ends.
wine "$probe" watch 100 >"$work/watch.txt" 2>/dev/null &
pids+=($!)
for _ in $(seq 200); do
    grep -q '^sample' "$work/watch.txt" && break
    sleep 0.1
done
grep -q '^sample' "$work/watch.txt" || fail "the watching program did not start"

"$work/pppd" "$work/run" "$NETNS_PEER" 2 &
standin=$!
pids+=("$standin")
for _ in $(seq 50); do
    ip link show ppp0 2>/dev/null | grep -q '<.*,UP' && break
    sleep 0.1
done
ip link show ppp0 | grep -q '<.*,UP' || fail "ppp0 did not come up"
sleep 1
sent_before=$(cat /sys/class/net/ppp0/statistics/tx_bytes)
received_before=$(cat /sys/class/net/ppp0/statistics/rx_bytes)
netns_send 20 1000
sleep 1
sent=$(($(cat /sys/class/net/ppp0/statistics/tx_bytes) - sent_before))
received=$(($(cat /sys/class/net/ppp0/statistics/rx_bytes) - received_before))
[ "$sent" -gt 20000 ] || fail "only $sent bytes went out through ppp0"
sleep 0.5

result=$(timeout 30 wine "$probe" hangup 2>/dev/null | tr -d '\r')
[ "$result" = 0 ] || fail "hang-up returned '$result'"
for _ in $(seq 50); do
    kill -0 "$standin" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$standin" 2>/dev/null || fail "the stand-in pppd still runs after the hang-up"
[ ! -e /sys/class/net/ppp0 ] || fail "ppp0 is still there"
sleep 1

# The samples: negotiating first, then connected under the same handle, then nothing.
awk -v sent="$sent" -v received="$received" '
    { sub(/\r$/, "") }
    /^sample / {
        split($2, c, ":")
        if (c[3] == 19 && !connected) { negotiating = c[1] }
        else if (c[3] == 8192) {
            if (c[1] != negotiating) { print "handle changed: " negotiating " then " c[1]; bad = 1 }
            connected = 1; last = $2
        }
        next
    }
    /^sample$/ { if (connected) ended = 1 }
    END {
        split(last, c, ":")
        if (!negotiating) { print "no sample showed negotiation"; bad = 1 }
        if (!connected) { print "no sample showed the connection"; bad = 1 }
        if (!ended) { print "no sample after the connection showed it gone"; bad = 1 }
        if (c[4] != sent || c[5] != received) {
            print "counted " c[4] "/" c[5] ", the interface counted " sent "/" received; bad = 1
        }
        if (c[6] != 57600) { print "speed " c[6] ", not 57600"; bad = 1 }
        exit bad
    }' "$work/watch.txt" || fail "the library did not follow the link"
grep -q "hangup .* 0 /bin/kill -TERM $standin" "$work/bridge.log" || fail "the hang-up is not logged"
echo "negotiating, connected with $sent/$received bytes, hung up and gone"
