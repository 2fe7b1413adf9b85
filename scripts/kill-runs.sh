#!/usr/bin/env bash
# The full set of kill runs (30 by default) of the real program under Wine, on the test
# command's Windows build: bash scripts/kill-runs.sh [RUNS] [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARYFON_BUILD_ROOT:-$root/build}/windows
export KILL_RUNS=${1:-30} KILL_SEED=${2:-2003}
cd "$build"
source "$root/scripts/wine-env.sh"
taryfon_wine_env "$build"
taryfon_start_xvfb
trap '[ -z "${TARYFON_XVFB_PID:-}" ] || kill "$TARYFON_XVFB_PID" 2>/dev/null' EXIT
# The runs are dealt out to the six kill tests, which run side by side.
ctest -R '^e2e\.kill_runs\.[0-9]+$' -j 6 --output-on-failure --timeout 3600
