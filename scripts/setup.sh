#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, only those that are missing.
set -euo pipefail

# The colour emoji font gives the mask catalogue its faces; without it they are drawn.
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-ttf-dev libbox2d-dev fonts-dejavu-core fonts-noto-color-emoji)
# Extra packages for running the window tests without a display, and for scripts/tidy.sh.
if [[ "${WRENLOOP_WITH_XVFB:-0}" == 1 ]]; then packages+=(xvfb xauth); fi
if [[ "${WRENLOOP_WITH_TIDY:-0}" == 1 ]]; then packages+=(clang-tidy); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then exit 0; fi

if ! command -v apt-get >/dev/null; then
  echo "setup: these packages are missing and there is no apt-get to install them: ${missing[*]}" >&2
  exit 1
fi
sudo=()
if [[ $(id -u) != 0 ]]; then sudo=(sudo); fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
