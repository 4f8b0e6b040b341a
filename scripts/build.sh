#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan). Warnings are errors under CI.
set -euo pipefail
preset=${1:-release}
shift || true
cd "$(dirname "$0")/.."
werror=OFF
if [[ "${CI:-}" == true || "${WRENLOOP_WERROR:-}" == 1 ]]; then werror=ON; fi
cmake --preset "$preset" -DWRENLOOP_WERROR="$werror" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset "$preset" -j "$jobs" "$@"
