#!/usr/bin/env bash
# A copy of the program under another name ends at once with code 0, before it touches
# any of its files.
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin other_file_name "$@"

mv "$E2E_PROGRAM_DIR/taryfon.exe" "$E2E_PROGRAM_DIR/licznik.exe"
e2e_start "$E2E_PROGRAM_DIR/licznik.exe"
e2e_wait_exit "$E2E_LAST_PID" 20 || e2e_fail "the renamed program did not end"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the renamed program ended with code $E2E_EXIT_CODE"
[ ! -e "$E2E_PROGRAM_DIR/taryfon.cfg" ] || e2e_fail "the renamed program wrote taryfon.cfg"

# The name is compared without regard to letter case.
mv "$E2E_PROGRAM_DIR/licznik.exe" "$E2E_PROGRAM_DIR/TaryFon.EXE"
e2e_start "$E2E_PROGRAM_DIR/TaryFon.EXE"
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "TaryFon.EXE did not open its window"
echo "licznik.exe ended with code 0, TaryFon.EXE runs"
