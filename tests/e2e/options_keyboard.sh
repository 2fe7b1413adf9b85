#!/usr/bin/env bash
# The options window by the keyboard alone, with keys typed through the system's input: the
# focus starts on the tree and Tab rounds the tree and the page's controls, Ctrl+Tab and
# Ctrl+PgUp turn the pages with the tree's selection, and Escape closes the window without
# saving a change made by the keys (taryfon.cfg keeps its bytes).
# Arguments: TARYFON_EXE SOURCE_DIR BINARY_DIR WINDOW_TOOL
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin options_keyboard "$@"
cfg="$E2E_PROGRAM_DIR/taryfon.cfg"
main="$E2E_MAIN_CAPTION"
options=class:TRFOpcje

# The first start writes the settings file the window is closed over.
e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
e2e_end
[ -f "$cfg" ] || e2e_fail "taryfon.cfg was not written"
before=$(sha256sum <"$cfg")

e2e_start "$E2E_PROGRAM_DIR/taryfon.exe"
pid=$E2E_LAST_PID
e2e_wait_window "$main" 30 || e2e_fail "the main window did not open"
sleep 1
e2e_window_tool command "$main" 3006 || e2e_fail "the main window took no command"
e2e_wait_window "Opcje/Ogólne" 20 || e2e_fail "no options window"
sleep 0.5

caption() { e2e_window_tool caption "$options"; }
focus() { e2e_window_tool focus "$options"; }
keys() { e2e_window_tool keys "$options" "$@" || e2e_fail "the keys $* were not typed"; }
# expect_focus "PARENT ID" WHAT: the control with the focus, "0 1201" for the tree.
expect_focus() {
    local now
    now=$(focus)
    [ "$now" = "$1" ] || e2e_fail "$2: the focus is on '$now', not '$1'"
}
tree="0 1201"

expect_focus "$tree" "at the start"
# The General page (104): its number of seconds for the negotiation (1204) first, then the
# check box beside the correction (1287); Shift+Tab back, and from the tree to the page's
# last stop, "OK" (1211).
keys tab
expect_focus "104 1204" "Tab from the tree"
keys tab
expect_focus "104 1287" "a second Tab"
keys shift+tab shift+tab
expect_focus "$tree" "Shift+Tab twice"
keys shift+tab
expect_focus "104 1211" "Shift+Tab from the tree"
keys tab
expect_focus "$tree" "Tab from the last control"
e2e_screenshot "$E2E_WORK/general.png"

# A change by the keys: the check box of closing to the tray (1288), the sixth stop.
keys tab tab tab tab tab tab
expect_focus "104 1288" "six Tabs"
keys space

# The pages turn; the focus from the page goes to the next page's first stop.
keys ctrl+tab
[ "$(caption)" = "Opcje/Monitor" ] || e2e_fail "Ctrl+Tab shows '$(caption)'"
expect_focus "105 1213" "Ctrl+Tab from the page"
keys shift+tab
expect_focus "$tree" "Shift+Tab from the first control"
keys ctrl+next
[ "$(caption)" = "Opcje/Lista" ] || e2e_fail "Ctrl+PgDn shows '$(caption)'"
expect_focus "$tree" "Ctrl+PgDn on the tree"
keys ctrl+shift+tab ctrl+prior ctrl+prior
[ "$(caption)" = "Opcje/Budżet" ] || e2e_fail "back past the first page shows '$(caption)'"
e2e_screenshot "$E2E_WORK/budget.png"
keys ctrl+tab
[ "$(caption)" = "Opcje/Ogólne" ] || e2e_fail "Ctrl+Tab from the last page shows '$(caption)'"
echo "Tab, Shift+Tab, Ctrl+Tab, Ctrl+PgDn and Ctrl+PgUp walked the window"

keys escape
for _ in $(seq 50); do
    [ "$(e2e_count_windows "Opcje/Ogólne")" -eq 0 ] && break
    sleep 0.1
done
[ "$(e2e_count_windows "Opcje/Ogólne")" -eq 0 ] || e2e_fail "Escape left the window open"
e2e_running "$pid" || e2e_fail "the program ended"
[ "$(sha256sum <"$cfg")" = "$before" ] || e2e_fail "taryfon.cfg changed"
echo "Escape closed the window and taryfon.cfg kept its bytes"
