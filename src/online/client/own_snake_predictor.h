#pragma once
// Your own snake, drawn from your input at once instead of a round trip later. Each input is
// applied the moment it is made, with the same step the server uses (a function of state,
// intent and time passed in), and kept with its sequence number until the server says it
// applied it. On a snapshot carrying the server's state of your snake and the last input it
// applied, the inputs after that one are replayed from the server's state: that is the new
// prediction. Whatever it differs from the old one by is not shown as a jump: the drawn snake
// keeps where it was and the difference is blended away over a few frames, at a bounded
// speed. Only a difference beyond `snapDistance` (a respawn, the server moving the snake) is
// taken at once.
//
// The server must apply each input for the time it was predicted with (one server tick: a
// client predicts in the server's ticks, however fast it draws). Sequence numbers start at 1;
// 0 acknowledges nothing.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace wl {

// What the blending needs of a head's state: where it is and which way it looks (degrees).
template <class State>
concept PredictedHead = std::semiregular<State> && requires(State s) {
  { s.position } -> std::convertible_to<Vector3>;
  { s.heading } -> std::convertible_to<float>;
};

template <PredictedHead State, class Intent>
class OwnSnakePredictor {
 public:
  using Step = std::function<State(const State&, const Intent&, float dt)>;
  struct Settings {
    float blendHalfLifeSeconds = 0.07f;  // a correction halves each 0.07 s: mostly gone in 4 frames
    float maxBlendSpeed = 6.0f;          // world units a second a correction may move the drawn snake by
    float snapDistance = 8.0f;           // world units; beyond it the server moved the snake
    std::size_t maxPending = 240;        // four seconds of unanswered inputs at 60 a second
  };

  explicit OwnSnakePredictor(Step step) : OwnSnakePredictor(std::move(step), Settings{}) {}
  OwnSnakePredictor(Step step, Settings settings) : step_(std::move(step)), settings_(settings) {}

  // Applies this frame's intent at once; returns the sequence number to send it with.
  uint32_t Predict(const Intent& intent, float dt) {
    uint32_t sequence = nextSequence_++;
    pending_.push_back({sequence, intent, dt});
    if (pending_.size() > settings_.maxPending) pending_.pop_front();
    if (hasState_) predicted_ = step_(predicted_, intent, dt);
    BlendAway(dt);
    return sequence;
  }

  // The server's state of your snake at `serverTick`, having applied inputs up to
  // `lastApplied`. Snapshots older than one already taken are ignored.
  void Reconcile(uint32_t serverTick, const State& server, uint32_t lastApplied) {
    if (hasState_ && serverTick <= reconciledTick_) return;
    reconciledTick_ = serverTick;
    while (!pending_.empty() && pending_.front().sequence <= lastApplied) pending_.pop_front();
    State replayed = server;
    for (const Pending& p : pending_) replayed = step_(replayed, p.intent, p.dt);
    if (hasState_) TakeCorrection(replayed);
    predicted_ = std::move(replayed);
    hasState_ = true;
  }

  bool hasState() const { return hasState_; }
  const State& predicted() const { return predicted_; }
  // The prediction with what is left of the corrections: what to draw.
  State Drawn() const {
    State drawn = predicted_;
    drawn.position = predicted_.position + positionError_;
    drawn.heading = Mathf::Repeat(predicted_.heading + headingError_, 360.0f);
    return drawn;
  }
  std::size_t pendingInputs() const { return pending_.size(); }
  // The largest distance a snapshot moved the prediction by (snaps aside), and the snaps.
  float largestCorrection() const { return largestCorrection_; }
  int snaps() const { return snaps_; }

 private:
  struct Pending {
    uint32_t sequence;
    Intent intent;
    float dt;
  };

  // Each frame takes a share of what is left, and never more than maxBlendSpeed allows, so a
  // big correction glides instead of lurching.
  void BlendAway(float dt) {
    float keep = Mathf::Pow(0.5f, dt / settings_.blendHalfLifeSeconds);
    Vector3 removed = positionError_ * (1.0f - keep);
    float most = settings_.maxBlendSpeed * dt;
    if (removed.magnitude() > most) removed = removed.normalized() * most;
    positionError_ -= removed;
    headingError_ *= keep;
  }

  // The drawn snake stays where it is: the new prediction starts out offset by the old one's
  // remaining error plus this correction.
  void TakeCorrection(const State& replayed) {
    Vector3 correction = predicted_.position - replayed.position;
    Vector3 error = positionError_ + correction;
    if (error.magnitude() > settings_.snapDistance) {
      positionError_ = Vector3::zero();
      headingError_ = 0.0f;
      ++snaps_;
      return;
    }
    largestCorrection_ = std::max(largestCorrection_, correction.magnitude());
    positionError_ = error;
    headingError_ = Mathf::DeltaAngle(replayed.heading, predicted_.heading + headingError_);
  }

  Step step_;
  Settings settings_;
  State predicted_{};
  bool hasState_ = false;
  uint32_t reconciledTick_ = 0;
  uint32_t nextSequence_ = 1;
  std::deque<Pending> pending_;
  Vector3 positionError_{};
  float headingError_ = 0.0f;  // degrees
  float largestCorrection_ = 0.0f;
  int snaps_ = 0;
};

}  // namespace wl
