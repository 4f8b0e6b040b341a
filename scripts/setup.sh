#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, only those that are missing.
set -euo pipefail

# The colour emoji font gives the mask catalogue its faces; without it they are drawn.
# Boost (Beast and Asio, with Boost.System's CMake package) and OpenSSL carry online play.
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-ttf-dev libbox2d-dev fonts-dejavu-core fonts-noto-color-emoji
          libboost-dev libboost-system-dev libssl-dev)
# The fleet: hiredis for the server's --redis, and redis-server for its tests and bench runs.
packages+=(libhiredis-dev redis-server)
# Extra packages for running the window tests without a display, and for scripts/tidy.sh.
if [[ "${WRENLOOP_WITH_XVFB:-0}" == 1 ]]; then packages+=(xvfb xauth); fi
# clang and its sanitizer and libFuzzer runtimes, for the fuzz targets (scripts/fuzz.sh).
if [[ "${WRENLOOP_WITH_FUZZ:-0}" == 1 ]]; then packages+=(clang libclang-rt-dev); fi
if [[ "${WRENLOOP_WITH_TIDY:-0}" == 1 ]]; then packages+=(clang-tidy); fi
# Extra packages for the web build (scripts/web.sh) and its browser test: Debian's emscripten,
# dpkg-dev for `apt-get source` of the libraries it builds for wasm, fonttools to cut the
# fonts down, and Chromium with Node.js.
web=0
if [[ "${WRENLOOP_WITH_WEB:-0}" == 1 ]]; then
  web=1
  packages+=(emscripten dpkg-dev fonttools chromium python3)
  # A Node.js from elsewhere (with its own npm) conflicts with Debian's npm package.
  if ! command -v node >/dev/null; then packages+=(nodejs); fi
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# `apt-get source` needs a deb-src line beside each deb line Debian's sources name.
src_list=/etc/apt/sources.list.d/wrenloop-deb-src.sources
needs_src=0
if ((web)) && [[ ! -e $src_list ]] && ! grep -rqs '^\(Types: .*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  needs_src=1
fi
if ((${#missing[@]} == 0 && needs_src == 0)); then exit 0; fi

if ! command -v apt-get >/dev/null; then
  echo "setup: these packages are missing and there is no apt-get to install them: ${missing[*]}" >&2
  exit 1
fi
sudo=()
if [[ $(id -u) != 0 ]]; then sudo=(sudo); fi
if ((needs_src)); then
  echo "setup: adding deb-src entries for apt-get source ($src_list)"
  {
    if [[ -e /etc/apt/sources.list.d/debian.sources ]]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    fi
    if [[ -e /etc/apt/sources.list ]]; then
      # One-line entries become deb822 stanzas: "deb [opts] URI SUITE COMPONENTS...".
      sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
        /etc/apt/sources.list
    fi
  } | "${sudo[@]}" tee "$src_list" >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
