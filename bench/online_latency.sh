#!/usr/bin/env bash
# Online play over a slow, jittery, lossy link: a server on test host 1, a load of clients on
# host 2 and the game (headless, its pilot playing) on host 3, the clients' links delayed each
# way by DELAY_MS +- JITTER_MS with LOSS_PERCENT of the frames lost (bench/test_hosts.sh).
# Prints the game's exit line and what its online visits saw (round trip, interpolation delay,
# frames whose buffer ran dry, largest correction of its own snake), the load's line and the
# server's. Bounded: the server stops after SECONDS + 15, and every host is removed at the end.
#
#   sudo bash bench/online_latency.sh [DELAY_MS JITTER_MS LOSS_PERCENT CLIENTS BOTS SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$here/../build/release"
delay=${1:-50} jitter=${2:-10} loss=${3:-1} clients=${4:-40} bots=${5:-60} seconds=${6:-30}
for b in wrenloop wrenloop-server wrenloop-bots; do
  [[ -x $bin/$b ]] || {
    echo "online_latency: $bin/$b is missing (bash scripts/build.sh release)" >&2
    exit 1
  }
done
if ! command -v wirefilter >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends vde2 iproute2 >/dev/null
fi
work=$(mktemp -d)
trap 'bash "$here/test_hosts.sh" down; rm -rf "$work"' EXIT
bash "$here/test_hosts.sh" up 3 "$delay" "$jitter" "$loss"
server=$(bash "$here/test_hosts.sh" addr 1)
mkdir -p "$work/server" "$work/game"
bash "$here/test_hosts.sh" run 1 "$bin/wrenloop-server" --port 7400 --bots "$bots" --data-dir "$work/server" \
  --seconds $((seconds + 15)) --status-seconds 10 >"$work/server.log" 2>&1 &
sleep 3
bash "$here/test_hosts.sh" run 2 "$bin/wrenloop-bots" --connect "ws://$server:7400" --clients "$clients" \
  --seconds $((seconds + 5)) >"$work/bots.log" 2>&1 &
bash "$here/test_hosts.sh" run 3 "$bin/wrenloop" --headless --connect "ws://$server:7400" --autoplay \
  --frames $((seconds * 60)) --data-dir "$work/game" >"$work/game.log" 2>/dev/null
wait
echo "link: ${delay} ms +- ${jitter} ms each way, ${loss}% lost; ${clients} load clients, ${bots} in the arena"
echo "game:   $(tail -n 1 "$work/game.log")"
grep 'Online: a visit' "$work/game/wrenloop.log" | sed 's/^/        /'
echo "load:   $(tail -n 1 "$work/bots.log")"
echo "server: $(tail -n 1 "$work/server.log")"
