#pragma once
// A small arena for snake tests: the match controller, the snake pool, the food field, the
// achievement tracker and a camera, and nothing else (no population spawning, no screens).
// Snakes, pieces and pellets come from the game's own templates (scene/templates.h) with
// two changes for tests: a computer snake's steering sits on an inactive object, so only its
// fields act, and each head has an eyes object for the masks to hide. Frames are stepped as
// by every harness (FrameStepper).
//
//   SnakeWorld w;                               // pool of 2 computer snakes, loaded after ~1 s
//   Snake* me = w.SpawnPlayer({0, 0, 0}, 100);  // grows to its length as frames run
//   Snake* bot = w.SpawnComputer({10, 0, 0}, 80);
//   w.StepUntilLoaded(me);
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "support/frame_stepper.h"

namespace wl {

class AI;
class AchievementManager;
class Camera;
class ColorTemplate;
class LooknFeelDisplay;
class Food;
class FoodManager;
class GameManager;
class Population;
class Snake;
class SnakeManager;

struct SnakeWorldOptions {
  int computerSnakes = 2;    // pool size
  float arenaRadius = 0.0f;  // > 0 adds a population (spawning switched off) with this radius
  uint64_t seed = 1;
  // Colour templates put in the scene before any snake exists, in this order.
  std::vector<std::vector<Color>> colorTemplates;
  // Non-empty: a look preview keeping the player's template with these colours.
  std::vector<Color> playerColors;
  // > 0: a mask catalogue "mask_0" .. "mask_<masks - 1>" with the last two hats.
  int masks = 0;

  SnakeWorldOptions& Pool(int n) {
    computerSnakes = n;
    return *this;
  }
  SnakeWorldOptions& Arena(float radius) {
    arenaRadius = radius;
    return *this;
  }
  SnakeWorldOptions& Seed(uint64_t s) {
    seed = s;
    return *this;
  }
  SnakeWorldOptions& Templates(std::vector<std::vector<Color>> t) {
    colorTemplates = std::move(t);
    return *this;
  }
  SnakeWorldOptions& PlayerColors(std::vector<Color> c) {
    playerColors = std::move(c);
    return *this;
  }
  SnakeWorldOptions& Masks(int n) {
    masks = n;
    return *this;
  }
};

class SnakeWorld : public FrameStepper {
 public:
  SnakeWorld() : SnakeWorld(SnakeWorldOptions{}) {}
  explicit SnakeWorld(SnakeWorldOptions options);
  ~SnakeWorld();

  Scene scene;
  GameManager* gm = nullptr;
  SnakeManager* pool = nullptr;
  FoodManager* food = nullptr;
  AchievementManager* achievements = nullptr;
  Population* population = nullptr;
  Camera* camera = nullptr;
  std::vector<ColorTemplate*> templates;  // as given in the options
  LooknFeelDisplay* preview = nullptr;
  GameObject* gameOverCanvas = nullptr;
  Snake* player = nullptr;  // built inactive; SpawnPlayer activates it

  // Runs `action` from an Update of the next frame, as game code would, then finishes the frame.
  void DuringFrame(std::function<void()> action);
  // Steps until the snake is loaded and its body has the length its points call for.
  void StepUntilGrown(Snake* snake);

  // The player's snake, activated at `at` with `points` (through lastSnakePoints).
  Snake* SpawnPlayer(Vector3 at, int points);
  // A computer snake from the pool, as the population takes one, placed at `at`.
  Snake* SpawnComputer(Vector3 at, int points);
  // Its steering module (on an inactive object, so only its fields act).
  static AI* SteeringOf(Snake* snake);

  // Puts the head exactly at `at` facing `headingDegrees`.
  static void PlaceHead(Snake* snake, Vector3 at, float headingDegrees = 0.0f);
  // A pellet of `power` exactly at `at`.
  Food* DropPellet(Vector3 at, float power);
  std::vector<Food*> LivePellets() const;

  // Log lines written since the world was made.
  std::vector<std::string> log;
  bool Logged(const std::string& line) const;

 protected:
  Scene& SteppedScene() override { return scene; }

 private:
  int logListener_ = 0;
  Behaviour* actions_ = nullptr;
};

}  // namespace wl
