#!/usr/bin/env bash
# Sets up, builds in release and runs every benchmark.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh"
"$here/build.sh" release
cd "$here/../build/release"
for b in ./*_bench; do
  [[ $b == ./window_bench || $b == ./startup_bench ]] && continue
  echo "== $b"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
# The window under a virtual display, the X server included, held to two processors.
echo "== ./window_bench"
if command -v xvfb-run >/dev/null; then
  for size in 1280x720 1920x1080; do
    taskset -c 0,1 xvfb-run -a -s '-screen 0 2560x1440x24' ./window_bench --size "$size" --seconds 30
  done
  echo "== ./startup_bench"
  taskset -c 0,1 xvfb-run -a -s '-screen 0 2560x1440x24' ./startup_bench --runs 5
else
  echo "xvfb-run is not installed (scripts/setup.sh installs it with WRENLOOP_WITH_XVFB=1); skipped"
fi
