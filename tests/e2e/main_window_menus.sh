#!/usr/bin/env bash
# The main window's file commands: the RpModem import through the system's open dialog, with
# the notice of the dropped oldest lines, into the list of the pickers' period and into
# "taryfon.dat"; the program's own files that are missing from its folder are named in a
# message box.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin main_window_menus "$@"
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
main="$E2E_MAIN_CAPTION"
info="Taryfon - informacja"
# The open dialog starts on "RpModem.log" in the Windows directory.
log="$WINEPREFIX/drive_c/windows/RpModem.log"
rm -f "$log"
trap 'rm -f "$log"; e2e_finish' EXIT

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_end
# 50 gr a started minute without VAT, all users listed.
e2e_settings "$cfg" 0=0 4=0 164=1 96=50 100=60 104=0 92=0 10034=0
# One record: the import is still offered.
e2e_write_records "$data" <<<"15.02.2004 10:00:00 100 1"

# A comment, then 3005 record lines, 100 a day from 1 March 2004 on: line i starts at
# 08:00 + i minutes of its day and lasts 30 + i mod 50 s; even lines are marked "DB", at
# 56000 bps (w) for user B, odd ones at 33600 bps (O) for user A. The 5 oldest are dropped.
python3 - "$log" <<'PY'
import sys
lines = ['* RpModem 3.xx\r\n']
for i in range(3005):
    day, minute = 1 + i // 100, i % 100
    mark = 'DBwB' if i % 2 == 0 else '--OA'
    lines.append(f'"{day:02d}.03.2004","{8 + minute // 60:02d}:{minute % 60:02d}:00",'
                 f'"{mark}",{30 + i % 50},{1000 + i},{5000 + i}\r\n')
open(sys.argv[1], 'w', newline='').write(''.join(lines))
PY

rows() { e2e_window_tool items "$main" 1001; }
cell() { e2e_window_tool cell "$main" 1001 "$1" "$2"; }
text() { e2e_window_tool text "$main" "$1"; }
field() {
    python3 - "$data" "$1" "$2" <<'PY'
import struct, sys
names = ['date', 'start', 'duration', 'speed', 'sent', 'received', 'flags', 'weekday', 'auth']
fields = struct.unpack_from('<IiiIIIIHH', open(sys.argv[1], 'rb').read(), 40 * int(sys.argv[2]))
print(fields[names.index(sys.argv[3])])
PY
}

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
pid=$E2E_LAST_PID
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
sleep 1
# The last day of the log, chosen in the pickers: the import's rebuild reads them.
e2e_window_tool setdate "$main" 1004 31.03.2004 || e2e_fail "the 'Od dnia:' picker took no date"
e2e_window_tool setdate "$main" 1005 31.03.2004 || e2e_fail "the 'Do dnia:' picker took no date"

e2e_window_tool command "$main" 1501 || e2e_fail "the main window took no command"
e2e_wait_window "-= Wybierz plik =-" 20 || e2e_fail "no open dialog"
e2e_window_tool press "-= Wybierz plik =-" 1 || e2e_fail "no Open button"
e2e_wait_window "Import z RPM" 60 || e2e_fail "no notice of the dropped lines"
shown_at=$SECONDS
# The window tool's output loses the CR of each LF CR line break.
notice=$(e2e_window_tool text class:OknoImportuRPMClass 0)
expected=$'Podczas importu zostały usunięte najstarsze wpisy,\nponieważ max wielkość pozycji do importu\nwynosi 3000, a wykryto:3005'
[ "$notice" = "$expected" ] || e2e_fail "the notice reads '$notice'"
e2e_screenshot "$E2E_WORK/import_notice.png"
for _ in $(seq 200); do
    [ "$(e2e_count_windows "Import z RPM")" -eq 0 ] && break
    sleep 0.1
done
gone_after=$((SECONDS - shown_at))
[ "$(e2e_count_windows "Import z RPM")" -eq 0 ] || e2e_fail "the notice stayed"
[ "$gone_after" -ge 8 ] || e2e_fail "the notice went after $gone_after s"
echo "notice shown for about $gone_after s"
e2e_running "$pid" || e2e_fail "the program ended"

# Lines 3000..3004 of the log, one unit of 0.50 zł each, 30 + 31 + 32 + 33 + 34 s.
[ "$(rows)" = 5 ] || e2e_fail "after the import the list has $(rows) rows, not 5"
[ "$(cell 0 2) $(cell 0 3)" = "31.03.2004 08:00:00" ] || e2e_fail "row 0 is '$(cell 0 2) $(cell 0 3)'"
[ "$(cell 0 5) $(cell 0 11)" = "56000 bps B+" ] || e2e_fail "row 0 shows '$(cell 0 5) $(cell 0 11)'"
[ "$(cell 1 5) $(cell 1 11)" = "33600 bps A" ] || e2e_fail "row 1 shows '$(cell 1 5) $(cell 1 11)'"
[ "$(cell 4 3)" = "08:04:00" ] || e2e_fail "the last row starts at '$(cell 4 3)'"
[ "$(text 1011) $(text 1016)" = "00:02:40 2.50 zł" ] || e2e_fail "the totals read '$(text 1011) $(text 1016)'"
e2e_screenshot "$E2E_WORK/imported.png"

# The data file: the record it had, then log lines 5..3004 sorted by date and start.
[ "$(e2e_record_count "$data")" = 3001 ] || e2e_fail "taryfon.dat holds $(e2e_record_count "$data") records"
[ "$(field 0 date)" = $((2004 * 65536 + 2 * 256 + 15)) ] || e2e_fail "the first record is gone"
# Line 5: 01.03.2004 08:05:00, 35 s, odd: 33600 bps, user A.
[ "$(field 1 date) $(field 1 start) $(field 1 duration)" = "$((2004 * 65536 + 3 * 256 + 1)) 29100 35" ] ||
    e2e_fail "the oldest kept record is $(field 1 date) $(field 1 start) $(field 1 duration)"
[ "$(field 1 speed) $(field 1 flags) $(field 1 sent) $(field 1 received)" = "33600 1 1005 5005" ] ||
    e2e_fail "line 5 became $(field 1 speed) $(field 1 flags) $(field 1 sent) $(field 1 received)"
# Line 3000: 31.03.2004, a Wednesday, marked by hand (0x100) for user B.
[ "$(field 2996 flags) $(field 2996 weekday) $(field 2996 speed)" = "258 3 56000" ] ||
    e2e_fail "line 3000 became $(field 2996 flags) $(field 2996 weekday) $(field 2996 speed)"
echo "imported 3000 of 3005 lines"

# The program's own files, none of them in its folder: each command names the missing file
# in a message box of no owner.
for item in "1509 co nowego.txt" "1510 ważne.txt" "3005 StaticTRF.exe" "3018 taryfon.chm"; do
    command=${item%% *} file=${item#* }
    e2e_window_tool command "$main" "$command" || e2e_fail "the main window took no command"
    e2e_wait_window "$info" 20 || e2e_fail "$command: no message"
    message=$(e2e_window_tool text "$info" 65535)
    [ "$message" = "Brak pliku '$file' w katalogu programu" ] || e2e_fail "$command: '$message'"
    [ -z "$(e2e_window_tool owner "$info")" ] || e2e_fail "$command: the message has an owner"
    [ "$command" != 1510 ] || e2e_screenshot "$E2E_WORK/missing_file.png"
    e2e_window_tool press "$info" 1 || e2e_fail "$command: no OK button"
    for _ in $(seq 50); do
        [ "$(e2e_count_windows "$info")" -eq 0 ] && break
        sleep 0.1
    done
    [ "$(e2e_count_windows "$info")" -eq 0 ] || e2e_fail "$command: the message stayed"
    echo "$command: $message"
done
e2e_running "$pid" || e2e_fail "the program ended"
