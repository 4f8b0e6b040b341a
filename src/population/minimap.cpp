/*
 * Projects world positions onto the map's disc and moves two marks there each frame. LateUpdate
 * first settles whether the map shows at all, then passes each mark a snake or nullptr, and Place
 * hides the mark on nullptr. The leader is found by its active crown, so the mark follows whatever
 * Population last crowned.
 */
#include "population/minimap.h"

#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

bool InPlay(const Snake* snake) {
  return snake != nullptr && snake->isActiveAndEnabled() && snake->isLoaded && !snake->dieing &&
         snake->snakeHead != nullptr;
}

void Show(GameObject* o, bool shown) {
  if (o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

Vector2 Minimap::MapPoint(Vector3 world) const {
  const float radius = Population::instance != nullptr ? Population::instance->spawnCircleLenght : 0.0f;
  if (map == nullptr || radius <= 0.0f) return {0, 0};
  Vector2 p{world.x / radius, world.z / radius};
  const float length = p.magnitude();
  // With radius 50, a head at x 60, z 80 gives (1.2, 1.6), length 2, and is pulled back to (0.6,
  // 0.8); on a map 200 wide that is (60, 80), exactly on the rim.
  if (length > 1.0f) p = p / length;
  return p * (map->rect().width * 0.5f);
}

Snake* Minimap::Leader() {
  if (Population::instance == nullptr) return nullptr;
  for (Snake* snake : Population::instance->allSnakes) {
    if (InPlay(snake) && snake->crownObject != nullptr && snake->crownObject->activeSelf()) return snake;
  }
  return nullptr;
}

void Minimap::LateUpdate() {
  if (map == nullptr) return;
  const bool duel = MatchTerms::BoundDuelModeOn();
  Show(map->gameObject(), !duel && Population::instance != nullptr);
  if (!map->gameObject()->activeSelf()) return;
  Place(playerMark, InPlay(Snake::player) ? Snake::player : nullptr);
  Place(leaderMark, Leader());
}

void Minimap::Place(RectTransform* mark, const Snake* snake) const {
  if (mark == nullptr) return;
  Show(mark->gameObject(), snake != nullptr);
  if (snake != nullptr) mark->anchoredPosition = MapPoint(snake->snakeHead->transform()->position());
}

}  // namespace wl
