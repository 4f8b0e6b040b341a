#!/usr/bin/env bash
# Test hosts for the online benchmarks: network namespaces on one bridge, so a server and its
# load generators talk over real (virtual) links, with delay, jitter and loss on the clients'
# links. Only these namespaces' own addresses (10.77.0.0/24, inside the namespaces) are ever
# used; nothing leaves the machine. Needs root, iproute2 and Debian's vde2 (vde_switch and
# wirefilter: this kernel has no netem).
#
#   bash bench/test_hosts.sh up HOSTS [DELAY_MS JITTER_MS LOSS_PERCENT]
#       host 1 (10.77.0.1) is the server's, on a clean link; hosts 2..HOSTS get the filter on
#       their link, both ways: a round trip of about 2 x DELAY_MS, +-2 x JITTER_MS
#   bash bench/test_hosts.sh run N COMMAND...   runs COMMAND in host N
#   bash bench/test_hosts.sh addr N             prints host N's address
#   bash bench/test_hosts.sh down               stops the filters and removes every namespace
#   WL_HOSTS_PREFIX=wlfl WL_HOSTS_NET=10.78.0 bash bench/test_hosts.sh ...
#       another set of hosts beside these (its own namespaces, state and addresses)
set -euo pipefail
prefix=${WL_HOSTS_PREFIX:-wlth}
net=${WL_HOSTS_NET:-10.77.0}
hub=${prefix}-hub
state=/run/${prefix}
addr() { echo "$net.$1"; }

need() {
  for c in ip vde_switch wirefilter; do
    command -v "$c" >/dev/null || {
      echo "test_hosts: $c is missing (apt-get install iproute2 vde2)" >&2
      exit 1
    }
  done
}

down() {
  if [[ -d $state ]]; then
    for pidfile in "$state"/*.pid; do
      [[ -e $pidfile ]] && kill "$(cat "$pidfile")" 2>/dev/null || true
    done
  fi
  pkill -f "wirefilter -v $state/" 2>/dev/null || true
  pkill -f "vde_switch .*--sock $state/" 2>/dev/null || true
  for ns in $(ip netns list | awk '{print $1}' | grep "^${prefix}-" || true); do ip netns del "$ns"; done
  rm -rf "$state"
}

# Host n's link: veth into the hub; with a filter, the hub end sits on a bridge of its own with
# tap A of a vde hub, and wirefilter carries the frames between that hub and tap B on the main
# bridge.
link_host() {
  local n=$1 delay=$2 jitter=$3 loss=$4 ns=${prefix}-h$1
  ip netns add "$ns"
  ip link add "h$n" netns "$ns" type veth peer name "p$n" netns "$hub"
  ip -n "$ns" addr add "$(addr "$n")/24" dev "h$n"
  ip -n "$ns" link set lo up
  ip -n "$ns" link set "h$n" up
  ip -n "$hub" link set "p$n" up
  if ((n == 1)) || [[ $delay == 0 && $jitter == 0 && $loss == 0 ]]; then
    ip -n "$hub" link set "p$n" master br0
    return
  fi
  local dir=$state/h$n
  mkdir -p "$dir"
  ip -n "$hub" link add "b$n" type bridge
  ip -n "$hub" tuntap add "a$n" mode tap
  ip -n "$hub" tuntap add "t$n" mode tap
  ip -n "$hub" link set "p$n" master "b$n"
  ip -n "$hub" link set "a$n" master "b$n"
  ip -n "$hub" link set "t$n" master br0
  for d in "b$n" "a$n" "t$n"; do ip -n "$hub" link set "$d" up; done
  ip netns exec "$hub" vde_switch --daemon --hub --tap "a$n" --sock "$dir/sw" \
    --pidfile "$state/sw$n.pid" </dev/null >"$dir/switch.log" 2>&1
  local filter=(-d "$delay+$jitter")
  if [[ $loss != 0 ]]; then filter+=(-l "$loss"); fi
  ip netns exec "$hub" setsid -f sh -c "sleep infinity | wirefilter -v $dir/sw:tap://t$n ${filter[*]}" \
    </dev/null >"$dir/filter.log" 2>&1
}

case ${1:-} in
  up)
    need
    hosts=${2:?hosts}
    delay=${3:-0} jitter=${4:-0} loss=${5:-0}
    if ((hosts < 2 || hosts > 200)); then
      echo "test_hosts: 2 to 200 hosts" >&2
      exit 2
    fi
    down
    mkdir -p "$state"
    ip netns add "$hub"
    ip -n "$hub" link add br0 type bridge
    ip -n "$hub" link set br0 up
    for ((n = 1; n <= hosts; n++)); do link_host "$n" "$delay" "$jitter" "$loss"; done
    # Static neighbours: no ARP lost to the filter's loss.
    for ((n = 1; n <= hosts; n++)); do
      for ((m = 1; m <= hosts; m++)); do
        ((n == m)) && continue
        mac=$(ip -n "${prefix}-h$m" -o link show "h$m" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
        ip -n "${prefix}-h$n" neigh replace "$(addr "$m")" lladdr "$mac" dev "h$n" nud permanent
      done
    done
    echo "test_hosts: $hosts hosts up (server $(addr 1); clients' links ${delay}+-${jitter} ms, ${loss}% loss)"
    ;;
  run)
    n=${2:?host}
    shift 2
    exec ip netns exec "${prefix}-h$n" "$@"
    ;;
  addr) addr "${2:?host}" ;;
  down) down ;;
  *)
    sed -n '2,15p' "$0" >&2
    exit 2
    ;;
esac
