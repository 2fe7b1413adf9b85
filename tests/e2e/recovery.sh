#!/usr/bin/env bash
# A snapshot of a connection left behind by a crash is in "taryfon.dat" after the next
# start, and both snapshot files are gone.
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin recovery "$@"

# 2004-03-02, 12:00:00, 754 s, 52000 bit/s, 1234 bytes sent, 56789 received, user 1,
# weekday Tuesday.
python3 - "$E2E_PROGRAM_DIR/polaczenie.dat" <<'PY'
import struct, sys
record = struct.pack('<IiiIIIIHH8s', 2004 * 65536 + 3 * 256 + 2, 43200, 754, 52000, 1234,
                     56789, 1, 2, 0, bytes(8))
open(sys.argv[1], 'wb').write(record)
PY
cp "$E2E_PROGRAM_DIR/polaczenie.dat" "$E2E_PROGRAM_DIR/polaczenie.bak"
cp "$E2E_PROGRAM_DIR/polaczenie.dat" "$E2E_WORK/expected.dat"

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"

data="$E2E_PROGRAM_DIR/taryfon.dat"
[ -f "$data" ] || e2e_fail "taryfon.dat was not written"
cmp -s -n 40 "$data" "$E2E_WORK/expected.dat" || e2e_fail "taryfon.dat does not hold the connection"
[ ! -e "$E2E_PROGRAM_DIR/polaczenie.dat" ] || e2e_fail "polaczenie.dat is still there"
[ ! -e "$E2E_PROGRAM_DIR/polaczenie.bak" ] || e2e_fail "polaczenie.bak is still there"
echo "the connection is in taryfon.dat, the snapshot files are gone"
