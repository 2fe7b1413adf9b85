# Sourced: a private 32-bit Wine prefix per build tree and an Xvfb display for its windows.
# Usage: source scripts/wine-env.sh BUILD_DIR
taryfon_wine_env() {
  local build_dir=$1
  export WINEPREFIX="$build_dir/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
}

# Starts an Xvfb on a free display unless DISPLAY already works; sets DISPLAY. Xvfb picks
# the display itself (-displayfd), so test runs started side by side never share one.
taryfon_start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local number_file n
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${TARYFON_XVFB_SCREEN:-1024x768}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  TARYFON_XVFB_PID=$!
  for _ in $(seq 100); do
    n=$(tr -dc '0-9' <"$number_file")
    if [ -n "$n" ]; then
      export DISPLAY=":$n"
      xdpyinfo >/dev/null 2>&1 && { rm -f "$number_file"; return 0; }
    fi
    sleep 0.1
  done
  rm -f "$number_file"
  kill "$TARYFON_XVFB_PID" 2>/dev/null || true
  echo "Could not start Xvfb" >&2
  return 1
}
