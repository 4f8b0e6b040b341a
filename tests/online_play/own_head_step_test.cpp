#include "online_play/own_head_step.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scripted_controller.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// The client predicts its snake with the step the server's heads take: stepped side by side at
// the server's 60 ticks a second, the prediction and a player's head in a match stay together
// through turns both ways and a sprint.
TEST(OwnHeadStepTest, PredictsTheHeadAsTheMatchMovesIt) {
  SnakeWorld w;
  Snake* me = w.SpawnPlayer({0, 0, 0}, 200);
  w.StepUntilGrown(me);
  ScriptedController steer;
  me->controller = &steer;
  Transform* head = me->snakeHead->transform();
  OwnHead predicted{head->position(), head->eulerAngles().y};
  const HeadTuning tuning{me->speed, me->rotatingSpeed, me->originalSpeedMultiplier};
  struct Leg {
    float heading;
    int frames;
  };
  const Vector3 start = head->position();
  for (const Leg& leg : {Leg{90, 90}, Leg{300, 120}, Leg{180, 60}, Leg{10, 150}}) {
    steer.HeadTowards(leg.heading);
    for (int i = 0; i < leg.frames; ++i) {
      w.StepFrame();
      predicted = StepOwnHead(predicted, {leg.heading, me->speedMultiplier != 1}, tuning, 1.0f / 60.0f);
      ASSERT_NEAR(Vector3::Distance(predicted.position, head->position()), 0.0f, 1e-3f) << leg.heading << " " << i;
      ASSERT_NEAR(Mathf::DeltaAngle(predicted.heading, head->eulerAngles().y), 0.0f, 0.01f);
    }
  }
  EXPECT_GT(Vector3::Distance(start, head->position()), 20.0f);  // it went somewhere
}

}  // namespace
}  // namespace wl
