#!/usr/bin/env bash
# Builds Release natively and for Windows and prints every figure of the program next to its
# reference, in one run:
#   the list of 9 999 rows built by the portable code against a plain scan of the table;
#   the comparison of 9 999 rows under five tariffs against one list's sums (limit 100 ms);
#   taryfon-cli list of 9 999 rows against an empty list, as rows per second beyond it;
#   taryfon-cli export of the same rows as CSV and as JSON against that list, each beyond the
#   same command on an empty table, and the peak memory of a JSON export of 1 000 000 rows;
#   the main window's list fill under Wine against the portable build alone;
#   the start-up of taryfon.exe under Wine with 10 000 records against an empty data file;
#   the 24-hour connection of the monitor in ticks per second;
#   the idle program under Wine: its and its wineserver's CPU over 60 s and resident memory.
#   bash scripts/bench.sh
# Figures are never part of the tests; this script is run by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${TARYFON_JOBS:-4}
build_root=${TARYFON_BUILD_ROOT:-$root/build}
native=$build_root/bench-native
windows=$build_root/bench-windows
work=$build_root/bench-work

bash scripts/install-deps.sh >/dev/null
source scripts/wine-env.sh

echo "== building Release (native and Windows)"
mkdir -p "$build_root"
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$native.configure.log" 2>&1
cmake --build "$native" -j "$jobs" --target list_bench comparison_bench monitor_bench make_bench_data taryfon-cli \
  >"$native.build.log" 2>&1 || { tail -30 "$native.build.log"; exit 1; }
cmake -S . -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >"$windows.configure.log" 2>&1
cmake --build "$windows" -j "$jobs" --target taryfon window_fill startup_time \
  >"$windows.build.log" 2>&1 || { tail -30 "$windows.build.log"; exit 1; }

rm -rf "$work" && mkdir -p "$work"/{full,empty,list-full,list-empty,million}
"$native/bench/make_bench_data" "$work/list-full" 9999
"$native/bench/make_bench_data" "$work/list-empty" 0
"$native/bench/make_bench_data" "$work/million" 1000000
# The program lists the current month at start, so the start-up's records fall in it.
"$native/bench/make_bench_data" "$work/full" 10000 "$(date +%Y)" "$(date +%-m)"
"$native/bench/make_bench_data" "$work/empty" 0

ratio() { python3 -c "import sys; print(f'{float(sys.argv[1]) / float(sys.argv[2]):.2f}')" "$1" "$2"; }

# The real time of one Google Benchmark case, in milliseconds.
bench_ms() {
  python3 - "$1" "$2" <<'PY'
import json, sys
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
for case in json.load(open(sys.argv[1]))["benchmarks"]:
    if case["name"] == sys.argv[2]:
        print(f'{case["real_time"] * scale[case["time_unit"]]:.4f}')
PY
}

echo "== list of 9 999 rows: portable build against a raw scan of the table"
"$native/bench/list_bench" --benchmark_min_time=0.5 --benchmark_format=json \
  --benchmark_out="$work/list.json" >/dev/null 2>&1
build=$(bench_ms "$work/list.json" BM_BuildList)
scan=$(bench_ms "$work/list.json" BM_RawScan)
echo "portable build  $build ms"
echo "raw scan        $scan ms"
echo "ratio           $(ratio "$build" "$scan") x"

echo "== comparison of 9 999 rows under five tariffs against one list's sums"
"$native/bench/comparison_bench" --benchmark_min_time=0.5 --benchmark_format=json \
  --benchmark_out="$work/comparison.json" >/dev/null 2>&1
compare=$(bench_ms "$work/comparison.json" BM_CompareFiveTariffs)
once=$(bench_ms "$work/comparison.json" BM_SumListOnce)
echo "five tariffs    $compare ms (limit 100 ms)"
echo "one list's sums $once ms"
echo "ratio           $(ratio "$compare" "$once") x"

echo "== taryfon-cli list: 9 999 rows against an empty list (CPU time, median of 31 runs)"
# cli_ms DIR [COMMAND OPTION...]: the median CPU time of the command (list by default).
cli_ms() {
  python3 - "$native/src/cli/taryfon-cli" "$@" <<'PY'
import os, statistics, subprocess, sys
command = sys.argv[3:] or ["list"]
times = []
for _ in range(31):
    child = subprocess.Popen([sys.argv[1], command[0], "--dir", sys.argv[2], "--from", "01.01.2004",
                              "--to", "31.12.2005", *command[1:]], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"taryfon-cli {command[0]} failed ({child.returncode})")
    times.append((usage.ru_utime + usage.ru_stime) * 1000)
print(f"{statistics.median(times):.2f}")
PY
}
full=$(cli_ms "$work/list-full")
empty=$(cli_ms "$work/list-empty")
echo "9 999 rows      $full ms"
echo "empty list      $empty ms"
python3 -c "import sys; f, e = map(float, sys.argv[1:]); print(f'rows/s beyond the empty list  {9999 / ((f - e) / 1000) / 1e6:.2f} M (target 1 M)' if f > e else 'rows/s: below the resolution')" "$full" "$empty"

echo "== taryfon-cli export of the same 9 999 rows against the list, each beyond its empty table"
beyond() { python3 -c "import sys; print(f'{float(sys.argv[1]) - float(sys.argv[2]):.2f}')" "$1" "$2"; }
list_beyond=$(beyond "$full" "$empty")
for format in csv json; do
  exported=$(cli_ms "$work/list-full" export --format "$format")
  exported_empty=$(cli_ms "$work/list-empty" export --format "$format")
  limit=$([ "$format" = csv ] && echo 1.5 || echo 2.5)
  echo "$format export      $exported ms, empty table $exported_empty ms"
  echo "$format beyond list $(ratio "$(beyond "$exported" "$exported_empty")" "$list_beyond") x (limit $limit x)"
done
python3 - "$native/src/cli/taryfon-cli" "$work/million" <<'PY'
import os, subprocess, sys
child = subprocess.Popen([sys.argv[1], "export", "--dir", sys.argv[2], "--from", "01.01.2004",
                          "--to", "31.12.2100", "--format", "json"], stdout=subprocess.DEVNULL)
_, status, usage = os.wait4(child.pid, 0)
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit("taryfon-cli export of 1 000 000 rows failed")
print(f"JSON export of 1 000 000 records: peak memory {usage.ru_maxrss / 1024:.1f} MB (target below 50 MB)")
PY

echo "== monitor: 24-hour connection"
"$native/bench/monitor_bench" --benchmark_min_time=0.5 --benchmark_format=json \
  --benchmark_out="$work/monitor.json" >/dev/null 2>&1
python3 - "$work/monitor.json" <<'PY'
import json, sys
case = json.load(open(sys.argv[1]))["benchmarks"][0]
print(f'ticks/s         {case["ticks/s"] / 1e6:.2f} M ({case["real_time"]:.1f} {case["time_unit"]} a day)')
PY

# The Wine figures: a prefix and an Xvfb of their own.
taryfon_wine_env "$windows"
TARYFON_XVFB_PID=
taryfon_start_xvfb
program_pid=
finish() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
  [ -z "${TARYFON_XVFB_PID:-}" ] || kill "$TARYFON_XVFB_PID" 2>/dev/null || true
}
trap finish EXIT
wine reg add 'HKCU\Software\Wine\AppDefaults\taryfon.exe' /v Version /d winxp /f >/dev/null 2>&1

echo "== main window under Wine: list fill of 9 999 rows against the portable build"
wine "$windows/bench/win32/window_fill.exe" 15 2>/dev/null | tr -d '\r' >"$work/window.txt"
value() { sed -n "s/^$1 //p" "$work/window.txt"; }
echo "portable build  $(value portable_ms) ms"
echo "window fill     $(value window_ms) ms (longest $(value window_longest_ms) ms)"
echo "ratio           $(ratio "$(value window_ms)" "$(value portable_ms)") x (limit 1.5 x)"
# The paint draws only the visible rows: the same window with a short list shows what drawing
# a window costs under Wine whatever the rebuild did.
echo "paint after it  $(value paint_ms) ms ($(value paint_cells) cells asked)"
echo "paint, $(value short_rows) rows  $(value short_paint_ms) ms ($(value short_paint_cells) cells asked); empty list $(value empty_paint_ms) ms"
echo "longest wait for an answer  $(value longest_wait_ms) ms (one fill: $(value window_ms) ms, one paint: $(value paint_ms) ms)"

echo "== start-up of taryfon.exe under Wine: 10 000 records against an empty data file"
for dir in full empty; do
  cp "$windows/src/app/taryfon.exe" "$work/$dir/"
done
# Beside each, a trivial program of the same build that only shows a window: what Wine takes
# to start a process and show it, so the difference is the program's own part.
startup() {
  wine "$windows/bench/win32/startup_time.exe" "$(winepath -w "$work/$1/taryfon.exe")" "$2" 7 \
    2>/dev/null | tr -d '\r' >"$work/startup-$1.txt"
}
startup full 10000
startup empty 0
started() { sed -n "s/^$2 //p" "$work/startup-$1.txt"; }
with_records=$(started full startup_ms)
without=$(started empty startup_ms)
trivial=$(started full trivial_ms)
own() { python3 -c "import sys; print(f'{float(sys.argv[1]) - float(sys.argv[2]):.1f}')" "$1" "$trivial"; }
echo "10 000 records  $with_records ms (the program's own part $(own "$with_records") ms)"
echo "empty file      $without ms (the program's own part $(own "$without") ms)"
echo "trivial window  $trivial ms (a process of the same build that only shows a window)"
echo "ratio           $(ratio "$with_records" "$without") x"

echo "== the idle program under Wine (10 000 records), 60 s"
wine "$work/full/taryfon.exe" >/dev/null 2>&1 &
program_pid=$!
sleep 10
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
resident() { awk '/^VmRSS/ {print $2, $3}' "/proc/$1/status"; }
# The wineserver of this prefix, not of another one on the machine: as Wine itself finds it,
# by its working folder, named after the prefix's device and inode.
server=
server_dir=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
for pid in $(pgrep '^wineserver' || true); do
  [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$server_dir" ]] && server=$pid
done
[ -n "$server" ] || { echo "no wineserver of $WINEPREFIX found" >&2; exit 1; }
before=$(cpu_ticks "$program_pid")
server_before=$(cpu_ticks "$server")
sleep 60
after=$(cpu_ticks "$program_pid")
server_after=$(cpu_ticks "$server")
hz=$(getconf CLK_TCK)
share() { python3 -c "import sys; b, a, hz = map(float, sys.argv[1:]); print(f'{(a - b) / hz / 60 * 100:.2f}')" "$1" "$2" "$hz"; }
echo "program CPU     $(share "$before" "$after") % of a core (target below 1 %)"
echo "wineserver CPU  $(share "$server_before" "$server_after") % of a core"
echo "resident set    program $(resident "$program_pid"), wineserver $(resident "$server")"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=
