#!/usr/bin/env bash
# The Windows user name (under Wine, taken from USER) is cut to 30 bytes when it does not
# fit a slot; a known name is found again without rewriting "taryfon.cfg"; another name
# takes the next free slot.
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin user_names "$@"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
long_name=uzytkownik_o_bardzo_dlugiej_nazwie_konta

# Starts the program as user $1, waits for its window and ends it again.
run_as() {
    USER=$1 LOGNAME=$1 e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open for $1"
    e2e_end
}

slot() {
    dd if="$cfg" bs=1 skip=$((3312 + 31 * ($1 - 1))) count=31 status=none | tr -d '\0'
}

run_as "$long_name"
[ "$(slot 1)" = "${long_name:0:30}" ] || e2e_fail "slot 1 holds '$(slot 1)'"
before=$(md5sum <"$cfg")
touch -d '2004-03-02 12:00' "$cfg"

run_as "$long_name"
[ "$(md5sum <"$cfg")" = "$before" ] || e2e_fail "the image changed for a known user"
[ "$(stat -c %Y "$cfg")" -eq "$(date -d '2004-03-02 12:00' +%s)" ] ||
    e2e_fail "taryfon.cfg was rewritten for a known user"

run_as ewa
[ "$(slot 1)" = "${long_name:0:30}" ] || e2e_fail "slot 1 changed to '$(slot 1)'"
[ "$(slot 2)" = ewa ] || e2e_fail "slot 2 holds '$(slot 2)'"
echo "long name cut to 30 bytes and found again; 'ewa' took slot 2"
