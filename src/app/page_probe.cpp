// Read-only facts about the running game for scripted play of the page (tests/web): which
// screen shows, where a named control and the snakes are on the canvas. A script plays with
// real touch and keys; this only tells it where to put them. The browser build only.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdio>
#include <limits>
#include <string>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

bool Shows(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Canvas pixels from the top-left corner, as the page counts them; the engine counts from the
// bottom-left.
std::string Point(Vector2 screen) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.1f,%.1f]", screen.x, static_cast<float>(Screen::height()) - screen.y);
  return text;
}

std::string WorldPoint(Vector3 world) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return "null";
  const Vector3 p = camera->WorldToScreenPoint(world);
  return Point({p.x, p.y});
}

const char* ScreenName() {
  const GameManager* gm = GameManager::instance;
  if (gm == nullptr) return "none";
  if (Shows(gm->loadingGUI)) return "loading";
  if (Shows(gm->gameOverCanvas)) return "gameover";
  if (gm->isPlayerActive) return "match";
  if (Shows(gm->mainMenuCanvas)) return "menu";
  return "other";
}

}  // namespace
}  // namespace wl

// {"screen": "menu" | "loading" | "match" | "gameover" | "other", "points": N,
//  "sprinting": bool, "head": [x, y], "target": [x, y]}: in a match, whether the player
// sprints, the player's head and the middle of the nearest body of a computer snake, in
// canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wl_probe() {
  using namespace wl;
  static std::string out;
  out = std::string("{\"screen\":\"") + ScreenName() + "\"";
  const Population* population = Population::instance;
  const Snake* player = nullptr;
  if (population != nullptr) {
    for (const Snake* s : population->allSnakes) {
      if (s->isPlayer) player = s;
    }
  }
  if (player != nullptr && player->snakeHead != nullptr && GameManager::instance &&
      GameManager::instance->isPlayerActive) {
    const Vector3 head = player->snakeHead->transform()->position();
    out += ",\"points\":" + std::to_string(player->points) +
           ",\"sprinting\":" + (GameManager::instance->dev_SpeedUp ? "true" : "false") +
           ",\"head\":" + WorldPoint(head);
    float best = std::numeric_limits<float>::infinity();
    Vector3 target;
    for (const Snake* s : population->allSnakes) {
      if (s->isPlayer || s->dieing || s->snakePieces.size() < 3) continue;
      const Vector3 middle = s->snakePieces[s->snakePieces.size() / 2]->transform()->position();
      const float d = (middle - head).magnitude();
      if (d < best) {
        best = d;
        target = middle;
      }
    }
    if (best < std::numeric_limits<float>::infinity()) out += ",\"target\":" + WorldPoint(target);
  }
  out += "}";
  return out.c_str();
}

// The centre of the shown control named `name` ([x, y] in canvas pixels), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wl_probe_control(const char* name) {
  using namespace wl;
  static std::string out;
  out = "null";
  if (Scene::current() == nullptr) return out.c_str();
  for (const RectTransform* rect : FindObjectsOfType<RectTransform>()) {
    if (rect->gameObject()->name != name || rect->canvas() == nullptr) continue;
    out = Point(rect->canvas()->CanvasToScreen(rect->canvasRect().center()));
    break;
  }
  return out.c_str();
}
#endif
