#!/usr/bin/env bash
# Sets up, builds in release and runs every benchmark.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh"
"$here/build.sh" release
cd "$here/../build/release"
for b in ./*_bench; do
  echo "== $b"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
