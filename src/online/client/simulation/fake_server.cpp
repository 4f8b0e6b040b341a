/*
 * Runs the pretend server a tick at a time: your snake steps first, then the wanderers, and a
 * snapshot follows when the tick number is a multiple of ticksPerSnapshot_. Inputs pass from
 * Receive through a queue sorted by sequence to StepOwn; lastApplied_ marks how far that has got,
 * both to refuse stale inputs and to tell the client what to replay. Rounding touches only the
 * snapshot's copies, so the simulated heads and recorded paths keep their full precision.
 */
#include "online/client/simulation/fake_server.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/math/mathf.h"

namespace wl {
namespace {

constexpr float kPositionStep = 300.0f / 65536.0f;
constexpr float kHeadingStep = 360.0f / 1024.0f;
constexpr float kWanderRadius = 40.0f;  // beyond it a wanderer heads back to the middle

float Quantise(float v, float step) { return std::round(v / step) * step; }

SimHead Quantised(const SimHead& h) {
  // The wrap comes after the rounding: 359.9 rounds up to 360, which must go out as 0.
  return {{Quantise(h.position.x, kPositionStep), 0.0f, Quantise(h.position.z, kPositionStep)},
          Mathf::Repeat(Quantise(h.heading, kHeadingStep), 360.0f)};
}

}  // namespace

FakeServer::FakeServer(int wanderers, int ticksPerSnapshot) : ticksPerSnapshot_(ticksPerSnapshot) {
  for (int i = 0; i < wanderers; ++i) {
    Wanderer w;
    w.head.position = Vector3(Random::Range(-20.0f, 20.0f), 0.0f, Random::Range(-20.0f, 20.0f));
    w.head.heading = Random::Range(0.0f, 360.0f);
    w.input.heading = w.head.heading;
    w.path.push_back(w.head.position);
    wanderers_.push_back(w);
  }
}

void FakeServer::Receive(const SimInputMessage& message) {
  // Once 5 is applied, a late 4 is refused, so lastApplied_ never goes back.
  if (message.sequence <= lastApplied_) return;
  auto at = std::lower_bound(waiting_.begin(), waiting_.end(), message.sequence,
                             [](const SimInputMessage& m, uint32_t s) { return m.sequence < s; });
  if (at != waiting_.end() && at->sequence == message.sequence) return;
  waiting_.insert(at, message);
}

std::optional<SimSnapshot> FakeServer::Tick() {
  ++tick_;
  StepOwn();
  for (Wanderer& w : wanderers_) StepWanderer(w);
  if (tick_ % ticksPerSnapshot_ != 0) return std::nullopt;
  return Snapshot();
}

void FakeServer::StepOwn() {
  // With 5 waiting and 2 owed, two are dropped unstepped, leaving 3; the step below then uses one.
  // Dropped inputs still advance lastApplied_.
  for (; owedTicks_ > 0 && waiting_.size() > kSteadyWaitingInputs; --owedTicks_) TakeWaiting();
  while (waiting_.size() > kMostWaitingInputs) TakeWaiting();
  if (!waiting_.empty()) {
    // Before the first input arrives, no tick counts as repeated or owed.
    ownInput_ = TakeWaiting();
  } else if (lastApplied_ != 0) {
    ++repeatedInputs_;
    owedTicks_ = std::min(owedTicks_ + 1, kMostOwedTicks);
  }
  own_ = StepSimHead(own_, ownInput_, static_cast<float>(1.0 / kTickRate));
}

SimInput FakeServer::TakeWaiting() {
  lastApplied_ = waiting_.front().sequence;
  SimInput input = waiting_.front().input;
  waiting_.pop_front();
  return input;
}

// Now and then a new heading within a third of a turn either way, sometimes a sprint; back
// towards the middle when it strays.
void FakeServer::StepWanderer(Wanderer& w) {
  if (--w.ticksToTurn <= 0) {
    w.ticksToTurn = Random::Range(30, 120);
    w.input.heading = Mathf::Repeat(w.head.heading + Random::Range(-120.0f, 120.0f), 360.0f);
    w.input.sprint = Random::value() < 0.25f;
    w.points += Random::Range(0, 20);
  }
  if (w.head.position.magnitude() > kWanderRadius) {
    // Heading 0 looks along +z, so at x = 50, z = 0 this gives -90, wrapped to 270: straight back
    // along -x.
    w.input.heading = Mathf::Repeat(Mathf::Atan2(-w.head.position.x, -w.head.position.z) * Mathf::Rad2Deg, 360.0f);
  }
  w.head = StepSimHead(w.head, w.input, static_cast<float>(1.0 / kTickRate));
  w.path.push_back(w.head.position);
}

SimSnapshot FakeServer::Snapshot() const {
  SimSnapshot s;
  s.tick = tick_;
  s.own = Quantised(own_);
  s.lastApplied = lastApplied_;
  for (std::size_t i = 0; i < wanderers_.size(); ++i) {
    const Wanderer& w = wanderers_[i];
    SimHead q = Quantised(w.head);
    s.remotes.push_back(
        {static_cast<uint32_t>(i + 1), {tick_, q.position, q.heading, w.points, 1.0f + w.points / 1000.0f}});
  }
  return s;
}

// Ids start at 1, hence the shift; a tick outside the recorded path is clamped to its ends.
Vector3 FakeServer::WandererAt(uint32_t snakeId, double tick) const {
  const std::vector<Vector3>& path = wanderers_[snakeId - 1].path;
  double clamped = std::clamp(tick, 0.0, static_cast<double>(path.size() - 1));
  auto before = static_cast<std::size_t>(std::floor(clamped));
  std::size_t after = std::min(before + 1, path.size() - 1);
  return Vector3::LerpUnclamped(path[before], path[after], static_cast<float>(clamped - before));
}

}  // namespace wl
