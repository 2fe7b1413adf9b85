#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every ring of tests:
# the native unit tests (with ASan and UBSan, and again optimised at -O2), the fuzz targets
# for a bounded time, the cross-built tests under Wine, and the end-to-end scenarios of the
# real program under Wine and Xvfb.
# Warnings are errors in all of these builds. Ends with one summary line.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${TARYFON_JOBS:-$(nproc)}

bash scripts/install-deps.sh || { echo "0 passed, 1 failed"; exit 1; }
source scripts/wine-env.sh

passed=0
failed=0
status=0

# Adds one ctest run's counts to the totals.
count_ctest() {
  local log=$1 line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    status=1
    return
  fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  [ "$bad" -eq 0 ] || status=1
}

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1
}

build_root=${TARYFON_BUILD_ROOT:-build}
mkdir -p "$build_root"
# Builds a native tree and runs its tests, adding them to the totals.
native_ring() {
  local dir=$1
  shift
  echo "== $(basename "$dir") build"
  if build "$dir" "$@"; then
    echo "== $(basename "$dir") tests"
    (cd "$dir" && ctest -j "$jobs" --output-on-failure) | tee "$dir.ctest.log" | tail -3
    count_ctest "$dir.ctest.log"
  else
    tail -30 "$dir.build.log"
    failed=$((failed + 1)); status=1
  fi
}

native_ring "$build_root"/native -DTARYFON_WERROR=ON -DTARYFON_SANITIZE=ON
# The optimiser finds warnings and faults of its own, so an -O2 build is tested too.
native_ring "$build_root"/native-release -DTARYFON_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

# The fuzz targets (clang, libFuzzer, ASan and UBSan), each for a bounded time from a fixed
# seed over a scratch copy of its committed corpus in fuzz/corpus/, both at once. A crash,
# a leak or a hang fails the run and leaves the input that caused it in the build folder.
fuzz_seconds=${TARYFON_FUZZ_SECONDS:-30}
fuzz_targets=(file_parsers list)
fuzz_ring() {
  local dir=$build_root/fuzz name
  local -A pids
  echo "== fuzz build"
  if ! { CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTARYFON_FUZZ=ON -DTARYFON_SANITIZE=ON \
           -DTARYFON_WERROR=ON >"$dir.configure.log" 2>&1 &&
         cmake --build "$dir" -j "$jobs" --target "${fuzz_targets[@]/%/_fuzz}" \
           >"$dir.build.log" 2>&1; }; then
    tail -30 "$dir.build.log"
    failed=$((failed + 1)); status=1
    return
  fi
  echo "== fuzz runs (${fuzz_seconds} s each)"
  rm -rf "$dir/crashes"
  for name in "${fuzz_targets[@]}"; do
    rm -rf "$dir/work/$name" && mkdir -p "$dir/work/$name" "$dir/crashes"
    cp -r "fuzz/corpus/$name/." "$dir/work/$name/"
    "$dir/fuzz/${name}_fuzz" -seed=1 -max_total_time="$fuzz_seconds" -timeout=10 \
      -artifact_prefix="$dir/crashes/$name-" "$dir/work/$name" >"$dir/$name.log" 2>&1 &
    pids[$name]=$!
  done
  for name in "${fuzz_targets[@]}"; do
    if wait "${pids[$name]}"; then
      echo "${name}_fuzz: $(grep -E '^Done [0-9]+ runs' "$dir/$name.log" | tail -1)"
      passed=$((passed + 1))
    else
      echo "${name}_fuzz FAILED (log $dir/$name.log):"
      grep -E 'ERROR|SUMMARY|artifact' "$dir/$name.log" | head -5
      failed=$((failed + 1)); status=1
    fi
  done
}
fuzz_ring

echo "== windows build"
if build "$build_root"/windows -DTARYFON_WERROR=ON -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake; then
  taryfon_wine_env "$(cd "$build_root" && pwd)/windows"
  taryfon_start_xvfb
  echo "== wine tests"
  # A test that fails once is run again: Wine itself now and then fails to start a process.
  (cd "$build_root"/windows && ctest -j "$jobs" --output-on-failure --repeat until-pass:2) |
    tee "$build_root"/windows.ctest.log | tail -3
  count_ctest "$build_root"/windows.ctest.log
  wineserver -w 2>/dev/null || true
  [ -n "${TARYFON_XVFB_PID:-}" ] && kill "$TARYFON_XVFB_PID" 2>/dev/null
else
  tail -30 "$build_root"/windows.build.log
  failed=$((failed + 1)); status=1
fi

echo "$passed passed, $failed failed"
exit $status
