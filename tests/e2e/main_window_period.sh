#!/usr/bin/env bash
# The period and the user of the main window's list: dates typed into the two pickers and
# the recalculate button list that period; the month spinner steps into the next year and
# back, the user spinner narrows the list to one user; the rows and the totals follow.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin main_window_period "$@"
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
main="$E2E_MAIN_CAPTION"

# The first start writes the settings.
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_end

# One flat rate of 50 gr a started minute without VAT; the list follows every step of the
# month and user spinners; no user is recognised at start, so the list shows all users.
e2e_settings "$cfg" 0=0 4=0 164=1 96=50 100=60 104=0 68=1 72=1 92=0 10034=0
e2e_user_name "$cfg" 1 "Jan"
e2e_user_name "$cfg" 2 "Żaneta"
# Units and cost of each record at that rate: ceil(seconds / 60) units of 0.50 zł.
e2e_write_records "$data" <<'RECORDS'
10.02.2004 10:00:00   100 1
15.02.2004 08:00:00    60 2
20.02.2004 12:00:00    61 1
01.03.2004 23:59:00    30 1
02.03.2004 00:00:10    45 2
01.12.2004 09:00:00   125 2
31.12.2004 23:00:00  3600 1
01.01.2005 00:05:00    59 2
15.01.2005 18:30:00     1 1
31.01.2005 20:00:00   119 1
01.02.2005 07:00:00    10 1
RECORDS

rows() { e2e_window_tool items "$main" 1001; }
cell() { e2e_window_tool cell "$main" 1001 "$1" "$2"; }
text() { e2e_window_tool text "$main" "$1"; }
# expect_list WHAT ROWS TIME COST DATE...: the list's rows (their dates, in order) and the
# totals "Czas na linii" and "Koszt łączny".
expect_list() {
    local what=$1 count=$2 time=$3 cost=$4 row=0 date
    shift 4
    [ "$(rows)" = "$count" ] || e2e_fail "$what: the list has $(rows) rows, not $count"
    for date in "$@"; do
        [ "$(cell $row 2)" = "$date" ] || e2e_fail "$what: row $row is dated '$(cell $row 2)'"
        row=$((row + 1))
    done
    [ "$(text 1011)" = "$time" ] || e2e_fail "$what: the time on line reads '$(text 1011)'"
    [ "$(text 1016)" = "$cost" ] || e2e_fail "$what: the total cost reads '$(text 1016)'"
    echo "$what: $count rows, $time, $cost"
}
expect_period() {
    [ "$(text 1004)" = "$1" ] && [ "$(text 1005)" = "$2" ] ||
        e2e_fail "the pickers show '$(text 1004)' - '$(text 1005)', not $1 - $2"
}
# spin ID up|down: one click on the spinner's arrow, then time for the list to follow.
spin() {
    e2e_window_tool spin "$main" "$1" "$2" || e2e_fail "no spinner $1"
    sleep 0.5
}

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
sleep 1
# Nothing of today's month is stored.
expect_list "today's month" 0 "----" "0,00 zł"
[ "$(text 1107)" = "     wszyscy" ] || e2e_fail "the user text reads '$(text 1107)'"

# A period typed into the pickers is listed only once the recalculate button is pressed;
# its first and last days are in it.
e2e_window_tool setdate "$main" 1004 15.02.2004 || e2e_fail "the 'Od dnia:' picker took no date"
e2e_window_tool setdate "$main" 1005 01.03.2004 || e2e_fail "the 'Do dnia:' picker took no date"
expect_period 15.02.2004 01.03.2004
sleep 0.5
[ "$(rows)" = 0 ] || e2e_fail "a changed picker rebuilt the list by itself"
e2e_window_tool command "$main" 3001 || e2e_fail "the main window took no command"
sleep 0.5
# 60 s (1 unit), 61 s (2 units), 30 s (1 unit): 151 s, 4 units.
expect_list "15.02.2004 - 01.03.2004" 3 "00:02:31" "2,00 zł" 15.02.2004 20.02.2004 01.03.2004
[ "$(cell 1 9)" = "2" ] && [ "$(cell 1 10)" = "1,00 zł" ] ||
    e2e_fail "the 61 s row shows '$(cell 1 9)' units, '$(cell 1 10)'"
e2e_screenshot "$E2E_WORK/period.png"

# The month spinner counts on from today's month in the pickers' year, 2004; past December
# it turns to January of 2005.
month=$(date +%-m)
for _ in $(seq $((13 - month))); do spin 1106 up; done
[ "$(text 1105)" = "Styczeń" ] || e2e_fail "the month text reads '$(text 1105)'"
expect_period 01.01.2005 31.01.2005
# 59 s, 1 s and 119 s: 179 s, 1 + 1 + 2 units.
expect_list "January 2005" 3 "00:02:59" "2,00 zł" 01.01.2005 15.01.2005 31.01.2005

# One user at a time, then all again.
spin 1108 up
[ "$(text 1107)" = "[A] Jan" ] || e2e_fail "the user text reads '$(text 1107)'"
expect_list "January 2005, user A" 2 "00:02:00" "1.50 zł" 15.01.2005 31.01.2005
spin 1108 up
[ "$(text 1107)" = "[B] Żaneta" ] || e2e_fail "the user text reads '$(text 1107)'"
expect_list "January 2005, user B" 1 "00:00:59" "0.50 zł" 01.01.2005
[ "$(cell 0 11)" = "B" ] || e2e_fail "the row's Id reads '$(cell 0 11)'"
e2e_screenshot "$E2E_WORK/user.png"
spin 1108 down
spin 1108 down
[ "$(text 1107)" = "     wszyscy" ] || e2e_fail "the user text reads '$(text 1107)'"

# Below January: December of 2004.
spin 1106 down
[ "$(text 1105)" = "Grudzień" ] || e2e_fail "the month text reads '$(text 1105)'"
expect_period 01.12.2004 31.12.2004
# 125 s (3 units) and 3600 s (60 units): 3725 s, 63 units.
expect_list "December 2004" 2 "01:02:05" "31.50 zł" 01.12.2004 31.12.2004
e2e_screenshot "$E2E_WORK/december.png"
