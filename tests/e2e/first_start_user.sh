#!/usr/bin/env bash
# With no "taryfon.cfg" (user detection on by default), the first start writes the whole
# settings image with the Windows user name in slot 1.
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin first_start_user "$@"

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"

cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
[ -f "$cfg" ] || e2e_fail "taryfon.cfg was not written"
size=$(stat -c %s "$cfg")
[ "$size" -eq 10038 ] || e2e_fail "taryfon.cfg has $size bytes"
# Under Wine the Windows user is the Linux user.
user=$(id -un | cut -c1-30)
slot=$(dd if="$cfg" bs=1 skip=3312 count=31 status=none | tr -d '\0')
[ "$slot" = "$user" ] || e2e_fail "slot 1 holds '$slot', not '$user'"
slot2=$(dd if="$cfg" bs=1 skip=3343 count=31 status=none | tr -d '\0')
[ -z "$slot2" ] || e2e_fail "slot 2 holds '$slot2'"
echo "taryfon.cfg has 10038 bytes, slot 1 is '$slot'"
