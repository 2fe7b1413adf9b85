#!/usr/bin/env bash
# The notification-area icon of the real program: with the hide-at-start setting only the
# icon shows; during a connection of the simulated library the picture the system shows
# goes from idle (996) to negotiating (998) to connected (997) and back to idle; a double
# click on it brings the main window with the stored connection.
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL RASSIM_DLL
source "$(dirname "$0")/e2e_lib.sh"
source_dir=$2
rassim_dll=$5
e2e_begin tray_icon "$@"
export WINEDLLOVERRIDES="rasapi32=n;mscoree,mshtml="
cp "$rassim_dll" "$E2E_PROGRAM_DIR/rasapi32.dll"
state="$E2E_PROGRAM_DIR/rassim.txt"
data="$E2E_PROGRAM_DIR/taryfon.dat"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
main="$E2E_MAIN_CAPTION"
tray="Wine System Tray"

: >"$state"
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_end
# Hidden at start; no negotiation seconds or adjustment; statistics every second.
e2e_settings "$cfg" 20=1 0=0 4=0 60=1

# tray_pictures: the names of the pictures that the first icon of Wine's tray window shows
# (its 16 x 16 pixels at 2, 2), compared with the 16 x 16 image of each icon file over the
# tray's background on the pixels the file makes opaque (the tray paints a new picture over
# the old one, so the half-transparent edges mix); exactly one name when the icon is one of
# them.
tray_shot() {
    local id
    id=$(timeout 10 xwininfo -root -children | grep -F "\"$tray\":" | awk '{print $1}' | head -1)
    [ -n "$id" ] && timeout 30 import -window "$id" "$E2E_WORK/tray.png" 2>/dev/null
}
tray_pictures() {
    local name
    tray_shot || return 0
    for name in idle negotiating connected; do
        convert "$E2E_WORK/tray.png" -crop 16x16+2+2 +repage "$E2E_WORK/$name.mask.png" \
            -compose multiply -composite "$E2E_WORK/tray_icon.png"
        [ "$(compare -metric AE -fuzz 3% "$E2E_WORK/tray_icon.png" "$E2E_WORK/$name.png" \
            null: 2>&1)" != 0 ] || echo "$name"
    done
}
references() {
    local background name
    background=$(convert "$E2E_WORK/tray.png" -format '%[pixel:p{150,10}]' info:)
    for name in idle negotiating connected; do
        convert "$source_dir/res/$name.ico[1]" -alpha extract -threshold 99% \
            "$E2E_WORK/$name.mask.png"
        convert "$source_dir/res/$name.ico[1]" -background "$background" -flatten \
            "$E2E_WORK/$name.mask.png" -compose multiply -composite "$E2E_WORK/$name.png"
    done
}

# Negotiation from 4 s after the program's first poll, with the authentication (state 5,
# whose first poll turns the icon) from 6 s; 10 s connected, then gone.
cat >"$state" <<'STATE'
connection 7 Internet TPSA
4 startauthentication
6 authenticate
12 connected 0 0 115200
22 connected 1000 4000
23 none
STATE
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
pid=$E2E_LAST_PID
e2e_wait_window "$tray" 30 || e2e_fail "no notification-area icon"
sleep 1
[ "$(e2e_count_windows "$main")" -eq 0 ] || e2e_fail "the main window shows at start"
e2e_running "$pid" || e2e_fail "the program ended"
tray_shot || e2e_fail "no picture of the tray"
references
e2e_screenshot "$E2E_WORK/hidden_at_start.png"

# The pictures in the order they show, until the connection is stored and the icon is idle.
seen=()
for _ in $(seq 150); do
    pictures=$(tray_pictures)
    [ "$(wc -w <<<"$pictures")" -eq 1 ] || e2e_fail "the tray icon is none of the pictures ('$pictures')"
    if [ "${#seen[@]}" -eq 0 ] || [ "${seen[-1]}" != "$pictures" ]; then
        seen+=("$pictures")
        cp "$E2E_WORK/tray.png" "$E2E_WORK/tray_${#seen[@]}_$pictures.png"
    fi
    [ -s "$data" ] && [ "$pictures" = idle ] && break
    sleep 0.2
done
[ "${seen[*]}" = "idle negotiating connected idle" ] ||
    e2e_fail "the tray icon showed: ${seen[*]}"
[ "$(e2e_count_windows "$main")" -eq 0 ] || e2e_fail "the connection showed the main window"
echo "tray pictures: ${seen[*]}"

e2e_window_tool doubleclick "$tray" 10 10 || e2e_fail "no tray window to click"
e2e_wait_window "$main" 10 || e2e_fail "a double click on the icon did not show the window"
[ "$(e2e_window_tool items "$main" 1001)" = 1 ] || e2e_fail "the list lacks the connection"
echo "a double click on the icon showed the window with the connection"
