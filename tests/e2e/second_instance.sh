#!/usr/bin/env bash
# A second start while one instance runs ends at once with code 0 and shows nothing.
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin second_instance "$@"

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
first=$E2E_LAST_PID
e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_exit "$E2E_LAST_PID" 15 || e2e_fail "the second start did not end"
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the second start ended with code $E2E_EXIT_CODE"
e2e_running "$first" || e2e_fail "the first instance is gone"
sleep 1
[ "$(e2e_count_windows "$E2E_MAIN_CAPTION")" -eq 1 ] || e2e_fail "more than one main window"
[ "$(e2e_count_windows "$E2E_VERSION_CAPTION")" -eq 0 ] || e2e_fail "a message appeared"
echo "second start ended with code 0, one instance runs"
