#include "server/arena.h"

#include <chrono>
#include <utility>

#include "server/arena_host.h"

namespace wl::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto kStep = std::chrono::microseconds(1'000'000 / MatchWorld::kStepsPerSecond);
// Steps further behind than this are dropped rather than run back to back: after a stall the
// arena goes on at its pace instead of racing to catch up.
constexpr int kLargestCatchUp = 5;

double Seconds(SteadyClock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

}  // namespace

Arena::Arena(ArenaOptions options) : options_(std::move(options)) {}

Arena::~Arena() { Stop(); }

void Arena::Start() {
  thread_ = std::thread([this] { Run(); });
}

void Arena::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool Arena::Offer(Arrival arrival) {
  const std::lock_guard lock(mutex_);
  if (!arrival.hello.reconnect && occupancy_.load() >= capacity()) return false;
  ++occupancy_;
  arrivals_.push_back(std::move(arrival));
  return true;
}

ArenaStatus Arena::Status() const {
  const std::lock_guard lock(mutex_);
  return status_;
}

void Arena::Run() {
  ArenaHost host(options_);
  host.WarmUp();
  TickStats ticks;
  double clientSeconds = 0;
  std::vector<Arrival> arriving;
  SteadyClock::time_point next = SteadyClock::now();
  while (!stop_) {
    {
      const std::lock_guard lock(mutex_);
      arriving.swap(arrivals_);
    }
    const SteadyClock::time_point begun = SteadyClock::now();
    for (Arrival& arrival : arriving) host.Admit(std::move(arrival));
    arriving.clear();
    host.Step(Seconds(begun));
    ticks.Add(std::chrono::duration<double, std::milli>(SteadyClock::now() - begun).count());
    clientSeconds += static_cast<double>(host.Connected()) / MatchWorld::kStepsPerSecond;
    {
      const std::lock_guard lock(mutex_);
      occupancy_ = host.People() + arrivals_.size();
      status_ = {host.People(), ticks.Median(), ticks.P99(), host.BytesOut(), clientSeconds, host.tick(), true};
    }
    next += kStep;
    const SteadyClock::time_point now = SteadyClock::now();
    if (now - next > kLargestCatchUp * kStep) next = now;
    std::this_thread::sleep_until(next);
  }
  host.CloseAll(protocol::CloseReason::ServerShutdown, "the server is stopping");
  // The closes go out before the transport stops: the server stops it after the arenas.
}

}  // namespace wl::server
