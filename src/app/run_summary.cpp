/*
 * Counts game overs frame by frame and, when asked, reads the scene's snakes and pellets once to
 * compose the closing line.
 */
#include "app/run_summary.h"

#include "food/food.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/sphere_collider.h"
#include "snake/snake.h"

namespace wl {

void RunSummary::Update() {
  const GameManager* gm = GameManager::instance;
  const bool shown = gm != nullptr && gm->gameOverCanvas != nullptr && gm->gameOverCanvas->activeInHierarchy();
  // Only the change from hidden to shown counts, so a screen up for 300 frames adds one death.
  if (shown && !gameOverShown_) ++playerDeaths;
  gameOverShown_ = shown;
}

std::string RunSummary::Line(const Scene& scene, int64_t frames) {
  int alive = 0;
  for (const Snake* s : scene.FindObjectsOfType<Snake>()) {
    // A snake still active but already dying is not counted alive.
    if (s->isActiveAndEnabled() && !s->dieing) ++alive;
  }
  int pellets = 0;
  for (const Food* f : scene.FindObjectsOfType<Food>()) {
    if (f->isActiveAndEnabled() && !f->beingEat) ++pellets;
  }
  // With no RunSummary in the scene, the deaths print as 0.
  const RunSummary* summary = scene.FindObjectOfType<RunSummary>();
  const int32_t points = Snake::player != nullptr ? Snake::player->points : 0;
  return "frames " + std::to_string(frames) + ", snakes alive " + std::to_string(alive) + ", pellets " +
         std::to_string(pellets) + ", player points " + std::to_string(points) + ", player deaths " +
         std::to_string(summary != nullptr ? summary->playerDeaths : 0);
}

}  // namespace wl
