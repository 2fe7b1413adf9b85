# Sourced: a private 32-bit Wine prefix per build tree and an Xvfb display for its windows.
# Usage: source scripts/wine-env.sh BUILD_DIR

# Makes the prefix DIR by wineboot unless it is there. Callers that start together wait on
# one lock beside it for the first of them; a prefix half made is never left under DIR.
taryfon_make_prefix() {
  local prefix=$1
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      rm -rf "$prefix.new" && mkdir -p "$prefix.new"
      WINEPREFIX="$prefix.new" WINEARCH=win32 WINEDEBUG=-all \
        WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}" timeout 180 wineboot -i >/dev/null 2>&1
      WINEPREFIX="$prefix.new" timeout 60 wineserver -w
      [ -f "$prefix.new/system.reg" ] && rm -rf "$prefix" && mv "$prefix.new" "$prefix"
    fi
    [ -f "$prefix/system.reg" ] && taryfon_add_wine_fonts "$prefix"
  ) 9>"$prefix.lock"
  [ -f "$prefix/system.reg" ]
}

# Puts Wine's own faces (fonts-wine: MS Sans Serif, Tahoma, Marlett, ...) into the prefix's
# Fonts folder. Debian's Wine 8 looks for them under "/usr/share/wine/../fonts", a path it
# cannot open, so without this every face is a Linux one and the caption buttons have no
# Marlett. As on a Polish Windows, a bitmap face's Central European file ("sserifee.fon")
# stands under the Western name the registry loads ("sserife.fon"): the Western files and
# Wine's Western-only MS Sans Serif outline have no "ł". Links, made again for a prefix made
# before; a file of the same name is kept.
taryfon_add_wine_fonts() {
  local fonts="$1/drive_c/windows/Fonts" face name
  [ -d /usr/share/wine/fonts ] && mkdir -p "$fonts" || return 0
  for face in /usr/share/wine/fonts/*; do
    name=${face##*/}
    case $name in
      ms_sans_serif.ttf) continue ;;
      *.fon) [ -f "${face%.fon}e.fon" ] && face=${face%.fon}e.fon ;;
    esac
    [ -e "$fonts/$name" ] || ln -s "$face" "$fonts/$name"
  done
}

taryfon_wine_env() {
  local build_dir=$1
  export WINEPREFIX="$build_dir/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
  taryfon_make_prefix "$WINEPREFIX" || echo "Could not make the Wine prefix $WINEPREFIX" >&2
}

# Starts an Xvfb on a free display unless DISPLAY already works; sets DISPLAY. Xvfb picks
# the display itself (-displayfd), so test runs started side by side never share one.
taryfon_start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && timeout 10 xdpyinfo >/dev/null 2>&1; then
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
      timeout 10 xdpyinfo >/dev/null 2>&1 && { rm -f "$number_file"; return 0; }
    fi
    sleep 0.1
  done
  rm -f "$number_file"
  kill "$TARYFON_XVFB_PID" 2>/dev/null || true
  echo "Could not start Xvfb" >&2
  return 1
}
