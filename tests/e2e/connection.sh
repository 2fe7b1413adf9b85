#!/usr/bin/env bash
# Connections of the simulated remote-access library (tools/rassim) timed by the real
# program: a scripted connection lands in "taryfon.dat" with its fields while the monitor
# window counts; a dial attempt that never connects is stored with its mark; the limit
# hangs the line up at its second; a program killed during a connection gets it back from
# the snapshot at the next start, once. Each of the four is a test of its own (PART 1 to 4);
# the last three add their connection behind two records of a prepared data file.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL PART
source "$(dirname "$0")/e2e_lib.sh"
rassim_dll=$5
part=$6
e2e_begin "connection_$part" "${@:1:5}"
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
# Windows XP: the statistics come from the library's statistics call.
e2e_set_windows_version winxp
cp "$rassim_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
state="$E2E_PROGRAM_DIR/rassim.txt"
log="$E2E_PROGRAM_DIR/rassim.log"
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
monitor="class:TaryfonMClass"

# The first start writes the settings with the Windows user in slot 1.
: >"$state"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
e2e_end

# settings OFFSET=VALUE...: 32-bit words of the settings image.
settings() {
    python3 - "$cfg" "$@" <<'PY'
import struct, sys
image = bytearray(open(sys.argv[1], 'rb').read())
for item in sys.argv[2:]:
    offset, value = (int(part) for part in item.split('='))
    image[offset:offset + 4] = struct.pack('<I', value)
open(sys.argv[1], 'wb').write(image)
PY
}
# No negotiation seconds or adjustment, the monitor window opens, statistics every second,
# a flat tariff of 29 gr a 180 s unit with 7 % VAT, no limit.
settings 0=0 4=0 16=1 60=1 164=1 96=29 100=180 104=7 48=0

# record N: the fields of record N (from 0) of the data file, one per line as NAME=VALUE.
record() {
    python3 - "$data" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
n = int(sys.argv[2])
fields = struct.unpack_from('<IiiIIIIHH', data, 40 * n)
names = ['date', 'start', 'duration', 'speed', 'sent', 'received', 'flags', 'weekday', 'auth']
for name, value in zip(names, fields):
    print(f'{name}={value}')
PY
}
records() { python3 -c "import sys; d=open(sys.argv[1],'rb').read(); print(sum(1 for i in range(0, len(d) - 39, 40) if d[i:i+4] != bytes(4)))" "$data"; }
field() { record "$1" | sed -n "s/^$2=//p"; }
between() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
today=$(python3 -c "import datetime; d=datetime.date.today(); print(d.year * 65536 + d.month * 256 + d.day)")
# The earlier records in the data file: none before the first part, two before the others.
base=0
if [ "$part" != 1 ]; then
    base=2
    e2e_write_records "$data" <<'RECORDS'
01.03.2004 10:00:00 600 1 57600 1000 5000
02.03.2004 21:30:00 95 2
RECORDS
    cp "$data" "$E2E_WORK/earlier.dat"
fi

# Waits up to SECONDS for the data file to hold COUNT records.
wait_records() {
    local count=$1 seconds=$2 i
    for i in $(seq $((seconds * 10))); do
        [ -f "$data" ] && [ "$(records)" -ge "$count" ] && return 0
        sleep 0.1
    done
    return 1
}

part1() {
    # Two polls of negotiation (19, 5), 12 s of growing counters, 2 s more, then gone.
    cat >"$state" <<'STATE'
connection 7 Internet TPSA
0 startauthentication
1 authenticate
2 connected 0 0 115200
14 connected 12000 48000
16 none
STATE
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
    e2e_wait_window "Taryfon 115200 bps" 20 || e2e_fail "the monitor window did not show the speed"
    sleep 5
    time_text=$(e2e_window_tool text "$monitor" 500)
    cost_text=$(e2e_window_tool text "$monitor" 501)
    countdown_text=$(e2e_window_tool text "$monitor" 502)
    received_rate=$(e2e_window_tool text "$monitor" 504)
    button_text=$(e2e_window_tool text "$monitor" 507)
    e2e_screenshot "$E2E_WORK/monitor.png"
    echo "monitor: $time_text | $cost_text | $countdown_text | $received_rate | $button_text"
    [[ "$time_text" =~ ^00:00:[0-9][0-9]$ ]] && [ "$time_text" != "00:00:00" ] ||
        e2e_fail "the time field reads '$time_text'"
    [ "$cost_text" = "0.31 zł" ] || e2e_fail "the cost field reads '$cost_text'"
    [[ "$countdown_text" =~ ^1[0-9][0-9]$ ]] || e2e_fail "the countdown reads '$countdown_text'"
    # 4000 bytes a second: 3.90 kB/s. The rate is worked out over the nominal second, so a
    # tick that a busy machine runs late or early shows more or less; one of a few reads a
    # tick or so apart is an on-time one.
    rates=$received_rate
    for _ in 1 2 3 4; do
        [[ "$received_rate" =~ ^3\.[89][0-9]$ ]] && break
        sleep 0.7
        received_rate=$(e2e_window_tool text "$monitor" 504)
        rates="$rates $received_rate"
    done
    [[ "$received_rate" =~ ^3\.[89][0-9]$ ]] || e2e_fail "the received rate reads '$rates'"
    [ "$button_text" = "Stop" ] || e2e_fail "the button reads '$button_text'"
    wait_records 1 30 || e2e_fail "the connection was not stored"
    e2e_end
    [ "$(field 0 date)" -eq "$today" ] || e2e_fail "the date is $(field 0 date)"
    between "$(field 0 duration)" 15 18 || e2e_fail "the duration is $(field 0 duration) s"
    between "$(field 0 auth)" 2 3 || e2e_fail "the negotiation took $(field 0 auth) polls"
    [ "$(field 0 speed)" -eq 115200 ] || e2e_fail "the speed is $(field 0 speed)"
    [ "$(field 0 sent)" -eq 12000 ] || e2e_fail "sent $(field 0 sent) bytes"
    [ "$(field 0 received)" -eq 48000 ] || e2e_fail "received $(field 0 received) bytes"
    [ "$(field 0 flags)" -eq 1 ] || e2e_fail "the flags are $(field 0 flags)"
    [ ! -e "$E2E_PROGRAM_DIR/polaczenie.dat" ] || e2e_fail "the snapshot is still there"
    ! grep -q hangup "$log" 2>/dev/null || e2e_fail "the line was hung up"
    echo "stored: $(record 0 | tr '\n' ' ')"
}

part2() {
    # A dial attempt that never connects.
    cat >"$state" <<'STATE'
connection 8 Internet TPSA
0 startauthentication
1 startauthentication
2 authenticate
3 none
STATE
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    wait_records $((base + 1)) 30 || e2e_fail "the dial attempt was not stored"
    e2e_end
    [ $(( $(field $base flags) & 0x1000 )) -ne 0 ] || e2e_fail "the attempt has flags $(field $base flags)"
    between "$(field $base duration)" 3 4 || e2e_fail "the attempt lasted $(field $base duration) s"
    [ "$(field $base speed)" -eq 0 ] && [ "$(field $base received)" -eq 0 ] ||
        e2e_fail "the attempt has a speed or bytes"
    echo "attempt: $(record $base | tr '\n' ' ')"
}

part3() {
    # A limit of one unit of 30 s, hung up 10 s before the second unit: 20 s after the
    # connection began (the timeline's second 1).
    settings 100=30 48=1 64=1 8=10
    cat >"$state" <<'STATE'
connection 9 Internet TPSA
0 startauthentication
1 connected 0 0 57600
120 none
STATE
    : >"$log"
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    wait_records $((base + 1)) 60 || e2e_fail "the connection hung up at the limit was not stored"
    e2e_end
    hangup=$(grep -m1 ' hangup 9 0 ' "$log" | awk '{print $2}')
    [ -n "$hangup" ] || e2e_fail "the library was not asked to hang up"
    python3 -c "import sys; t=float(sys.argv[1]); sys.exit(0 if 19.5 <= t <= 22.5 else 1)" "$hangup" ||
        e2e_fail "hung up at second $hangup of the timeline, not about 20"
    between "$(field $base duration)" 20 23 || e2e_fail "the limited connection lasted $(field $base duration) s"
    echo "hung up at second $hangup; stored: $(record $base | tr '\n' ' ')"
}

part4() {
    # Killed 7 s into a connection: the next start stores it from the snapshot, once.
    cat >"$state" <<'STATE'
connection 10 Internet TPSA
0 connected 0 0 57600
600 none
STATE
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "Taryfon 57600 bps" 30 || e2e_fail "the connection did not begin"
    sleep 7
    [ -f "$E2E_PROGRAM_DIR/polaczenie.dat" ] || e2e_fail "no snapshot during the connection"
    kill -KILL "$E2E_LAST_PID"
    e2e_end
    : >"$state"
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open again"
    wait_records $((base + 1)) 10 || e2e_fail "the killed connection was not recovered"
    sleep 2
    e2e_end
    [ "$(records)" -eq $((base + 1)) ] || e2e_fail "the data file holds $(records) records, not $((base + 1))"
    between "$(field $base duration)" 1 9 || e2e_fail "the recovered connection lasted $(field $base duration) s"
    [ ! -e "$E2E_PROGRAM_DIR/polaczenie.dat" ] || e2e_fail "the snapshot is still there"
    echo "recovered: $(record $base | tr '\n' ' ')"
}

"part$part"
[ "$base" -eq 0 ] || cmp -s -n $((40 * base)) "$data" "$E2E_WORK/earlier.dat" ||
    e2e_fail "an earlier record changed"
