#!/usr/bin/env bash
# The main window of the real program: started on a data file of a few hundred records it
# lists the current month; the report command writes the same "Wykaz.txt" as taryfon-cli
# for that period; a connection of the simulated library appears as a new row and in the
# data file; Escape leaves the window open; with the close-to-tray setting the close box
# only hides it, and the notification-area "Zakończ" asks and ends the program.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL TARYFON_CLI
source "$(dirname "$0")/e2e_lib.sh"
rassim_dll=$5
cli=$6
e2e_begin main_window "$@"
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
e2e_set_windows_version winxp
cp "$rassim_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
state="$E2E_PROGRAM_DIR/rassim.txt"
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
main="$E2E_MAIN_CAPTION"

# The first start writes the settings.
: >"$state"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_end

# No negotiation seconds or adjustment, statistics every second, a flat tariff of 29 gr a
# 180 s unit with 7 % VAT, no limit, the list of all users.
e2e_settings "$cfg" 0=0 4=0 60=1 164=1 96=29 100=180 104=7 48=0 10034=1

# 300 records, three a day on the 100 days before today, sorted; prints the number in the
# current calendar month and the first and last of their dates as the list shows them.
read -r month_rows first_date last_date < <(python3 - "$data" <<'PY'
import datetime, struct, sys
today = datetime.date.today()
records, shown = [], []
for back in range(100, 0, -1):
    day = today - datetime.timedelta(days=back)
    for n in range(3):
        packed = day.year * 65536 + day.month * 256 + day.day
        start = 8 * 3600 + n * 4 * 3600 + back
        records.append(struct.pack('<IiiIIIIHH8x', packed, start, 60 + back + n, 57600,
                                   1000 * back, 3000 * back, 1, (day.weekday() + 1) % 7, 0))
        if (day.year, day.month) == (today.year, today.month):
            shown.append(day.strftime('%d.%m.%Y'))
open(sys.argv[1], 'wb').write(b''.join(records))
print(len(shown), shown[0] if shown else '-', shown[-1] if shown else '-')
PY
)
records() { e2e_record_count "$data"; }
field() {
    python3 - "$data" "$1" "$2" <<'PY'
import struct, sys
names = ['date', 'start', 'duration', 'speed', 'sent', 'received', 'flags', 'weekday', 'auth']
fields = struct.unpack_from('<IiiIIIIHH', open(sys.argv[1], 'rb').read(), 40 * int(sys.argv[2]))
print(fields[names.index(sys.argv[3])])
PY
}
between() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
rows() { e2e_window_tool items "$main" 1001; }
cell() { e2e_window_tool cell "$main" 1001 "$1" "$2"; }

# The CLI's report of the same file, settings and period, in a folder of its own.
mkdir -p "$E2E_WORK/cli"
cp "$data" "$cfg" "$E2E_WORK/cli/"
read -r from to < <(python3 -c "
import calendar, datetime
t = datetime.date.today()
last = calendar.monthrange(t.year, t.month)[1]
print(f'01.{t.month:02d}.{t.year}', f'{last:02d}.{t.month:02d}.{t.year}')")
timeout 60 wine "$cli" report --dir "$(timeout 30 winepath -w "$E2E_WORK/cli" 2>/dev/null)" \
    --from "$from" --to "$to" --user 0 >/dev/null 2>&1 || e2e_fail "taryfon-cli report failed"

# A connection of about 10 s, beginning 20 s after the program's first poll.
cat >"$state" <<'STATE'
connection 7 Internet TPSA
20 startauthentication
21 connected 0 0 115200
30 connected 10000 40000
32 none
STATE
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
sleep 2
[ "$(rows)" = "$month_rows" ] ||
    e2e_fail "the list has $(rows) rows, not $month_rows (month '$(e2e_window_tool text "$main" 1105)', user '$(e2e_window_tool text "$main" 1107)')"
if [ "$month_rows" -gt 0 ]; then
    [ "$(cell 0 2)" = "$first_date" ] || e2e_fail "the first row's date is '$(cell 0 2)'"
    [ "$(cell $((month_rows - 1)) 2)" = "$last_date" ] ||
        e2e_fail "the last row's date is '$(cell $((month_rows - 1)) 2)'"
    [ "$(cell 0 1)" = "1" ] || e2e_fail "the first row's number is '$(cell 0 1)'"
fi
echo "listed $month_rows rows of the month, $first_date .. $last_date"

# The report command.
rm -f "$E2E_PROGRAM_DIR/Wykaz.txt"
e2e_window_tool command "$main" 3004 || e2e_fail "the main window took no command"
for _ in $(seq 50); do [ -s "$E2E_PROGRAM_DIR/Wykaz.txt" ] && break; sleep 0.1; done
sleep 1
cmp "$E2E_PROGRAM_DIR/Wykaz.txt" "$E2E_WORK/cli/Wykaz.txt" ||
    e2e_fail "the window's Wykaz.txt differs from taryfon-cli report"
# The shell opened the report in the text editor: close it again.
for _ in $(seq 30); do
    e2e_window_tool sysclose class:Notepad >/dev/null && break
    sleep 0.2
done
echo "Wykaz.txt is the same as taryfon-cli report $from $to"

# Escape does not close the main window.
e2e_window_tool escape "$main" 1001 || e2e_fail "no list to press Escape in"
sleep 1
[ "$(e2e_count_windows "$main")" -eq 1 ] || e2e_fail "Escape closed the main window"

# The connection lands in the data file and, as the month's last row, in the list.
today=$(date +%d.%m.%Y)
wait_stored() {
    local i
    for i in $(seq 600); do
        [ "$(records)" -ge 301 ] && return 0
        sleep 0.1
    done
    return 1
}
wait_stored || e2e_fail "the connection was not stored"
sleep 2
[ "$(rows)" = "$((month_rows + 1))" ] || e2e_fail "after the connection the list has $(rows) rows"
[ "$(cell "$month_rows" 2)" = "$today" ] || e2e_fail "the new row's date is '$(cell "$month_rows" 2)'"
between "$(field 300 duration)" 10 13 || e2e_fail "the connection lasted $(field 300 duration) s"
[ "$(field 300 sent)" -eq 10000 ] && [ "$(field 300 received)" -eq 40000 ] ||
    e2e_fail "the connection moved $(field 300 sent) and $(field 300 received) bytes"
echo "new row: $(cell "$month_rows" 2) $(cell "$month_rows" 3) $(cell "$month_rows" 6)"
e2e_end

# Close to the tray: the close box hides the window, the program runs on; the tray's
# "Zakończ" asks and ends it.
e2e_settings "$cfg" 10006=1
: >"$state"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
pid=$E2E_LAST_PID
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_window_tool sysclose "$main" || e2e_fail "no main window to close"
sleep 2
[ "$(e2e_count_windows "$main")" -eq 0 ] || e2e_fail "the close box did not hide the window"
e2e_running "$pid" || e2e_fail "the close box ended the program"
e2e_window_tool command "$main" 4302 || e2e_fail "the hidden window took no command"
e2e_wait_window "Taryfon - informacja" 10 || e2e_fail "the exit was not asked"
e2e_window_tool press "Taryfon - informacja" 6 || e2e_fail "no Yes button"
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end after Yes"
echo "closed to the tray, then ended from the tray menu"
