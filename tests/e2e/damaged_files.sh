#!/usr/bin/env bash
# A damaged "taryfon.cfg", "taryfon.dat" or "polaczenie.dat" at start-up: empty, shorter than
# one image or record, longer than normal, and random bytes of a fixed seed. Every start opens
# the main window, and the files are left as the program's rules say:
# - taryfon.cfg: a shorter file overlays the defaults, a longer one is cut to the image; the
#   image goes back whole (10038 bytes) when user detection puts the Windows user in a slot.
# - taryfon.dat: only the whole records before the first one dated 0 load; the file is left
#   as it was until the program rewrites it (here: the recovery of a snapshot, which then
#   shows what was loaded).
# - polaczenie.dat: a record dated 0 is not appended, any other one is (its first 32 bytes),
#   and both snapshot files are gone.
source "$(dirname "$0")/e2e_lib.sh"
exe=$1
e2e_begin damaged_files "$@"
user=$(id -un | cut -c1-30)

# Lays out the files of a case (lay CASE DIR) or checks them after the run (check CASE DIR).
# The expected content is worked out here from the rules above, never by the program's code.
cat >"$E2E_WORK/cases.py" <<'PY'
import os, random, struct, sys

command, case, program, user = sys.argv[1:5]
user = user.encode()
RECORD = 40
SLOT1 = 3312
SLOT = 31
IMAGE = 10038

def path(name):
    return os.path.join(program, name)

def write(name, data):
    open(path(name), 'wb').write(data)

def read(name):
    return open(path(name), 'rb').read() if os.path.exists(path(name)) else None

def fail(message):
    sys.exit(f'{case}: {message}')

def record(year, month, day, start, seconds, reserved=bytes(8)):
    return struct.pack('<IiiIIIIHH8s', year * 65536 + month * 256 + day, start, seconds,
                       52000, 1234, 56789, 1, 2, 0, reserved)

def word(data, offset):
    return struct.unpack_from('<I', data, offset)[0]

R = [record(2004, 1, day, 3600 * day, 61 * day) for day in range(1, 6)]
SNAPSHOT = record(2004, 3, 2, 43200, 754)
rng = random.Random(2004)

def cfg_cases():
    short = bytearray(struct.pack('<25I', *[3 * i + 2 for i in range(25)]))
    struct.pack_into('<I', short, 92, 1)
    long = bytearray((i * 7 + 3) % 251 for i in range(IMAGE)) + b'\xab' * (20000 - IMAGE)
    struct.pack_into('<I', long, 92, 1)
    long[SLOT1] = 0
    # User detection switched on, so that the random image is written back too.
    noise = bytearray(rng.randbytes(7000))
    struct.pack_into('<I', noise, 92, 1)
    return {'cfg_empty': b'', 'cfg_short': bytes(short), 'cfg_long': bytes(long),
            'cfg_random': bytes(noise)}

def dat_cases():
    filler = (R[3] + R[4]) * (3 * 1024 * 1024 // (2 * RECORD) + 1)
    long = (R[0] + R[1] + R[2] + bytes(RECORD) + filler)[:3 * 1024 * 1024]
    return {'dat_empty': b'', 'dat_short': R[0][:25], 'dat_long': long,
            'dat_long_alone': long, 'dat_random': rng.randbytes(1000)}

def snap_cases():
    long = SNAPSHOT[:32] + b'\x55' * 8 + b'\x77' * 960
    return {'snap_empty': b'', 'snap_short': SNAPSHOT[:20], 'snap_long': long,
            'snap_random': rng.randbytes(57)}

CFG, DAT, SNAP = cfg_cases(), dat_cases(), snap_cases()

def whole_records_to_first_zero(data):
    loaded = b''
    for at in range(0, len(data) - RECORD + 1, RECORD):
        if word(data, at) == 0:
            break
        loaded += data[at:at + RECORD]
    return loaded

def appended(snapshot):
    head = snapshot[:RECORD].ljust(RECORD, b'\0')
    return b'' if word(head, 0) == 0 else head[:32] + bytes(8)

def with_user_in_slot(image, slot):
    image = bytearray(image)
    at = SLOT1 + SLOT * (slot - 1)
    image[at:at + len(user) + 1] = user + b'\0'
    return bytes(image)

def first_free_slot(image):
    return next((n for n in range(1, 11) if image[SLOT1 + SLOT * (n - 1)] == 0), 10)

def check_cfg(given):
    cfg = read('taryfon.cfg')
    if cfg is None or len(cfg) != IMAGE:
        fail(f'taryfon.cfg was not written back whole: {None if cfg is None else len(cfg)} bytes')
    if case in ('cfg_long', 'cfg_random'):
        base = given[:IMAGE]
        expected = with_user_in_slot(base, first_free_slot(base))
        if cfg[:len(base)] != expected:
            fail('the bytes of the file did not come back as read, with the user in a slot')
    else:
        if cfg[:len(given)] != given:
            fail('the bytes of the short file did not come back as read')
        defaults = {0: 20, 8: 10, 92: 1, 104: 7, 156: 28800, 160: 64800}
        for offset, value in defaults.items():
            if offset >= len(given) and word(cfg, offset) != value:
                fail(f'the word at {offset} is {word(cfg, offset)}, not the default {value}')
        if cfg[SLOT1:SLOT1 + len(user) + 1] != user + b'\0' or cfg[SLOT1 + SLOT] != 0:
            fail('the Windows user is not alone in slot 1')

def check_dat(given):
    data = read('taryfon.dat')
    if case == 'dat_long_alone':
        expected = given
    else:
        expected = whole_records_to_first_zero(given) + SNAPSHOT
    if data != expected:
        fail(f'taryfon.dat holds {None if data is None else len(data)} bytes, '
             f'not the {len(expected)} expected')
    if read('taryfon.bak') is not None:
        fail('taryfon.bak was written')

def check_snap(given):
    expected = R[0] + R[1] + appended(given)
    if read('taryfon.dat') != expected:
        fail('taryfon.dat does not hold the two records and the snapshot by the rule')
    for name in ('polaczenie.dat', 'polaczenie.bak'):
        if read(name) is not None:
            fail(f'{name} is still there')

if command == 'list':
    print(' '.join([*CFG, *DAT, *SNAP]))
elif command == 'lay':
    if case in CFG:
        write('taryfon.cfg', CFG[case])
    elif case in DAT:
        write('taryfon.dat', DAT[case])
        if case != 'dat_long_alone':
            write('polaczenie.dat', SNAPSHOT)
    else:
        write('taryfon.dat', R[0] + R[1])
        write('polaczenie.dat', SNAP[case])
        write('polaczenie.bak', SNAP[case])
elif command == 'check':
    if case in CFG:
        check_cfg(CFG[case])
    elif case in DAT:
        check_dat(DAT[case])
    else:
        check_snap(SNAP[case])
PY

cases() { python3 "$E2E_WORK/cases.py" "$1" "${2:-}" "$E2E_PROGRAM_DIR" "$user"; }

# One start of the program over the files of CASE, ended once its main window is shown.
run_case() {
    local case=$1 i
    rm -rf "$E2E_PROGRAM_DIR" "$WINEPREFIX/drive_c/windows/taryfon.bak"
    mkdir -p "$E2E_PROGRAM_DIR"
    cp "$exe" "$E2E_PROGRAM_DIR/taryfon.exe"
    cases lay "$case"
    e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "$case: the main window did not open"
    kill "$E2E_LAST_PID"
    e2e_wait_exit "$E2E_LAST_PID" 10 || e2e_fail "$case: the program did not end"
    for i in $(seq 50); do
        [ "$(e2e_count_windows "$E2E_MAIN_CAPTION")" -eq 0 ] && break
        sleep 0.1
    done
    cases check "$case" || e2e_fail "$case: the files are not as the rules say"
    echo "$case: opened, files as the rules say"
}

for case in $(cases list); do
    run_case "$case"
done
