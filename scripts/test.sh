#!/usr/bin/env bash
# Checks the includes against the folder graph, then sets up, builds and runs every test.
# Pass "asan" to run them under AddressSanitizer and UndefinedBehaviorSanitizer instead, or "tsan"
# for the tests that start threads (the drawing bands, the window) under ThreadSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
preset=${1:-debug}
bash "$here/check_includes.sh"
WRENLOOP_WITH_XVFB=1 "$here/setup.sh"
"$here/build.sh" "$preset"
cd "$here/.."
ctest --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)"
