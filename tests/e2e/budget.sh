#!/usr/bin/env bash
# The budget of the billing month with the simulated remote-access library (tools/rassim):
# a connection that crosses 80 % and then 100 % of a money budget has each warned once, as
# "taryfon.ini" records it; a restart during the same month warns of nothing again; with
# "rozlacz_po_budzecie" on, the line is hung up before the unit that would pass the budget.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL
source "$(dirname "$0")/e2e_lib.sh"
rassim_dll=$5
e2e_begin budget "$@"
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
e2e_set_windows_version winxp
cp "$rassim_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
state="$E2E_PROGRAM_DIR/rassim.txt"
log="$E2E_PROGRAM_DIR/rassim.log"
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
ini="$E2E_PROGRAM_DIR/taryfon.ini"

# The first start writes the settings.
: >"$state"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
e2e_end
# No negotiation seconds or adjustment, statistics every second, a flat tariff of 1 zł a
# 5 s unit without VAT, no unit limit, the automatic hang-up 2 s before a unit.
e2e_settings "$cfg" 0=0 4=0 16=1 60=1 164=1 96=100 100=5 104=0 48=0 8=2

# The month's first day as the warnings are kept (no month start day of its own).
month=$(python3 -c "import datetime; d=datetime.date.today(); print(f'01.{d.month:02}.{d.year}')")
warned() { sed -n 's/^ostrzezono_zl=\(.*\)\r$/\1/p' "$ini" 2>/dev/null; }
# Waits up to SECONDS for the money budget's warned thresholds to read VALUE.
wait_warned() {
    local value=$1 seconds=$2 i
    for i in $(seq $((seconds * 10))); do
        [ "$(warned)" = "$month;500;$value" ] && return 0
        sleep 0.1
    done
    return 1
}
wait_records() {
    local count=$1 seconds=$2 i
    for i in $(seq $((seconds * 10))); do
        [ -f "$data" ] && [ "$(e2e_record_count "$data")" -ge "$count" ] && return 0
        sleep 0.1
    done
    return 1
}

# 1. A budget of 5 zł: the fourth unit (from 15 s) makes 4 zł, 80 %; the fifth (from 20 s)
#    5 zł, which passes 90 and 100 % at once, told as one warning.
printf '; budżet na próbę\r\nbudzet_zl=5.00\r\n' >"$ini"
cat >"$state" <<'STATE'
connection 7 Internet TPSA
0 connected 0 0 57600
40 none
STATE
: >"$log"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
wait_warned 80 40 || e2e_fail "80 % was not warned: '$(warned)'"
echo "warned at 80 %: $(warned)"
wait_warned 80,90,100 20 || e2e_fail "100 % was not warned: '$(warned)'"
echo "warned at 100 %: $(warned)"
budget_line=$(e2e_window_tool text "$E2E_MAIN_CAPTION" 1040)
echo "main window: $budget_line | $(e2e_window_tool text "$E2E_MAIN_CAPTION" 1042)"
[[ "$budget_line" =~ ^Koszt:\ [0-9]+[.,][0-9]{2}\ zł\ z\ 5,00\ zł\ \(1[0-9][0-9]\ %\)$ ]] ||
    e2e_fail "the main window's budget line reads '$budget_line'"
wait_records 1 40 || e2e_fail "the connection was not stored"
e2e_end
! grep -q hangup "$log" || e2e_fail "the line was hung up without the option"
head -c 24 "$ini" | grep -q '^; budżet na próbę' || e2e_fail "the comment of the file was lost"
ini_after_warnings=$(md5sum <"$ini")

# 2. A restart and another connection in the same month: nothing is warned again, so the
#    file is not written.
cat >"$state" <<'STATE'
connection 8 Internet TPSA
0 connected 0 0 57600
8 none
STATE
stored=$(e2e_record_count "$data")
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
wait_records $((stored + 1)) 40 || e2e_fail "the second connection was not stored"
e2e_end
[ "$(md5sum <"$ini")" = "$ini_after_warnings" ] || e2e_fail "the restart warned again: $(warned)"

# 3. A new month's data (none yet), and the hang-up option on: five units make 5 zł, the
#    sixth, at 25 s, would pass the budget, so the line goes 2 s before it.
rm -f "$data" "$E2E_PROGRAM_DIR"/taryfon.bak "$E2E_PROGRAM_DIR"/polaczenie.* \
    "$WINEPREFIX/drive_c/windows/taryfon.bak"
printf 'budzet_zl=5.00\r\nrozlacz_po_budzecie=1\r\n' >"$ini"
cat >"$state" <<'STATE'
connection 9 Internet TPSA
0 connected 0 0 57600
120 none
STATE
: >"$log"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
for _ in $(seq 600); do
    grep -q ' hangup 9 0 ' "$log" && break
    sleep 0.1
done
grep -q ' hangup 9 0 ' "$log" || e2e_fail "the library was not asked to hang up"
wait_records 1 30 || e2e_fail "the connection hung up at the budget was not stored"
e2e_end
hangup=$(grep -m1 ' hangup 9 0 ' "$log" | awk '{print $2}')
python3 -c "import sys; t=float(sys.argv[1]); sys.exit(0 if 21.5 <= t <= 25.0 else 1)" "$hangup" ||
    e2e_fail "hung up at second $hangup of the timeline, not about 23"
duration=$(python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read(), 8)[0])" "$data")
[ "$duration" -ge 22 ] && [ "$duration" -le 25 ] || e2e_fail "the connection lasted $duration s"
[ "$(warned)" = "$month;500;80,90,100" ] || e2e_fail "the warnings read '$(warned)'"
echo "hung up at second $hangup after $duration s; warned: $(warned)"
echo "PASS"
