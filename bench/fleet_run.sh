#!/usr/bin/env bash
# The fleet at scale, and its faults: a Redis host and three server hosts, and a load host of
# CLIENTS load clients placed by the lobby (wrenloop-bots --lobby 1), in network namespaces of
# their own (bench/test_hosts.sh with its own prefix and network, so it stands beside other
# runs), every link but Redis's delayed DELAY_MS +- JITTER_MS each way. Redis is bound to the
# hosts' network and wants a password (made for the run, passed through the environment).
# A third of the way in, one server is killed (SIGKILL); halfway, Redis is stopped (SIGSTOP)
# for REDIS_STOP seconds and let go again. Prints: how long placing took, how the arenas filled,
# how long the killed server's entries outlived it, Redis's operations a second, the leaderboard
# after the kill and after Redis came back, and whether every finished run landed exactly once.
# Bounded: the load runs SECONDS, every server stops by itself after SECONDS + 40, and
# everything the run started is stopped and removed at the end, by its process id.
#
#   sudo bash bench/fleet_run.sh [CLIENTS SECONDS DELAY_MS JITTER_MS REDIS_STOP MAX_PLAYERS]
# (MAX_PLAYERS: an arena's people, 256; with 320, two servers still hold 600 after the kill)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$here/../build/release"
clients=${1:-600} seconds=${2:-60} delay=${3:-10} jitter=${4:-2} redis_stop=${5:-20} max_players=${6:-256}
export WL_HOSTS_PREFIX=wlfl WL_HOSTS_NET=10.78.0
hosts() { bash "$here/test_hosts.sh" "$@"; }
# A program in host N, started in the background by the caller with its own process id ($!):
# no shell stands between, so a signal sent to $! reaches the program itself.
in_host() { echo "${WL_HOSTS_PREFIX}-h$1"; }
for b in wrenloop-server wrenloop-bots; do
  [[ -x $bin/$b ]] || { echo "fleet_run: $bin/$b is missing (bash scripts/build.sh release)" >&2; exit 1; }
done
for c in redis-server redis-cli wirefilter; do
  command -v "$c" >/dev/null || { echo "fleet_run: $c is missing (bash scripts/setup.sh; apt-get install vde2)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
redis_pid=""
cleanup() {
  [[ -n $redis_pid ]] && kill -CONT "$redis_pid" 2>/dev/null || true
  for p in "${pids[@]}" $redis_pid; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}" $redis_pid; do wait "$p" 2>/dev/null || true; done
  hosts down
  rm -rf "$work"
}
trap cleanup EXIT
hosts up 5 "$delay" "$jitter" 0 >/dev/null
redis_host=$(hosts addr 1)
password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
# Through the environment only: never on a command line, where ps shows it.
export WRENLOOP_REDIS_PASSWORD=$password REDISCLI_AUTH=$password
rcli() { hosts run 1 redis-cli -h "$redis_host" "$@"; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

mkdir -p "$work/redis"
printf 'bind %s\nport 6379\nprotected-mode yes\nrequirepass %s\nsave ""\nappendonly no\ndir %s\n' \
  "$redis_host" "$password" "$work/redis" >"$work/redis/redis.conf"
chmod 600 "$work/redis/redis.conf"
ip netns exec "$(in_host 1)" redis-server "$work/redis/redis.conf" >"$work/redis/out" 2>&1 &
redis_pid=$!
for _ in $(seq 100); do [[ $(rcli PING 2>/dev/null) == PONG ]] && break; sleep 0.1; done
echo "redis: $redis_host:6379, password required (without it: $(hosts run 2 env -u REDISCLI_AUTH redis-cli -h "$redis_host" PING 2>&1 | head -c 60))"

for n in 2 3 4; do
  address=$(hosts addr "$n")
  mkdir -p "$work/s$n"
  ip netns exec "$(in_host "$n")" "$bin/wrenloop-server" --port 7400 --bots 30 --max-players "$max_players" --max-per-address 1000 \
    --redis "redis://$redis_host:6379" --public-address "ws://$address:7400" --data-dir "$work/s$n" \
    --seconds $((seconds + 40)) --status-seconds 5 >"$work/s$n/out" 2>&1 &
  pids+=($!)
done
server_pid() { echo "${pids[$(($1 - 2))]}"; }
for _ in $(seq 200); do (($(rcli KEYS 'wl:arena:*' | wc -l) == 3)) && break; sleep 0.1; done
echo "registry: $(rcli KEYS 'wl:arena:*' | sort | tr '\n' ' ')"
ops_before=$(rcli INFO stats | sed -n 's/^total_commands_processed:\([0-9]*\).*/\1/p')
started=$(now)

ip netns exec "$(in_host 5)" "$bin/wrenloop-bots" --connect "ws://$(hosts addr 2):7400" --clients "$clients" --seconds "$seconds" \
  --lobby 1 >"$work/bots.out" 2>&1 &
bots=$!
pids+=($bots)

fill() {
  local line="fill at $(since "$started") s:"
  for n in 2 3 4; do line+=" s$n $(rcli HGET "wl:arena:$(hosts addr "$n"):7400-0" players 2>/dev/null || echo -)"; done
  echo "$line"
}
board() {
  echo "  $1: $(rcli ZCARD wl:lb:all) players on wl:lb:all, $(rcli --scan --pattern 'wl:run:*' | wc -l) runs; top 3:" \
    "$(rcli ZREVRANGE wl:lb:all 0 2 WITHSCORES | paste -sd' ')"
}
for t in 1 2 3 5 8; do sleep 1; [[ $t == 1 || $t == 3 || $t == 8 ]] && fill; done

sleep $((seconds / 3 - 8 > 0 ? seconds / 3 - 8 : 1))
fill
killed=$(hosts addr 3)
kill -KILL "$(server_pid 3)"
kill_at=$(now)
for _ in $(seq 600); do [[ $(rcli EXISTS "wl:arena:$killed:7400-0") == 1 ]] || break; sleep 0.05; done
echo "killed the server at $killed: its entry gone $(since "$kill_at") s later (its time to live: 5 s)"
sleep 5
fill
board "after the kill"

sleep $((seconds / 2 - seconds / 3 > 6 ? seconds / 2 - seconds / 3 - 6 : 1))
ops_mid=$(rcli INFO stats | sed -n 's/^total_commands_processed:\([0-9]*\).*/\1/p')
mid=$(now)
ops_rate=$(awk -v a="$ops_before" -v b="$ops_mid" -v t="$(since "$started")" 'BEGIN { printf "%.0f", (b - a) / t }')
echo "redis: $ops_rate operations a second over the first $(since "$started") s"
kill -STOP "$redis_pid"
echo "redis stopped for $redis_stop s"
sleep "$redis_stop"
grep -h '^fleet:' "$work"/s2/out "$work"/s4/out | tail -n 2 | sed 's/^/  while stopped: /'
kill -CONT "$redis_pid"
resumed=$(now)
sleep 3
fill
board "after redis came back"
wait "$bots" || true
sleep 4  # the last runs' writes
for n in 2 4; do kill -TERM "$(server_pid "$n")" 2>/dev/null || true; done
for n in 2 4; do wait "$(server_pid "$n")" || true; done
ops_end=$(rcli INFO stats | sed -n 's/^total_commands_processed:\([0-9]*\).*/\1/p')
echo "redis: $(awk -v a="$ops_before" -v b="$ops_end" -v t="$(since "$started")" 'BEGIN { printf "%.0f", (b - a) / t }') operations a second over the whole run"

echo "load:"
grep -E '^(placed|placement|disconnected|clients)' "$work/bots.out" | sed 's/^/  /'
runs_total=$(rcli --scan --pattern 'wl:run:*' | wc -l)
exact=yes
for n in 2 4; do
  line=$(grep -h '^fleet:' "$work/s$n/out" | tail -n 1)
  w=$(sed -n 's/.*written \([0-9]*\),.*/\1/p' <<<"$line")
  r=$(rcli --scan --pattern "wl:run:$(hosts addr "$n"):7400:*" | wc -l)
  echo "  server $(hosts addr "$n"): $line; its run ids in Redis: $r"
  [[ $w == "$r" ]] || exact=no
done
echo "  killed server $killed: its run ids in Redis: $(rcli --scan --pattern "wl:run:$killed:7400:*" | wc -l) (those it wrote before it died)"
board "at the end"
echo "runs: $runs_total run ids in all; every run a live server wrote is there exactly once: $exact"
