// What one step of a crowded online arena costs its thread: an arena of 500 (people topped up
// with computer snakes) holding 100, 250 or 500 people, each steering, acknowledging the
// snapshots it got about 100 ms after they went out, as the load generator's clients do. The
// connections are in memory, so the figure is the arena's own work (the match, reading the
// world, every view, the delta coding) without the sockets, which the server's I/O threads do.
//
// BM_ArenaStep/P: median_ms and p99_ms over the measured steps, for P people.
// Pin it to one processor: taskset -c 5 ./build/release/arena_tick_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "online/protocol/message_codec.h"
#include "online/protocol/quantization.h"
#include "online/protocol/snapshot_codec.h"
#include "platform/core/log.h"
#include "platform/net/server_connection.h"
#include "server/arena_host.h"
#include "server/tick_stats.h"

namespace wl::server {
namespace {

constexpr int kPopulation = 500;
constexpr int kMeasuredSteps = 600;  // ten seconds of play
constexpr int kSettleSteps = 120;    // the people's snakes grow into the arena first
constexpr int kAckDelaySteps = 6;    // about the load generator's loopback round trip and buffer
constexpr int kStepsPerInput = 2;    // 30 inputs a second

// One person's connection, in memory: it keeps the ticks of the snapshots it was sent, and its
// client acknowledges each a few steps later with a new heading.
class MemoryConnection final : public net::ServerConnection {
 public:
  explicit MemoryConnection(uint64_t id) : id_(id), random_(id) {}

  uint64_t Id() const override { return id_; }
  const std::string& PeerAddress() const override { return address_; }
  net::ConnectionState State() const override { return net::ConnectionState::Open; }
  net::CloseReason Reason() const override { return {}; }
  bool Receive(std::vector<uint8_t>& message) override {
    if (incoming_.empty()) return false;
    message = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
  }
  bool Send(std::span<const uint8_t> message) override {
    protocol::SnapshotHeader header;
    if (protocol::PeekSnapshotHeader(message, header) == protocol::DecodeError::None) sent_.push_back(header.tick);
    return true;
  }
  void Close(uint16_t, std::string_view) override {}

  // The client's side of a step: steering now and then, acknowledging what arrived.
  void Play(uint32_t tick) {
    while (!sent_.empty() && sent_.front() + kAckDelaySteps <= tick) {
      acked_ = sent_.front();
      sent_.pop_front();
    }
    if (tick % kStepsPerInput != id_ % kStepsPerInput) return;
    heading_ = std::fmod(heading_ + std::normal_distribution<float>(0.0f, 6.0f)(random_) + 360.0f, 360.0f);
    protocol::Input input;
    input.sequence = ++sequence_;
    input.heading = protocol::QuantizeHeading(heading_);
    input.ackedSnapshotTick = static_cast<uint16_t>(acked_);
    incoming_.push_back(protocol::EncodeInput(input));
  }

 private:
  uint64_t id_;
  std::string address_ = "127.0.0.1";
  std::mt19937 random_;
  std::deque<std::vector<uint8_t>> incoming_;
  std::deque<uint32_t> sent_;
  uint32_t acked_ = 0;  // a snapshot's tick, which the step's tick has passed by when it is sent
  uint16_t sequence_ = 0;
  float heading_ = 0;
};

void BM_ArenaStep(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  const int people = static_cast<int>(state.range(0));
  ArenaOptions options;
  options.seed = 7;
  options.population = kPopulation;
  options.maxPlayers = people;
  ArenaHost host(options);
  host.WarmUp();
  uint32_t tick = host.tick();
  std::vector<std::shared_ptr<MemoryConnection>> connections;
  for (int i = 0; i < people; ++i) {
    auto connection = std::make_shared<MemoryConnection>(static_cast<uint64_t>(i + 1));
    protocol::Hello hello;
    hello.name = "bot " + std::to_string(i);
    hello.view = {protocol::QuantizeViewHalfHeight(20.0f), protocol::QuantizeAspect(16.0f / 9.0f)};
    host.Admit({connection, hello, hello.name});
    connections.push_back(std::move(connection));
  }
  double now = 0;
  auto step = [&] {
    for (auto& connection : connections) connection->Play(tick);
    const auto begun = std::chrono::steady_clock::now();
    host.Step(now);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    tick = host.tick();
    now += 1.0 / MatchWorld::kStepsPerSecond;
    return ms;
  };
  for (int i = 0; i < kSettleSteps; ++i) step();

  TickStats ticks(kMeasuredSteps);
  const uint64_t bytesBefore = host.BytesOut();
  const uint32_t tickBefore = host.tick();
  for (auto _ : state) {
    const double ms = step();
    state.SetIterationTime(ms / 1e3);
    ticks.Add(ms);
  }
  state.counters["median_ms"] = ticks.Median();
  state.counters["p99_ms"] = ticks.P99();
  state.counters["people"] = static_cast<double>(host.Connected());
  const double seconds = static_cast<double>(host.tick() - tickBefore) / MatchWorld::kStepsPerSecond;
  state.counters["kbit_s_a_person"] =
      static_cast<double>(host.BytesOut() - bytesBefore) * 8.0 / 1e3 / seconds / std::max(1, people);
}

BENCHMARK(BM_ArenaStep)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(kMeasuredSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl::server

BENCHMARK_MAIN();
