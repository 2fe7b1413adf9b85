#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every ring of tests:
# the native unit tests (with ASan and UBSan, and again optimised at -O2), the fuzz targets
# for a bounded time, the cross-built tests under Wine, and the end-to-end scenarios of the
# real program under Wine and Xvfb.
# Warnings are errors in all of these builds. Ends with one summary line.
#
# What runs side by side: the Windows tree builds first what the end-to-end scenarios need,
# and they start at once, each in a Wine prefix and on a display of its own, while the rest
# of the Windows tree builds and then its in-process tests run. The native trees and the
# fuzz runs build and run beside all that at a lower priority, so the scenarios' one-second
# ticks never wait for a compiler.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${TARYFON_JOBS:-$(nproc)}

bash scripts/install-deps.sh || { echo "0 passed, 1 failed"; exit 1; }
source scripts/wine-env.sh

build_root=${TARYFON_BUILD_ROOT:-build}
mkdir -p "$build_root"
build_root=$(cd "$build_root" && pwd)
counts=$build_root/counts
rm -rf "$counts"
mkdir -p "$counts"

# count NAME PASSED FAILED: one ring's counts, added up at the end.
count() {
  echo "$2 $3" >"$counts/$1"
}

# count_ctest NAME LOG: the counts of one ctest run (one failure when it did not finish).
count_ctest() {
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$2" | tail -1)
  if [ -z "$line" ]; then
    count "$1" 0 1
    return
  fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  count "$1" $((total - bad)) "$bad"
}

configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1
}

# build DIR [TARGET...]: builds the tree (or the targets), the log in DIR.build.log.
build() {
  local dir=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$dir" -j "$jobs" "${targets[@]}" >>"$dir.build.log" 2>&1
}

# build_failed NAME DIR: counts a tree that did not build as one failure and shows why.
build_failed() {
  echo "== $1: the build failed"
  tail -30 "$2.build.log"
  count "$1" 0 1
}

# Builds a native tree and runs its tests.
native_ring() {
  local dir=$1 name
  name=$(basename "$dir")
  shift
  if configure "$dir" "$@" && build "$dir"; then
    (cd "$dir" && ctest -j "$jobs" --output-on-failure) >"$dir.ctest.log" 2>&1
    echo "== $name tests"
    tail -3 "$dir.ctest.log"
    count_ctest "$name" "$dir.ctest.log"
  else
    build_failed "$name" "$dir"
  fi
}

# The fuzz targets (clang, libFuzzer, ASan and UBSan), each for a bounded time from a fixed
# seed over a scratch copy of its committed corpus in fuzz/corpus/, both at once. A crash,
# a leak or a hang fails the run and leaves the input that caused it in the build folder.
fuzz_seconds=${TARYFON_FUZZ_SECONDS:-30}
fuzz_targets=(file_parsers list)
fuzz_ring() {
  local dir=$build_root/fuzz name passed=0 failed=0
  local -A pids
  : >"$dir.build.log"
  if ! { CXX=clang++ configure "$dir" -DTARYFON_FUZZ=ON -DTARYFON_SANITIZE=ON -DTARYFON_WERROR=ON &&
    build "$dir" "${fuzz_targets[@]/%/_fuzz}"; }; then
    build_failed fuzz "$dir"
    return
  fi
  rm -rf "$dir/crashes"
  for name in "${fuzz_targets[@]}"; do
    rm -rf "$dir/work/$name" && mkdir -p "$dir/work/$name" "$dir/crashes"
    cp -r "fuzz/corpus/$name/." "$dir/work/$name/"
    "$dir/fuzz/${name}_fuzz" -seed=1 -max_total_time="$fuzz_seconds" -timeout=10 \
      -artifact_prefix="$dir/crashes/$name-" "$dir/work/$name" >"$dir/$name.log" 2>&1 &
    pids[$name]=$!
  done
  echo "== fuzz runs (${fuzz_seconds} s each)"
  for name in "${fuzz_targets[@]}"; do
    if wait "${pids[$name]}"; then
      echo "${name}_fuzz: $(grep -E '^Done [0-9]+ runs' "$dir/$name.log" | tail -1)"
      passed=$((passed + 1))
    else
      echo "${name}_fuzz FAILED (log $dir/$name.log):"
      grep -E 'ERROR|SUMMARY|artifact' "$dir/$name.log" | head -5
      failed=$((failed + 1))
    fi
  done
  count fuzz "$passed" "$failed"
}

# The programs the end-to-end scenarios start: built first, so the scenarios can begin.
e2e_targets=(taryfon taryfon-cli e2e_window_tool rassim taryfon_rasapi32 bridge_window_text)

# wine_ctest NAME ARGS...: one ctest run of the Windows tree. A test that fails once is run
# again: Wine itself now and then fails to start a process.
wine_ctest() {
  local name=$1 log=$build_root/windows.$1.ctest.log
  shift
  ctest -j "$jobs" --output-on-failure --repeat until-pass:2 "$@" >"$log" 2>&1
  echo "== wine $name"
  tail -3 "$log"
  count_ctest "wine-$name" "$log"
}

# The fit ring: every window measured at each DPI and set of faces, each run in a prefix
# and on a display of its own (tests/fit). Its failures are layouts, never Wine's start, so
# a failed run is not run again.
fit_ring() {
  local log=$build_root/windows.fit.ctest.log
  ctest -j "$jobs" --output-on-failure --test-dir "$1/tests/fit" >"$log" 2>&1
  echo "== wine fit"
  tail -3 "$log"
  count_ctest wine-fit "$log"
}

windows_ring() {
  local dir=$build_root/windows prefixes e2e_pid fit_pid=
  : >"$dir.build.log"
  # The prefixes (the in-process tests' and the scenarios' template) are made meanwhile.
  (taryfon_wine_env "$dir" && taryfon_make_prefix "$dir/e2e-prefix-template") &
  prefixes=$!
  if ! { configure "$dir" -DTARYFON_WERROR=ON -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake &&
    build "$dir" "${e2e_targets[@]}"; }; then
    wait "$prefixes"
    build_failed windows "$dir"
    return
  fi
  wait "$prefixes"
  # The folder lock's scenario also runs the native taryfon-cli, built first by the native
  # ring (or given up on when that tree does not configure).
  for _ in $(seq 600); do
    [ -e "$native_cli_ready" ] && break
    sleep 1
  done
  # The scenarios' folder holds no test programs that the build is still writing.
  wine_ctest e2e --test-dir "$dir/tests/e2e" &
  e2e_pid=$!
  # The rest of the tree and its tests give way to the scenarios' real-time ticks.
  renice -n 5 -p "$BASHPID" >/dev/null
  # The fit ring next (the fit runs and the keyboard's tests, each on a display of its own):
  # its programs built before the rest of the tree, its runs beside it.
  if build "$dir" taryfon_fit taryfon_key_tests; then
    fit_ring "$dir" &
    fit_pid=$!
  else
    build_failed wine-fit "$dir"
  fi
  if build "$dir"; then
    taryfon_wine_env "$dir"
    taryfon_start_xvfb
    # One server for the in-process tests, started before them with the system processes
    # it starts, whose output would otherwise keep the first tests' pipes open.
    wineserver -p
    timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null
    wine_ctest in-process --test-dir "$dir" -E '^(e2e\.|fit\.|demo$)'
    wineserver -k 2>/dev/null
    [ -z "${TARYFON_XVFB_PID:-}" ] || kill "$TARYFON_XVFB_PID" 2>/dev/null
  else
    build_failed windows "$dir"
  fi
  wait "$e2e_pid"
  [ -z "$fit_pid" ] || wait "$fit_pid"
}

echo "== building and testing (logs in $build_root)"
native_cli_ready=$build_root/native-cli.ready
rm -f "$native_cli_ready"
windows_ring &
windows=$!
native_flags=(-DTARYFON_WERROR=ON -DTARYFON_SANITIZE=ON)
(
  : >"$build_root/native.build.log"
  configure "$build_root"/native "${native_flags[@]}" && build "$build_root"/native taryfon-cli
  touch "$native_cli_ready"
  renice -n 10 -p "$BASHPID" >/dev/null
  native_ring "$build_root"/native "${native_flags[@]}"
  # The optimiser finds warnings and faults of its own, so an -O2 build is tested too.
  : >"$build_root/native-release.build.log"
  native_ring "$build_root"/native-release -DTARYFON_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
) &
native=$!
(
  renice -n 10 -p "$BASHPID" >/dev/null
  fuzz_ring
) &
fuzz=$!
wait "$native" "$fuzz"
wait "$windows"

passed=0
failed=0
for file in "$counts"/*; do
  read -r p f <"$file"
  passed=$((passed + p))
  failed=$((failed + f))
done
# A ring that gave no counts at all failed.
rings=(native native-release fuzz)
[ -f "$counts/windows" ] || rings+=(wine-e2e wine-in-process wine-fit)
for ring in "${rings[@]}"; do
  [ -f "$counts/$ring" ] || { echo "== $ring gave no result"; failed=$((failed + 1)); }
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
