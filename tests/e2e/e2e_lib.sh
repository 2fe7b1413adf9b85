# Sourced by every end-to-end scenario: runs the real taryfon.exe under Wine and Xvfb in a
# private program folder and checks it from outside. Usage in a scenario:
#   source e2e_lib.sh; e2e_begin NAME EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL
# Each scenario has a Wine prefix of its own, copied from one template per build tree, and a
# display of its own, so CTest runs them side by side.
set -euo pipefail

E2E_MAIN_CAPTION="Taryfon 0.8.6.4 build id 2003.09.26"
E2E_VERSION_CAPTION="Taryfon - Version Check"
E2E_PIDS=()

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends every program the scenario started, then waits for the prefix's wineserver to exit,
# so the next scenario starts from a quiet prefix.
e2e_end() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        e2e_wait_exit "$pid" 5 || kill -KILL "$pid" 2>/dev/null || true
    done
    E2E_PIDS=()
    timeout 20 wineserver -w 2>/dev/null || timeout 10 wineserver -k 2>/dev/null || true
}

# At the end of the scenario: also stops its Xvfb, and after a pass removes its prefix (a
# failed scenario's stays for a look).
e2e_finish() {
    local status=$?
    e2e_end
    [ -z "${TARYFON_XVFB_PID:-}" ] || kill "$TARYFON_XVFB_PID" 2>/dev/null || true
    [ "$status" -ne 0 ] || [ -z "${E2E_PREFIX:-}" ] || rm -rf "$E2E_PREFIX"
}

# The build tree that holds BINARY_DIR: the nearest folder above it with a CMakeCache.txt.
e2e_build_tree() {
    local dir=$1
    while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do
        dir=$(dirname "$dir")
    done
    echo "$dir"
}

# The build tree's template prefix, made once (the test command makes it before the ring).
e2e_template_prefix() {
    local template
    template="$(e2e_build_tree "$1")/e2e-prefix-template"
    taryfon_make_prefix "$template" || e2e_fail "no Wine prefix could be made in $template"
    echo "$template"
}

e2e_begin() {
    local name=$1 exe=$2 source_dir=$3 binary_dir=$4 template
    E2E_WINDOW_TOOL=$5
    # shellcheck source=/dev/null
    source "$source_dir/scripts/wine-env.sh"
    E2E_WORK="$binary_dir/work/$name"
    rm -rf "$E2E_WORK"
    mkdir -p "$E2E_WORK/program"
    E2E_PROGRAM_DIR="$E2E_WORK/program"
    export WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    template=$(e2e_template_prefix "$binary_dir")
    E2E_PREFIX="$E2E_WORK/prefix"
    cp -a "$template" "$E2E_PREFIX"
    export WINEPREFIX="$E2E_PREFIX"
    # A display of the scenario's own: the in-process Wine tests and the other scenarios
    # that run beside it open windows with the program's captions, which its window
    # searches would find.
    TARYFON_XVFB_PID=
    unset DISPLAY
    taryfon_start_xvfb
    trap e2e_finish EXIT

    cp "$exe" "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_set_windows_version ""
    # The program must find its files by its own path, never by the current directory.
    cd "$E2E_WORK"
}

# The Windows version the prefix reports to taryfon.exe: "winxp", "nt40", ... or "" for
# Wine's default.
e2e_set_windows_version() {
    local key='HKCU\Software\Wine\AppDefaults\taryfon.exe'
    if [ -n "$1" ]; then
        timeout 60 wine reg add "$key" /v Version /d "$1" /f >/dev/null 2>&1
    else
        timeout 60 wine reg delete "$key" /f >/dev/null 2>&1 || true
    fi
}

# Starts a program in the background; its pid is the Windows process itself.
e2e_start() {
    wine "$@" >/dev/null 2>&1 &
    E2E_LAST_PID=$!
    E2E_PIDS+=("$E2E_LAST_PID")
}

# True while the process runs (an ended child that was not yet waited for is a zombie).
e2e_running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ "$state" != Z* ]]
}

# Waits up to SECONDS for the process to end and puts its exit code into E2E_EXIT_CODE.
# Fails on timeout. Must not run in a subshell, which cannot wait for the process.
e2e_wait_exit() {
    local pid=$1 seconds=$2 i
    for i in $(seq $((seconds * 10))); do
        if ! e2e_running "$pid"; then
            E2E_EXIT_CODE=0
            wait "$pid" 2>/dev/null || E2E_EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The number of mapped top-level windows on the display whose title is exactly TITLE.
e2e_count_windows() {
    local id count=0
    for id in $(timeout 10 xwininfo -root -children 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}'); do
        timeout 10 xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && count=$((count + 1))
    done
    echo "$count"
}

# Waits up to SECONDS for a mapped window titled TITLE.
e2e_wait_window() {
    local title=$1 seconds=$2 i
    for i in $(seq $((seconds * 10))); do
        [ "$(e2e_count_windows "$title")" -gt 0 ] && return 0
        sleep 0.1
    done
    return 1
}

# Runs the window tool (window_tool.cpp) inside the prefix.
e2e_window_tool() {
    timeout 20 wine "$E2E_WINDOW_TOOL" "$@" 2>/dev/null | tr -d '\r'
}

e2e_screenshot() {
    timeout 30 import -window root "$1"
}

# e2e_settings CFG OFFSET=VALUE...: writes 32-bit words into the settings image CFG.
e2e_settings() {
    python3 - "$@" <<'PY'
import struct, sys
image = bytearray(open(sys.argv[1], 'rb').read())
for item in sys.argv[2:]:
    offset, value = (int(part) for part in item.split('='))
    image[offset:offset + 4] = struct.pack('<I', value)
open(sys.argv[1], 'wb').write(image)
PY
}

# e2e_user_name CFG SLOT NAME: the name (UTF-8 here, CP1250 in the image) of user slot 1..10.
e2e_user_name() {
    python3 - "$@" <<'PY'
import sys
path, slot, name = sys.argv[1], int(sys.argv[2]), sys.argv[3].encode('cp1250')
image = bytearray(open(path, 'rb').read())
offset = 3312 + 31 * (slot - 1)
image[offset:offset + 31] = name.ljust(31, b'\0')[:31]
open(path, 'wb').write(image)
PY
}

# e2e_write_records FILE: the data file FILE from lines on stdin, one record each:
#   DD.MM.YYYY HH:MM:SS SECONDS USER [SPEED SENT RECEIVED]
e2e_write_records() {
    python3 - "$1" "$(cat)" <<'PY'
import datetime, struct, sys
records = []
for line in sys.argv[2].splitlines():
    if not line.split():
        continue
    date, start, seconds, user, *rest = line.split()
    speed, sent, received = (int(v) for v in rest) if rest else (57600, 0, 0)
    day = datetime.datetime.strptime(date, '%d.%m.%Y').date()
    h, m, s = (int(v) for v in start.split(':'))
    records.append(struct.pack('<IiiIIIIHH8x', day.year * 65536 + day.month * 256 + day.day,
                               h * 3600 + m * 60 + s, int(seconds), speed, sent, received,
                               int(user), (day.weekday() + 1) % 7, 0))
open(sys.argv[1], 'wb').write(b''.join(records))
PY
}

# e2e_record_count FILE: the records of the data file FILE.
e2e_record_count() {
    python3 -c "import sys; d=open(sys.argv[1],'rb').read(); print(sum(1 for i in range(0, len(d) - 39, 40) if d[i:i+4] != bytes(4)))" "$1"
}
