#!/usr/bin/env bash
# "Porównaj taryfy…" of the main window's "Plik" menu: the dialog prices the list's period
# under the current tariff and under two tariff files added at once through the system's
# open dialog; "Zapisz bieżącą taryfę…" writes, through the save dialog, a file that
# taryfon-cli compare reads and prices as the current tariff.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL TARYFON_CLI
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin compare_tariffs "$@"
cli=$6
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
main="$E2E_MAIN_CAPTION"
compare="Porównaj taryfy"
open_dialog="Dodaj plik taryfy"
save_dialog="Zapisz bieżącą taryfę"
# The file name box of the system's file dialogs.
name_box=1148

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_end
# The default tariff (29 gr, peak units of 180 s, 7 % VAT), no user recognised.
e2e_settings "$cfg" 92=0 10034=0
# Monday 01.03.2004 10:00 for 181 s: 2 peak units, 0.58 zł net, 0.62 zł with VAT; and one
# in April, outside the period.
e2e_write_records "$data" <<<"01.03.2004 10:00:00 181 0
01.04.2004 10:00:00 600 0"

# Two tariffs written by taryfon-cli and changed as a user would in a text editor: a single
# rate of 10 gr per 180 s (2 units, 0.20 zł, 0.21 with VAT) and 50 gr per 60 s (4 units,
# 2.00 zł, 2.14 with VAT).
tariffs="$E2E_WORK/taryfy"
mkdir -p "$tariffs"
windows_path() { winepath -w "$1" 2>/dev/null; }
timeout 60 wine "$cli" tariff --dir "$(windows_path "$E2E_PROGRAM_DIR")" \
    --save "$(windows_path "$tariffs")\\wzor.taryfa" >/dev/null 2>&1 ||
    e2e_fail "taryfon-cli tariff failed"
sed -e 's/^nazwa=.*/nazwa=Tania/' -e 's/^flatRateOnly=0/flatRateOnly=1/' \
    -e 's/^flatUnitPrice=.*/flatUnitPrice=10/' "$tariffs/wzor.taryfa" >"$tariffs/tania.taryfa"
sed -e 's/^nazwa=.*/nazwa=Droga/' -e 's/^flatRateOnly=0/flatRateOnly=1/' \
    -e 's/^flatUnitPrice=.*/flatUnitPrice=50/' -e 's/^flatUnitSeconds=.*/flatUnitSeconds=60/' \
    "$tariffs/wzor.taryfa" >"$tariffs/droga.taryfa"

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
pid=$E2E_LAST_PID
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
sleep 1
# March 2004 in the pickers, and the list rebuilt on it.
e2e_window_tool setdate "$main" 1004 01.03.2004 || e2e_fail "the 'Od dnia:' picker took no date"
e2e_window_tool setdate "$main" 1005 31.03.2004 || e2e_fail "the 'Do dnia:' picker took no date"
e2e_window_tool command "$main" 3001 || e2e_fail "the main window took no command"
sleep 1
[ "$(e2e_window_tool items "$main" 1001)" = 1 ] || e2e_fail "the list does not show March"

e2e_window_tool command "$main" 1524 || e2e_fail "the main window took no command"
e2e_wait_window "$compare" 20 || e2e_fail "no comparison dialog"
[ "$(e2e_window_tool owner "$compare")" = "$main" ] || e2e_fail "the dialog is not the main window's"
period=$(e2e_window_tool text "$compare" 2401)
[ "$period" = "Okres: 01.03.2004 - 31.03.2004, użytkownik: wszyscy" ] ||
    e2e_fail "the dialog shows '$period'"
[ "$(e2e_window_tool items "$compare" 2402)" = 1 ] || e2e_fail "the dialog does not start on one row"

# Both files at once: into their folder first, then the two names.
e2e_window_tool press "$compare" 2403 || e2e_fail "no 'Dodaj plik…' button"
e2e_wait_window "$open_dialog" 20 || e2e_fail "no open dialog"
e2e_window_tool settext "$open_dialog" $name_box "$(windows_path "$tariffs")" ||
    e2e_fail "the open dialog has no file name box"
e2e_window_tool press "$open_dialog" 1
sleep 1
e2e_window_tool settext "$open_dialog" $name_box '"tania.taryfa" "droga.taryfa"'
e2e_window_tool press "$open_dialog" 1
for _ in $(seq 100); do
    [ "$(e2e_window_tool items "$compare" 2402)" = 3 ] && break
    sleep 0.1
done
[ "$(e2e_window_tool items "$compare" 2402)" = 3 ] || e2e_fail "the two files were not added"
e2e_screenshot "$E2E_WORK/compare_dialog.png"

# Name, connections, units, ..., total (column 7), difference (8), cheapest (10), by name.
row_of() {
    local r
    for r in 0 1 2; do
        [ "$(e2e_window_tool cell "$compare" 2402 $r 0)" = "$1" ] && { echo $r; return; }
    done
    e2e_fail "no row '$1'"
}
check() { # NAME COLUMN EXPECTED
    local value
    value=$(e2e_window_tool cell "$compare" 2402 "$(row_of "$1")" "$2")
    [ "$value" = "$3" ] || e2e_fail "'$1' column $2 reads '$value', not '$3'"
}
[ "$(row_of "Bieżąca taryfa")" = 0 ] || e2e_fail "the current tariff is not the first row"
check "Bieżąca taryfa" 1 1
check "Bieżąca taryfa" 7 "0.62 zł"
check "Tania" 2 2
check "Tania" 7 "0.21 zł"
check "Tania" 8 "-0.41 zł"
check "Tania" 10 "*"
check "Droga" 7 "2.14 zł"
check "Droga" 8 "+1.52 zł"
check "Droga" 9 "+245.16 %"
check "Droga" 10 ""
echo "the dialog compares the two files for March 2004"

# The current tariff saved through the save dialog, its extension added.
saved="$E2E_WORK/zapisana.taryfa"
e2e_window_tool press "$compare" 2405 || e2e_fail "no 'Zapisz bieżącą taryfę…' button"
e2e_wait_window "$save_dialog" 20 || e2e_fail "no save dialog"
e2e_window_tool settext "$save_dialog" $name_box "$(windows_path "$E2E_WORK")\\zapisana" ||
    e2e_fail "the save dialog has no file name box"
e2e_window_tool press "$save_dialog" 1
for _ in $(seq 100); do
    [ -f "$saved" ] && break
    sleep 0.1
done
[ -f "$saved" ] || e2e_fail "no zapisana.taryfa was written"
e2e_window_tool press "$compare" 2 || e2e_fail "no 'Zamknij' button"
for _ in $(seq 50); do
    [ "$(e2e_count_windows "$compare")" -eq 0 ] && break
    sleep 0.1
done
[ "$(e2e_count_windows "$compare")" -eq 0 ] || e2e_fail "'Zamknij' left the dialog open"
e2e_running "$pid" || e2e_fail "the program ended"
e2e_end

json=$(timeout 60 wine "$cli" compare --dir "$(windows_path "$E2E_PROGRAM_DIR")" \
    --from 01.03.2004 --to 31.03.2004 --json "$(windows_path "$saved")" 2>&1) ||
    e2e_fail "taryfon-cli compare refused the saved file: $json"
python3 - "$json" <<'PY' || e2e_fail "taryfon-cli does not price the saved file as the current tariff"
import json, sys
rows = json.loads(sys.argv[1])['wiersze']
assert len(rows) == 2, rows
assert rows[1]['nazwa'] == 'zapisana', rows[1]
assert rows[0]['razem_zl'] == rows[1]['razem_zl'] == 0.62, rows
assert rows[1]['roznica_zl'] == 0.0, rows[1]
PY
echo "taryfon-cli reads the saved file and prices it as the current tariff"
