#!/usr/bin/env bash
# The build's side of the folder graph, on planted faults: for each probe the build tree holds
# (cmake/layering.cmake's wrenloop_layer_probe), a copy of one of the folder's sources compiled
# as that folder's sources are builds, and the same copy with an include of a folder above it
# planted on top fails to build, the compiler naming the planted header.
#
#   bash tests/scripts/layering_build_test.sh BUILD_DIR PROBE...
set -uo pipefail
build=$1
shift
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

for probe in "$@"; do
  planted="$build/layer_probes/${probe}_planted.cpp"
  header=$(sed -n '1s/^#include "\(.*\)"$/\1/p' "$planted")
  if [[ -z "$header" ]]; then
    fail "$probe: $planted does not start with a planted include"
    continue
  fi
  if ! out=$(cmake --build "$build" --target "layer_probe_${probe}_clean" 2>&1); then
    fail "$probe: the clean copy did not build: $out"
  fi
  if out=$(cmake --build "$build" --target "layer_probe_${probe}_planted" 2>&1); then
    fail "$probe: the copy that includes \"$header\" built"
  elif [[ "$out" != *"$header"*"No such file"* && "$out" != *"'$header' file not found"* ]]; then
    fail "$probe: the build failed, but not for want of \"$header\": $out"
  fi
done

if ((failures > 0)); then
  echo "$failures of the layering build's cases failed"
  exit 1
fi
echo "the layering build's cases passed: $*"
