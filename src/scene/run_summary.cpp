/*
 * Counts deaths frame by frame and builds the exit line from the scene as it stands when Line is
 * called. Update keeps playerDeaths; the static Line looks the component up in the scene to read
 * it, then appends DuelPart and OnlinePart, which return an empty string when they have nothing to
 * report.
 */
#include "scene/run_summary.h"

#include <cstdio>
#include <optional>

#include "food/food.h"
#include "match/duel_mode_controller.h"
#include "match/game_manager.h"
#include "online_play/online_match.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/sphere_collider.h"
#include "snake/snake.h"

namespace wl {

void RunSummary::Update() {
  const GameManager* gm = GameManager::instance;
  const bool shown = gm != nullptr && gm->gameOverCanvas != nullptr && gm->gameOverCanvas->activeInHierarchy();
  // Counts the change from hidden to shown, so a screen that stays up for 300 frames adds one
  // death; it must be hidden again before the next can count.
  if (shown && !gameOverShown_) ++playerDeaths;
  gameOverShown_ = shown;
}

// Dying snakes and pellets being eaten are still in the scene but are left out of the counts.
// Without a player or a RunSummary the figure is 0.
std::string RunSummary::Line(const Scene& scene, int64_t frames) {
  int alive = 0;
  for (const Snake* s : scene.FindObjectsOfType<Snake>()) {
    if (s->isActiveAndEnabled() && !s->dieing) ++alive;
  }
  int pellets = 0;
  for (const Food* f : scene.FindObjectsOfType<Food>()) {
    if (f->isActiveAndEnabled() && !f->beingEat) ++pellets;
  }
  const RunSummary* summary = scene.FindObjectOfType<RunSummary>();
  const int32_t points = Snake::player != nullptr ? Snake::player->points : 0;
  return "frames " + std::to_string(frames) + ", snakes alive " + std::to_string(alive) + ", pellets " +
         std::to_string(pellets) + ", player points " + std::to_string(points) + ", player deaths " +
         std::to_string(summary != nullptr ? summary->playerDeaths : 0) +
         DuelPart(scene.FindObjectOfType<DuelModeController>(true)) + OnlinePart(scene.FindObjectOfType<OnlineMatch>());
}

std::string RunSummary::OnlinePart(const OnlineMatch* online) {
  if (online == nullptr || !online->everJoined()) return "";
  return ", online, snapshots " + std::to_string(online->snapshotsReceived());
}

std::string RunSummary::DuelPart(const DuelModeController* duel) {
  if (duel == nullptr) return "";
  const int decided = duel->duelsWon + duel->duelsTieWon + duel->duelsLost;
  // A first duel still running gives ", duels 0 (won 0, tie-won 0, lost 0), a duel in progress".
  if (decided == 0 && !duel->inProgress()) return "";
  std::string part = ", duels " + std::to_string(decided) + " (won " + std::to_string(duel->duelsWon) + ", tie-won " +
                     std::to_string(duel->duelsTieWon) + ", lost " + std::to_string(duel->duelsLost) + ")";
  if (const std::optional<DuelOutcome>& o = duel->lastOutcome()) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", o->seconds);
    part += ", last duel " + std::string(DuelOutcome::Name(o->result)) + " at " + seconds + " s with " +
            std::to_string(o->points) + " points";
  }
  if (duel->inProgress()) part += decided == 0 ? ", a duel in progress" : ", another in progress";
  return part;
}

}  // namespace wl
