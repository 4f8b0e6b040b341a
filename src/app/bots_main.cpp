// wrenloop-bots: a load generator for wrenloop-server. N protocol clients over real sockets,
// driven by a few threads, each steering like a simple pilot and acknowledging the snapshots it
// rebuilds; with --hostile H, H misbehaving connections beside them; with --lobby 1, each asks the
// lobby where to play first and again when its server is lost. Ends with one line:
//   clients 200, disconnects 0, downstream median 41.2 kbit/s p99 60.3, upstream median 3.1 kbit/s, rtt median 0.4 ms
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/stop_signals.h"
#include "platform/net/websocket_url.h"
#include "server/fleet/placed_client.h"
#include "server/hostile_clients.h"
#include "server/load_client.h"
#include "server/tick_stats.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto kPollPeriod = std::chrono::milliseconds(4);
constexpr int kDrivingThreads = 4;

struct Options {
  std::string url;
  int clients = 10;
  double seconds = 10;
  int hostile = 0;     // connections that misbehave beside the clients
  bool lobby = false;  // ask the server's lobby where to play first, and again when a server is lost
};

double Now() { return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count(); }

bool Parse(int argc, char** argv, Options& out) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    const char* end = value.data() + value.size();
    if (option == "--connect") {
      out.url = value;
    } else if (option == "--clients") {
      if (std::from_chars(value.data(), end, out.clients).ptr != end || out.clients < 1 || out.clients > 5000)
        return false;
    } else if (option == "--hostile") {
      if (std::from_chars(value.data(), end, out.hostile).ptr != end || out.hostile < 0 || out.hostile > 5000)
        return false;
    } else if (option == "--lobby") {
      if (value != "0" && value != "1") return false;
      out.lobby = value == "1";
    } else if (option == "--seconds") {
      if (std::from_chars(value.data(), end, out.seconds).ptr != end || out.seconds <= 0) return false;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !out.url.empty();
}

struct Outcome {
  bool disconnected = false;
  std::string why;  // the server's close text, or the transport's reason
  double downKbits = 0, upKbits = 0;
  std::vector<double> roundTrips;
  double largestGap = 0;
  double placementMs = 0;  // with --lobby: from the question to the welcome
  int replacements = 0;
  std::string address;  // where it played last
};

std::unique_ptr<wl::server::LoadClient> Make(const Options& options, wl::server::LoadClientOptions o, double,
                                             const wl::server::LoadClient*) {
  return std::make_unique<wl::server::LoadClient>(options.url, std::move(o));
}
std::unique_ptr<wl::server::PlacedClient> Make(const Options& options, wl::server::LoadClientOptions o, double now,
                                               const wl::server::PlacedClient*) {
  return std::make_unique<wl::server::PlacedClient>(options.url, std::move(o), now);
}
const wl::server::LoadClient* Inner(const wl::server::LoadClient& c) { return &c; }
const wl::server::LoadClient* Inner(const wl::server::PlacedClient& c) { return c.client(); }
void NotePlacement(const wl::server::LoadClient&, Outcome&) {}
void NotePlacement(const wl::server::PlacedClient& c, Outcome& out) {
  out.placementMs = c.placementSeconds() * 1000.0;
  out.replacements = c.replacements();
  out.address = c.address();
  if (c.failed()) {
    out.disconnected = true;
    out.why = c.why();
  }
}

// Drives clients first..last-1 until `end`, connecting them a few milliseconds apart.
template <typename Client>
void Drive(const Options& options, int first, int last, double end, std::vector<Outcome>& outcomes) {
  std::vector<std::unique_ptr<Client>> clients;
  const double start = Now();
  while (Now() < end && wl::StopSignals::Received() == 0) {
    if (first + static_cast<int>(clients.size()) < last) {
      wl::server::LoadClientOptions o;
      const int n = first + static_cast<int>(clients.size());
      o.name = "bot " + std::to_string(n);
      o.seed = static_cast<uint64_t>(n) + 1;
      clients.push_back(Make(options, o, Now(), static_cast<const Client*>(nullptr)));
    }
    const double now = Now();
    for (auto& client : clients) client->Poll(now);
    std::this_thread::sleep_for(kPollPeriod);
  }
  const double seconds = std::max(1e-3, Now() - start);
  for (size_t i = 0; i < clients.size(); ++i) {
    Outcome& out = outcomes[static_cast<size_t>(first) + i];
    const wl::server::LoadClient* inner = Inner(*clients[i]);
    if (inner == nullptr) {
      out.disconnected = true;
      out.why = "still being placed";
      NotePlacement(*clients[i], out);
      continue;
    }
    const wl::server::LoadClient& c = *inner;
    out.disconnected = c.closed() || !c.welcomed();
    if (out.disconnected) {
      out.why = c.closeMessage() ? c.closeMessage()->text : wl::net::Describe(c.transportReason());
    }
    out.downKbits = static_cast<double>(c.counts().bytesIn) * 8.0 / 1000.0 / seconds;
    out.upKbits = static_cast<double>(c.counts().bytesOut) * 8.0 / 1000.0 / seconds;
    out.roundTrips = c.counts().roundTrips;
    out.largestGap = c.counts().largestSnapshotGap;
    NotePlacement(*clients[i], out);
  }
  for (auto& client : clients) client->Leave();
  // A moment for the closing handshakes before the clients go.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Keeps `options.hostile` misbehaving connections on the server until `end`.
void Harass(const Options& options, double end, wl::server::HostileCounts& counts) {
  const std::optional<wl::net::WebSocketUrl> url = wl::net::ParseWebSocketUrl(options.url);
  if (!url) return;
  wl::server::HostileClients hostile(options.url, url->host, url->port, options.hostile, 7);
  while (Now() < end && wl::StopSignals::Received() == 0) {
    hostile.Poll();
    std::this_thread::sleep_for(kPollPeriod);
  }
  counts = hostile.counts();
}

// Where the lobby put the clients, and how long it took.
void PrintPlacements(const std::vector<Outcome>& outcomes) {
  std::vector<double> placement;
  std::map<std::string, int> where;
  int replacements = 0;
  for (const Outcome& o : outcomes) {
    if (o.placementMs > 0) placement.push_back(o.placementMs);
    replacements += o.replacements;
    if (!o.address.empty()) ++where[o.address];
  }
  for (const auto& [address, count] : where) std::printf("placed at %s: %d\n", address.c_str(), count);
  std::printf("placement median %.1f ms p99 %.1f ms, placed %zu, placed again after a lost server %d\n",
              wl::server::PercentileOf(placement, 0.5), wl::server::PercentileOf(placement, 0.99), placement.size(),
              replacements);
}

}  // namespace

int main(int argc, char** argv) {
  wl::StopSignals::Install();
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: wrenloop-bots --connect ws://HOST:PORT --clients N --seconds S [--hostile H] [--lobby 1]\n");
    return 2;
  }
  std::vector<Outcome> outcomes(static_cast<size_t>(options.clients));
  const double end = Now() + options.seconds;
  std::vector<std::thread> threads;
  const int perThread = (options.clients + kDrivingThreads - 1) / kDrivingThreads;
  for (int first = 0; first < options.clients; first += perThread) {
    const int last = std::min(options.clients, first + perThread);
    if (options.lobby) {
      threads.emplace_back(Drive<wl::server::PlacedClient>, std::cref(options), first, last, end, std::ref(outcomes));
    } else {
      threads.emplace_back(Drive<wl::server::LoadClient>, std::cref(options), first, last, end, std::ref(outcomes));
    }
  }
  wl::server::HostileCounts hostile;
  if (options.hostile > 0) threads.emplace_back(Harass, std::cref(options), end, std::ref(hostile));
  for (std::thread& t : threads) t.join();
  if (options.hostile > 0) {
    std::printf("hostile %d: opened %llu, cut by the server %llu\n", options.hostile,
                static_cast<unsigned long long>(hostile.opened), static_cast<unsigned long long>(hostile.cutByServer));
  }

  std::vector<double> down, up, rtt, gaps;
  int disconnects = 0;
  std::map<std::string, int> reasons;
  for (const Outcome& o : outcomes) {
    disconnects += o.disconnected ? 1 : 0;
    if (o.disconnected) ++reasons[o.why];
    down.push_back(o.downKbits);
    up.push_back(o.upKbits);
    gaps.push_back(o.largestGap * 1000.0);
    for (double r : o.roundTrips) rtt.push_back(r * 1000.0);
  }
  using wl::server::PercentileOf;
  for (const auto& [why, count] : reasons) std::printf("disconnected %d: %s\n", count, why.c_str());
  if (options.lobby) PrintPlacements(outcomes);
  std::printf("largest snapshot gap median %.1f ms p99 %.1f ms\n", PercentileOf(gaps, 0.5), PercentileOf(gaps, 0.99));
  std::printf(
      "clients %d, disconnects %d, downstream median %.1f kbit/s p99 %.1f, upstream median %.1f kbit/s, "
      "rtt median %.1f ms\n",
      options.clients, disconnects, PercentileOf(down, 0.5), PercentileOf(down, 0.99), PercentileOf(up, 0.5),
      PercentileOf(rtt, 0.5));
  return disconnects == 0 ? 0 : 1;
}
