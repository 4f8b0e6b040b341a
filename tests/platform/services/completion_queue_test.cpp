/*
 * Checks that a callback posted to the completion queue waits for a scene frame, and that
 * destroying the scene that holds the ServicePump empties the queue for the next one.
 */
#include "platform/services/completion_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/service_pump.h"

namespace wl {
namespace {

TEST(CompletionQueueTest, AnswersComeOnALaterFrameInOrderAndOneItPostsWaitsAFrameMore) {
  Scene scene;
  scene.CreateGameObject("Services")->AddComponent<ServicePump>();
  std::vector<int> order;
  CompletionQueue::Post([&] {
    order.push_back(1);
    // Posted while the first answer runs, so it misses that frame's batch: one frame gives 1, 2
    // and the second adds 3.
    CompletionQueue::Post([&] { order.push_back(3); });
  });
  CompletionQueue::Post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CompletionQueue::pending(), 0u);
}

TEST(CompletionQueueTest, AnswersStillWaitingWhenTheSceneGoesAreDropped) {
  bool ran = false;
  {
    Scene scene;
    scene.CreateGameObject("Services")->AddComponent<ServicePump>();
    scene.Frame(1.0f / 60.0f);
    CompletionQueue::Post([&] { ran = true; });
  }
  // The queue is reached without an instance, so a leftover callback would otherwise run in the
  // next scene.
  EXPECT_EQ(CompletionQueue::pending(), 0u);
  Scene next;
  next.CreateGameObject("Services")->AddComponent<ServicePump>();
  next.Frame(1.0f / 60.0f);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace wl
