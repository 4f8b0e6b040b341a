#pragma once
// The arena's match, as the server drives it: a match with no screens, on the thread that made
// this object (every per-thread binding of the engine is that thread's), stepped a fixed 1/60 s
// at a time on a clock of its own. People come into play as humans of the match, each steered
// by a controller the server gives; everything else (movement, food, deaths, points, the
// computer snakes topping the arena up) is the match's own rules, read out as a WorldState.
//
// Made, stepped and destroyed on one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "food/food_manager.h"
#include "online/protocol/messages.h"
#include "online/protocol/view_state.h"
#include "platform/core/clock.h"
#include "platform/core/event_bus.h"
#include "platform/core/scene.h"
#include "platform/prefs/preference_store.h"
#include "scene/game_scene.h"
#include "scene/tuning.h"
#include "server/world_state.h"

namespace wl {
class Snake;
class SnakeController;
struct HumanPlayer;
}  // namespace wl

namespace wl::server {

struct MatchWorldOptions {
  uint64_t seed = 1;
  int32_t population = 30;  // the arena's population, topped up with computer snakes
  int32_t maxPlayers = 50;
};

class MatchWorld {
 public:
  static constexpr int kStepsPerSecond = 60;

  explicit MatchWorld(const MatchWorldOptions& options);
  ~MatchWorld();
  MatchWorld(const MatchWorld&) = delete;
  MatchWorld& operator=(const MatchWorld&) = delete;

  // One step of 1/60 s.
  void Step();
  uint32_t tick() const { return tick_; }
  float ArenaRadius() const;
  protocol::ArenaTuning Tuning(uint16_t snapshotsPerSecond) const;

  // A person's snake into play, steered by `controller` (kept by the caller until the snake is
  // out of play); its id, or 0 when the pool has no snake free.
  uint32_t Join(const std::string& name, const protocol::SnakeLook& look, SnakeController* controller);
  // Ends a snake's life as any death does: its body is laid out as food.
  void Kill(uint32_t id);
  bool InPlay(uint32_t id) const;
  // In play or still fading out: its controller may yet be asked for an intent.
  bool Present(uint32_t id) const { return snakes_.contains(id); }

  void Read(WorldState& out);
  // The name, look and body of a snake in play (empty when it is not).
  void Details(uint32_t id, protocol::SnakeDetails& out) const;
  // The name a snake plays under ("" when it is not in play).
  std::string NameOf(uint32_t id) const;
  // The deaths since the last call, oldest first.
  std::vector<protocol::Death> TakeDeaths();
  // Computer snakes and people in play.
  size_t SnakesInPlay() const;

  // A person's snake that died (any death, their leaving too): the run it ended, as scored.
  struct RunEnd {
    uint32_t snake = 0;
    std::string name;
    int32_t points = 0;
  };
  // The runs ended since the last call, oldest first.
  std::vector<RunEnd> TakeRunEnds();

 private:
  struct Environment {
    Environment(PreferenceStore& prefs, ManualClock& clock, uint64_t seed);
    ~Environment();
  };

  uint32_t IdOf(Snake* snake);
  // The pellets on the field, sorted by id.
  void ReadPellets(std::vector<WorldPellet>& pellets);
  Snake* SnakeOf(uint32_t id) const;
  void OnDied(Snake* victim, Snake* killer, bool headOn);

  PreferenceStore prefs_;
  ManualClock clock_;
  Environment environment_;
  wl::Tuning tuning_;
  std::unique_ptr<Scene> scene_;
  GameSceneObjects objects_;
  EventBus::Subscription diedSubscription_;
  uint32_t tick_ = 0;
  uint32_t nextId_ = 1;
  std::unordered_map<const Snake*, uint32_t> ids_;  // snakes in play (dying ones too)
  std::unordered_map<uint32_t, Snake*> snakes_;
  std::unordered_map<uint32_t, protocol::SnakeLook> peopleLooks_;
  std::vector<protocol::Death> pendingDeaths_;
  std::vector<RunEnd> runEnds_;
  // The field's pellets as of the last reading, and what came and went since.
  std::vector<WorldPellet> pellets_;
  std::vector<FoodManager::FieldChange> fieldChanges_;
  std::vector<uint32_t> leftIds_;
};

}  // namespace wl::server
