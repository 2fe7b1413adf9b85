#!/usr/bin/env bash
# The demo of "scripts/run.sh --demo": without a display the run command stops at once in
# one line; the demo folder's sample data, settings and scripted connection are written by
# make_demo.py and taken by the real program, whose monitor counts on the demo tariff and
# whose data file gains the scripted connection after the samples; a program folder with
# data of its own is never written over.
# Arguments: TARYFON_EXE SOURCE_DIR E2E_BINARY_DIR WINDOW_TOOL RASSIM_DLL
source "$2/tests/e2e/e2e_lib.sh"
source_dir=$2
rassim_dll=$5
e2e_begin demo "$1" "$2" "$3" "$4"
make_demo=$source_dir/tools/demo/make_demo.py

# 1. No display, or one that does not answer: one line, a failure, and no build (a run
#    command that went on would build in the scratch folder and be stopped).
for display in unset :7391; do
    if [ "$display" = unset ]; then
        env_args=(-u DISPLAY)
    else
        env_args=(DISPLAY="$display")
    fi
    rc=0
    out=$(env "${env_args[@]}" TARYFON_BUILD_ROOT="$E2E_WORK/run-build" \
        timeout 20 bash "$source_dir/scripts/run.sh" --demo 2>&1) || rc=$?
    [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || e2e_fail "run.sh with DISPLAY $display ended with $rc"
    [ "$(wc -l <<<"$out")" -eq 1 ] && [[ "$out" == *"needs a display"* ]] ||
        e2e_fail "run.sh with DISPLAY $display said: $out"
done
echo "without a display: $out"

# 2. A folder holding someone's own data is left alone.
own="$E2E_WORK/own"
mkdir -p "$own"
echo "own data" >"$own/taryfon.dat"
! python3 "$make_demo" --dir "$own" --exe "$1" --rasapi32 "$rassim_dll" --user x \
    2>/dev/null || e2e_fail "make_demo.py wrote into a folder with data of its own"
[ "$(cat "$own/taryfon.dat")" = "own data" ] && [ ! -e "$own/taryfon.cfg" ] ||
    e2e_fail "make_demo.py changed a folder with data of its own"

# 3. The demo folder, with a connection of 8 s dialled 2 s after the first poll.
program="$E2E_WORK/demo"
user=$(id -un | cut -c1-30)
python3 "$make_demo" --dir "$program" --exe "$1" --rasapi32 "$rassim_dll" \
    --user "$user" --connect-after 2 --connected-seconds 8
data="$program/taryfon.dat"
cp "$data" "$E2E_WORK/samples.dat"
python3 - "$data" <<'PY' || e2e_fail "the sample data does not hold"
import datetime, struct, sys
data = open(sys.argv[1], 'rb').read()
assert len(data) % 40 == 0, len(data)
rows = [struct.unpack_from('<IiiIIIIHH', data, i) for i in range(0, len(data), 40)]
unpack = lambda d: datetime.date(d >> 16, (d >> 8) & 0xFF, d & 0xFF)
now = datetime.datetime.now()
today = now.date()
seconds_now = now.hour * 3600 + now.minute * 60 + now.second
assert 200 <= len(rows) <= 600, f'{len(rows)} records'
assert rows == sorted(rows, key=lambda r: (r[0], r[1])), 'not in date and time order'
assert (today - unpack(rows[0][0])).days >= 90, 'less than three months'
assert all(unpack(r[0]) <= today for r in rows), 'a record after today'
assert seconds_now < 900 or unpack(rows[-1][0]) == today, 'nothing today'
for date, start, duration, speed, sent, received, flags, weekday, auth in rows:
    day = unpack(date)
    assert weekday == day.isoweekday() % 7, f'{day}: weekday {weekday}'
    assert 0 <= start and start + duration <= 86400, f'{day}: {start} + {duration}'
    assert day < today or start + duration < seconds_now, f'{day}: ends after now'
    assert flags & 0xFF in (1, 2, 3), f'{day}: user {flags & 0xFF}'
    if flags & 0x1000:
        assert speed == sent == received == 0, f'{day}: a failed attempt with data'
    else:
        assert speed >= 28800 and 0 < sent < received <= duration * speed // 8, f'{day}: bytes'
print(f'{len(rows)} samples from {unpack(rows[0][0])} to {unpack(rows[-1][0])}')
PY
samples=$(($(stat -c %s "$data") / 40))
final_received=$(awk '$2 == "connected" && NF >= 4 { r = $4 } END { print r }' "$program/rassim.txt")

export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
e2e_start "$program/taryfon.exe"
e2e_wait_window "Taryfon 52000 bps" 30 || e2e_fail "the monitor window did not open at the connection"
sleep 2
cost=$(e2e_window_tool text class:TaryfonMClass 501)
countdown=$(e2e_window_tool text class:TaryfonMClass 502)
echo "monitor: $cost | $countdown"
# The demo tariff: 29 gr and 7 % VAT a unit of 60 s.
[ "$cost" = "0.31 zł" ] || e2e_fail "the cost field reads '$cost'"
[[ "$countdown" =~ ^[0-9]+$ ]] && [ "$countdown" -le 60 ] && [ "$countdown" -ge 40 ] ||
    e2e_fail "the countdown reads '$countdown'"
for _ in $(seq 200); do
    [ "$(stat -c %s "$data")" -gt $((samples * 40)) ] && break
    sleep 0.1
done
e2e_end
python3 - "$data" "$E2E_WORK/samples.dat" "$final_received" <<'PY' || e2e_fail "the connection did not land"
import datetime, struct, sys
data, samples = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
assert len(data) == len(samples) + 40, f'{len(data)} bytes after {len(samples)}'
assert data.startswith(samples), 'the samples changed'
date, start, duration, speed, sent, received, flags, weekday, auth = struct.unpack_from(
    '<IiiIIIIHH', data, len(samples))
t = datetime.date.today()
assert date == t.year * 65536 + t.month * 256 + t.day, f'date {date:#x}'
# 7 s of dialling and negotiation, then 8 s connected.
assert 13 <= duration <= 16, f'lasted {duration} s'
assert speed == 52000 and received == int(sys.argv[3]), f'{speed} bps, {received} bytes'
assert flags & 0xFF == 1, f'flags {flags:#x}'
print(f'stored: {duration} s, {speed} bps, {sent} sent, {received} received, flags {flags:#x}')
PY
