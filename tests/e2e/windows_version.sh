#!/usr/bin/env bash
# On Windows XP no version message appears; on NT 4.0 the NT message does, and the program
# runs on. Usage: windows_version.sh winxp|nt40 EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL
version=$1
shift
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin "windows_version_$version" "$@"
e2e_set_windows_version "$version"

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
case "$version" in
winxp)
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open"
    sleep 1
    [ "$(e2e_count_windows "$E2E_VERSION_CAPTION")" -eq 0 ] || e2e_fail "a version message appeared"
    echo "no version message on Windows XP"
    ;;
nt40)
    e2e_wait_window "$E2E_VERSION_CAPTION" 30 || e2e_fail "no version message on NT 4.0"
    e2e_screenshot "$E2E_WORK/version_message.png"
    owner=$(e2e_window_tool owner "$E2E_VERSION_CAPTION")
    [ "$owner" = "$E2E_MAIN_CAPTION" ] || e2e_fail "the message is owned by '$owner'"
    e2e_window_tool press "$E2E_VERSION_CAPTION" 1 || e2e_fail "could not press OK"
    e2e_wait_window "$E2E_MAIN_CAPTION" 30 || e2e_fail "the main window did not open after OK"
    e2e_screenshot "$E2E_WORK/main_window.png"
    echo "the NT message appeared on NT 4.0, owned by the main window, and the program runs on"
    ;;
*)
    e2e_fail "unknown version $version"
    ;;
esac
