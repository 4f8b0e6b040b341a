/*
 * Checks that a listener hears a match's events once whichever of the two is made first, and that
 * either may go away before the other. The counter registers its handler and tries to connect on
 * waking, then tries again at its start. The tests publish straight onto the match's bus and read
 * the count.
 */
#include "match/match_listener.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/game_manager.h"
#include "match/match_events.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace wl {
namespace {

// Listens to the ad breaks of whichever match is bound when it wakes or starts.
class BreakCounter : public Behaviour {
 public:
  int breaks = 0;
  void Awake() override {
    listener.On<AdBreak>([this](const AdBreak&) { ++breaks; });
    listener.Connect();
  }
  // Needed when no match was bound at waking. For a listener already connected it must add no
  // second subscription, or one event would count twice.
  void Start() override { listener.Connect(); }
  MatchListener listener;
};

TEST(MatchListenerTest, AListenerMadeBeforeItsMatchControllerConnectsAtItsStartAndOnlyOnce) {
  Scene scene;
  BreakCounter* early = nullptr;
  BreakCounter* late = nullptr;
  GameManager* gm = nullptr;
  scene.Build([&] {
    early = scene.CreateGameObject("Early")->AddComponent<BreakCounter>();
    gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    late = scene.CreateGameObject("Late")->AddComponent<BreakCounter>();
  });
  scene.Frame(1.0f / 60.0f);  // the Starts
  gm->match().terms.events.Publish(AdBreak{});
  EXPECT_EQ(early->breaks, 1);
  EXPECT_EQ(late->breaks, 1) << "connected as it woke, not a second time at its start";
}

TEST(MatchListenerTest, AGoneListenerHearsNothingAndAGoneMatchLeavesItHarmless) {
  Scene scene;
  BreakCounter* counter = nullptr;
  GameManager* gm = nullptr;
  scene.Build([&] {
    gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    counter = scene.CreateGameObject("Counter")->AddComponent<BreakCounter>();
  });
  counter->listener.Disconnect();
  gm->match().terms.events.Publish(AdBreak{});
  EXPECT_EQ(counter->breaks, 0);
  // Disconnecting keeps the registered handler, so connecting again is enough to hear the next
  // event.
  counter->listener.Connect();
  gm->match().terms.events.Publish(AdBreak{});
  EXPECT_EQ(counter->breaks, 1);
  // The match controller goes first: the listener outlives its match's bus.
  Destroy(gm->gameObject());
  scene.Frame(1.0f / 60.0f);
  // No bus is bound any more, so the disconnect below must cope with a bus that no longer exists.
  EXPECT_EQ(Match::BoundEvents(), nullptr);
  counter->listener.Disconnect();
}

}  // namespace
}  // namespace wl
