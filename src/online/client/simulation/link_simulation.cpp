/*
 * Plays one client against a FakeServer over two fake links in a single loop of pretend time. Each
 * turn hands the server the inputs that have arrived, ticks it, sends its snapshot if there is
 * one, then draws the client frames due before the next tick. Snapshots feed the RemoteView and
 * the predictor of the player's own head, and the inputs go up under the sequence numbers the
 * predictor returns. Session measures as it goes and completes the report when the loop ends.
 */
#include "online/client/simulation/link_simulation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "online/client/own_snake_predictor.h"
#include "online/client/remote_view.h"
#include "online/client/simulation/fake_server.h"
#include "online/client/simulation/sim_head.h"
#include "platform/core/random.h"
#include "platform/math/mathf.h"

namespace wl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kJoinSeconds = 0.5;  // the server has run a while when the client comes
constexpr double kFramePhase = 0.37;  // of a frame: the client draws between the server's ticks
constexpr float kInputHeadingStep = 360.0f / 1024.0f;

// A player circling and weaving, sprinting now and then; headings as the wire carries them.
SimInput PilotInput(double t) {
  float degrees = static_cast<float>(30.0 * t) + 60.0f * Mathf::Sin(static_cast<float>(1.3 * t));
  // Rounds to the step first and wraps after: 359.9 degrees is 1023.7 steps, rounds to 1024 steps
  // or 360 degrees, and wraps to 0.
  float heading = Mathf::Repeat(std::round(degrees / kInputHeadingStep) * kInputHeadingStep, 360.0f);
  return {heading, std::fmod(t, 5.0) < 1.5};
}

// 20 snapshots a second gives one every 3 ticks. A rate that does not divide 60 would be rounded
// to another one, hence the assert.
int TicksPerSnapshot(int snapshotsPerSecond) {
  assert(snapshotsPerSecond > 0 && 60 % snapshotsPerSecond == 0);
  return 60 / snapshotsPerSecond;
}

// Worked out from the frame number, not by adding kFrame each time, so rounding errors do not pile
// up. Frame 0 falls at about 0.506 s.
double FrameTime(int64_t frame) { return kJoinSeconds + (static_cast<double>(frame) + kFramePhase) * kFrame; }

class Session {
 public:
  explicit Session(const SimulationSettings& s)
      : server_(s.wanderers, TicksPerSnapshot(s.snapshotsPerSecond)), down_(s.link), up_(s.link), own_(StepSimHead) {}

  void Run(double seconds) {
    auto ticks = static_cast<int64_t>(seconds * FakeServer::kTickRate);
    // Kept across ticks, so each frame is drawn once, in the tick interval its time falls in; none
    // is due before the join.
    int64_t frame = 0;
    for (int64_t n = 1; n <= ticks; ++n) {
      double now = static_cast<double>(n) * kFrame;
      // Inputs due by now go in before the tick, so that this tick can already apply them.
      for (const SimInputMessage& m : up_.Receive(now)) server_.Receive(m);
      auto snapshot = server_.Tick();
      TimeInputToServer(now);
      if (snapshot && now >= kJoinSeconds) {  // the client is welcomed as it comes
        down_.Send(*snapshot, now);
        ++report_.snapshotsSent;
      }
      // The frames drawn before the next tick.
      for (double t = FrameTime(frame); t < now + kFrame; t = FrameTime(++frame)) ClientFrame(t);
    }
    report_.frames = view_.frames();
    report_.dryFrames = view_.dryFrames();
    report_.largestCorrection = own_.largestCorrection();
    report_.snaps = own_.snaps();
    report_.repeatedInputs = server_.repeatedInputs();
    // With no samples the mean stays 0 rather than dividing by zero.
    if (lagSamples_) report_.meanViewLagSeconds = lagSum_ / static_cast<double>(lagSamples_);
    if (appliedSamples_) report_.meanInputToServerSeconds = appliedSum_ / static_cast<double>(appliedSamples_);
  }

  const SimulationReport& report() const { return report_; }

 private:
  void ClientFrame(double t) {
    // Read before any snapshot is taken in, so DrawOwn can tell whether this frame's snapshots
    // caused a snap.
    snapsBefore_ = own_.snaps();
    for (const SimSnapshot& s : down_.Receive(t)) TakeSnapshot(s, t);
    view_.BeginFrame(t, kFrame);
    report_.largestDelaySeconds = std::max(report_.largestDelaySeconds, view_.delaySeconds());
    MeasureWanderers(t);
    DrawOwn(t);
  }

  void TakeSnapshot(const SimSnapshot& s, double t) {
    ++report_.snapshotsReceived;
    // Zero stands for no snapshot yet; later ones leave the first tick alone.
    if (firstTick_ == 0) firstTick_ = s.tick;
    view_.OnSnapshot(s.tick, t);
    for (const auto& [id, head] : s.remotes) view_.Push(id, head);
    own_.Reconcile(s.tick, s.own, s.lastApplied);
  }

  // The newest input the tick took: how long since it was sent.
  void TimeInputToServer(double now) {
    uint32_t applied = server_.lastApplied();
    // A tick that took nothing new leaves the number unchanged, and counting it again would
    // stretch the average.
    if (applied == lastApplied_ || applied == 0) return;
    lastApplied_ = applied;
    appliedSum_ += now - sentAt_[applied - 1];
    ++appliedSamples_;
  }

  void MeasureWanderers(double t) {
    // Before the first snapshot's tick the client has no received heads to hold against the
    // server's.
    if (!view_.clock().synced() || view_.renderTick() < firstTick_) return;
    // Client and server share one pretend clock, so the plain difference is the lag, with no
    // offset to take out.
    lagSum_ += t - view_.renderTick() / FakeServer::kTickRate;
    ++lagSamples_;
    view_.ForEachHead([&](uint32_t id, const RemoteHeadState& head) {
      float error = Vector3::Distance(head.position, server_.WandererAt(id, view_.renderTick()));
      report_.largestRemoteError = std::max(report_.largestRemoteError, error);
    });
  }

  void DrawOwn(double t) {
    // Taken after this frame's snapshots and before Predict, so that ownMotion below holds this
    // frame's step alone and no correction.
    SimHead from = own_.predicted();
    SimInput input = PilotInput(t);
    up_.Send({own_.Predict(input, static_cast<float>(kFrame)), input}, t);
    // Must stay paired with the one Predict a frame: TimeInputToServer looks up sequence n at
    // index n - 1.
    sentAt_.push_back(t);  // sequence numbers count from 1, one a frame
    SimHead drawn = own_.Drawn();
    // A frame with a snap is left out, since its jump is counted in snaps and would swamp the
    // blend figure.
    if (drawnBefore_ && own_.snaps() == snapsBefore_) {
      float ownMotion = Vector3::Distance(own_.predicted().position, from.position);
      float moved = Vector3::Distance(drawn.position, lastDrawn_.position);
      // At 5 units a second a frame's own step is about 0.083; a drawn head that moved 0.1 adds a
      // blend step of about 0.017.
      report_.largestBlendStep = std::max(report_.largestBlendStep, moved - ownMotion);
    }
    lastDrawn_ = drawn;
    drawnBefore_ = own_.hasState();
  }

  FakeServer server_;
  FakeLink<SimSnapshot> down_;
  FakeLink<SimInputMessage> up_;
  RemoteView view_;
  OwnSnakePredictor<SimHead, SimInput> own_;
  SimulationReport report_;
  uint32_t firstTick_ = 0;
  SimHead lastDrawn_;
  bool drawnBefore_ = false;
  int snapsBefore_ = 0;
  double lagSum_ = 0.0;
  int64_t lagSamples_ = 0;
  std::vector<double> sentAt_;  // by sequence number - 1
  uint32_t lastApplied_ = 0;
  double appliedSum_ = 0.0;
  int64_t appliedSamples_ = 0;
};

}  // namespace

SimulationReport RunLinkSimulation(const SimulationSettings& settings) {
  // Seeded before the session is built, so that random draws made while constructing it repeat as
  // well.
  Random::InitState(settings.seed);
  Session session(settings);
  // The join time is added on top, so the client itself gets the full settings.seconds.
  session.Run(kJoinSeconds + settings.seconds);
  return session.report();
}

}  // namespace wl
