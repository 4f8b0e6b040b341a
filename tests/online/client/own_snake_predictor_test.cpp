/*
 * Feeds the predictor local inputs through Predict and server states through Reconcile, then
 * compares the predicted head with the drawn one. Reconcile takes a tick, a state and the last
 * input sequence that state includes; later inputs are replayed on top. Both sides step with
 * StepSimHead and the same fixed tick, so a difference comes from the states a test hands in and
 * not from the stepping.
 */
#include "online/client/own_snake_predictor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "online/client/simulation/sim_head.h"

namespace wl {
namespace {

constexpr float kTick = 1.0f / 60.0f;
using Predictor = OwnSnakePredictor<SimHead, SimInput>;

// The server's side of a loss-free link: the inputs it has applied and the state they led to.
struct ServerSide {
  SimHead head;
  uint32_t applied = 0;
  void Apply(uint32_t sequence, const SimInput& input) {
    head = StepSimHead(head, input, kTick);
    applied = sequence;
  }
};

TEST(OwnSnakePredictorTest, AnInputShowsOnTheFrameItIsMade) {
  Predictor own(StepSimHead);
  // Sequence 0 means that no input is in this state yet, as Predict numbers its inputs from 1.
  own.Reconcile(1, SimHead{}, 0);
  for (int i = 0; i < 5; ++i) own.Predict({0.0f, false}, kTick);  // a round trip still out
  SimHead straight = own.Drawn();
  own.Predict({90.0f, false}, kTick);
  // One tick turns the head by a sixtieth of kSimHeadTurnDegrees, not all the way to 90 degrees.
  EXPECT_FLOAT_EQ(own.Drawn().heading, straight.heading + kSimHeadTurnDegrees * kTick);
  EXPECT_GT(own.Drawn().position.x, straight.position.x);
}

TEST(OwnSnakePredictorTest, ReplaysTheInputsTheServerHasNotAppliedFromItsState) {
  Predictor own(StepSimHead);
  ServerSide server;
  own.Reconcile(1, server.head, 0);
  std::vector<std::pair<uint32_t, SimInput>> sent;
  for (int i = 0; i < 30; ++i) {
    // Headings run from 0 to 145 in steps of 5, with the flag set for the first 4 of each 10
    // ticks, so a replay that skipped or reordered inputs would end elsewhere.
    SimInput input{static_cast<float>(i * 5), i % 10 < 4};
    sent.push_back({own.Predict(input, kTick), input});
  }
  for (int i = 0; i < 24; ++i) server.Apply(sent[i].first, sent[i].second);  // six still on the way
  own.Reconcile(25, server.head, server.applied);
  EXPECT_EQ(own.pendingInputs(), 6u);
  EXPECT_LT(own.largestCorrection(), 1e-5f);  // the same step from the same inputs: no error
  EXPECT_LT(Vector3::Distance(own.Drawn().position, own.predicted().position), 1e-5f);
}

TEST(OwnSnakePredictorTest, ACorrectionIsBlendedOverAFewFramesNeverJumped) {
  Predictor own(StepSimHead);
  own.Reconcile(1, SimHead{}, 0);
  for (int i = 0; i < 6; ++i) own.Predict({0.0f, false}, kTick);
  SimHead before = own.Drawn();
  SimHead moved;
  moved.position = Vector3(0.6f, 0.0f, 0.0f);  // the server had the snake elsewhere
  own.Reconcile(2, moved, 0);
  // No input has been applied, so all six are replayed from x = 0.6 instead of 0, and the result
  // is off by just that 0.6.
  EXPECT_NEAR(own.largestCorrection(), 0.6f, 1e-5f);
  EXPECT_EQ(Vector3::Distance(own.Drawn().position, before.position), 0.0f);  // not on this frame
  SimHead last = own.Drawn();
  for (int frame = 0; frame < 30; ++frame) {
    SimHead from = own.predicted();
    own.Predict({0.0f, false}, kTick);
    float ownMotion = Vector3::Distance(own.predicted().position, from.position);
    float moved = Vector3::Distance(own.Drawn().position, last.position);
    // Blending may lengthen a frame's drawn motion by at most 6 / 60 = 0.1 beyond the snake's own
    // motion, plus a little for rounding.
    EXPECT_LE(moved - ownMotion, 6.0f * kTick + 1e-5f) << "frame " << frame;
    last = own.Drawn();
  }
  EXPECT_LT(Vector3::Distance(own.Drawn().position, own.predicted().position), 0.01f);
  EXPECT_EQ(own.snaps(), 0);
}

TEST(OwnSnakePredictorTest, AFarMoveOfTheServerIsTakenAtOnce) {
  Predictor own(StepSimHead);
  own.Reconcile(1, SimHead{}, 0);
  own.Predict({0.0f, false}, kTick);
  SimHead respawned;
  respawned.position = Vector3(40.0f, 0.0f, -30.0f);
  respawned.heading = 200.0f;
  // The state is about 50 units away and includes the only input sent, so nothing is replayed and
  // the drawn head must equal it exactly.
  own.Reconcile(2, respawned, 1);
  EXPECT_EQ(own.snaps(), 1);
  // A snap is counted on its own and leaves the largest correction alone.
  EXPECT_EQ(own.largestCorrection(), 0.0f);
  EXPECT_EQ(own.Drawn().position, respawned.position);
  EXPECT_EQ(own.Drawn().heading, 200.0f);
}

TEST(OwnSnakePredictorTest, ASnapshotOlderThanOneTakenIsIgnored) {
  Predictor own(StepSimHead);
  ServerSide server;
  own.Reconcile(10, server.head, 0);
  // The server applies the same input under the sequence Predict returned, so the two sides agree
  // at tick 14.
  for (int i = 0; i < 4; ++i) server.Apply(own.Predict({45.0f, true}, kTick), {45.0f, true});
  own.Reconcile(14, server.head, server.applied);
  SimHead drawn = own.Drawn();
  SimHead stale;
  stale.position = Vector3(1.0f, 0.0f, 1.0f);
  own.Reconcile(12, stale, 2);  // came late, overtaken by tick 14
  EXPECT_EQ(own.Drawn().position, drawn.position);
  EXPECT_EQ(own.largestCorrection(), 0.0f);
}

TEST(OwnSnakePredictorTest, InputsMadeBeforeTheFirstStateAreReplayedOnIt) {
  Predictor own(StepSimHead);
  EXPECT_FALSE(own.hasState());
  // Inputs are numbered and kept even while there is no state to apply them to.
  EXPECT_EQ(own.Predict({90.0f, false}, kTick), 1u);
  EXPECT_EQ(own.Predict({90.0f, false}, kTick), 2u);
  SimHead start;
  start.position = Vector3(5.0f, 0.0f, 5.0f);
  own.Reconcile(30, start, 0);
  ASSERT_TRUE(own.hasState());
  SimHead expected = StepSimHead(StepSimHead(start, {90.0f, false}, kTick), {90.0f, false}, kTick);
  EXPECT_EQ(own.Drawn().position, expected.position);
  // Taking the first state is not a snap, however far it lies from the default head.
  EXPECT_EQ(own.snaps(), 0);
}

}  // namespace
}  // namespace wl
