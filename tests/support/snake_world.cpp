/*
 * Builds a small playable scene for snake tests and offers calls to fill, step and inspect it. The
 * constructor resets the static services, wires the managers together inside one scene build, then
 * steps until the pool reports loaded, so spawning comes after that. Computer snakes are taken
 * from the pool, while the single player snake is built up front and woken later. Both come from
 * the same adapted template, and new snakes reach full size only as further frames are stepped.
 */
#include "support/snake_world.h"

#include <algorithm>
#include <string>
#include <utility>

#include "food/food.h"
#include "food/food_manager.h"
#include "look/color_text.h"
#include "look/lookn_feel_display.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "population/ai.h"
#include "population/population.h"
#include "progress/achievement_manager.h"
#include "scene/templates.h"
#include "scene/tuning.h"
#include "snake/color_template.h"
#include "snake/mask_manager.h"
#include "snake/mask_script.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

// The game's snake, as a test wants it: steering that does not act by itself, and eyes.
Template SnakeTemplate(bool isPlayer) {
  // The real template is made once and moved into the closure, so each call builds a fresh snake
  // from the same settings and then adapts it.
  return [real = MakeSnakeTemplate(Tuning{}, isPlayer)](Scene& s) -> GameObject* {
    GameObject* root = real(s);
    auto* snake = root->GetComponent<Snake>();
    snake->aiModule->gameObject()->SetActive(false);
    GameObject* head = snake->snakeHead->gameObject();
    // Parented to the head, so the eyes object moves with it.
    root->GetComponent<MaskScript>()->Eyes = s.CreateGameObject("Eyes", head->transform());
    return root;
  };
}

// Runs one queued action from its Update.
class FrameAction : public Behaviour {
 public:
  std::function<void()> action;
  void Update() override {
    // The exchange empties the slot before the call runs, so the action happens once even if later
    // frames update this object, and it may queue another action without destroying itself while
    // running.
    if (action) std::exchange(action, nullptr)();
  }
};

}  // namespace

void SnakeWorld::DuringFrame(std::function<void()> action) {
  // The runner object is made on first use and kept for later calls. The cast below is sound
  // because this is the one place that sets actions_.
  if (!actions_) scene.Build([&] { actions_ = scene.CreateGameObject("Actions")->AddComponent<FrameAction>(); });
  static_cast<FrameAction*>(actions_)->action = std::move(action);
  StepFrame();
}

SnakeWorld::SnakeWorld(SnakeWorldOptions options) {
  // Seeding comes before anything is built, so random draws made during construction repeat for
  // the same seed.
  Random::InitState(options.seed);
  PlayerPrefs::Use(nullptr);
  VirtualInput::Reset();
  // Registered before the build so that lines logged during setup are kept too. Each view is
  // copied into an owned string.
  logListener_ = Log::AddListener([this](LogLevel, std::string_view line) { log.emplace_back(line); });
  scene.Build([&] {
    for (const std::vector<Color>& colors : options.colorTemplates) {
      ColorTemplate* t = scene.CreateGameObject("Template")->AddComponent<ColorTemplate>();
      t->colors = colors;
      templates.push_back(t);
    }
    if (!options.playerColors.empty()) {
      GameObject* o = scene.CreateGameObject("LookPreview");
      preview = o->AddComponent<LooknFeelDisplay>();
      // Kept off the scene's template list, as the player's template is not drawn by others.
      GameObject* holder = scene.CreateGameObject("PlayerTemplate", o->transform());
      preview->selectedColorTemplate = holder->AddComponent<ColorTemplate>();
      preview->selectedColorTemplate->colors = options.playerColors;
      holder->SetActive(false);
      preview->color1 = options.playerColors[0];
      // The preview reads the player's look from the store when it starts: give it these rings.
      if (options.playerColors.size() >= 3) {
        PlayerPrefs::SetString("First_ColorValue", ToColorText(options.playerColors[0]));
        PlayerPrefs::SetString("Second_ColorValue", ToColorText(options.playerColors[1]));
        PlayerPrefs::SetString("Third_ColorValue", ToColorText(options.playerColors[2]));
        PlayerPrefs::SetInt("SecondColorAvailability", 1);
        PlayerPrefs::SetInt("ThirdColorAvailability", 1);
      }
    }
    if (options.masks > 0) {
      auto* catalogue = scene.CreateGameObject("Masks")->AddComponent<MaskManager>();
      for (int i = 0; i < options.masks; ++i) catalogue->masks.push_back("mask_" + std::to_string(i));
    }
    GameObject* cam = scene.CreateGameObject("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    camera = cam->AddComponent<Camera>();

    // Only the fields and operations of the match controller are wanted, not its frame work.
    gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    gm->cam = camera;
    gameOverCanvas = scene.CreateGameObject("GameOver");
    gameOverCanvas->SetActive(false);
    gm->gameOverCanvas = gameOverCanvas;

    food = scene.CreateGameObject("Food")->AddComponent<FoodManager>();
    food->SetEnabled(false);  // no field: tests drop their own pellets
    food->foodPrefab = MakePelletTemplate(Tuning{});
    food->foodColorRandomList = {Color::red(), Color::green()};

    achievements = scene.CreateGameObject("Achievements")->AddComponent<AchievementManager>();

    // With the default radius of 0 this is skipped and population stays null.
    if (options.arenaRadius > 0.0f) {
      population = scene.CreateGameObject("Population")->AddComponent<Population>();
      population->SetEnabled(false);  // the arena's radius only, no spawning
      population->spawnCircleLenght = options.arenaRadius;
    }

    GameObject* poolObject = scene.CreateGameObject("Pool");
    pool = poolObject->AddComponent<SnakeManager>();
    pool->totalSnakes = options.computerSnakes;
    pool->piecePrefab = MakePieceTemplate(Tuning{});
    pool->snakePlayerPrefab = SnakeTemplate(false);

    GameObject* playerObject = SnakeTemplate(true)(scene);
    player = playerObject->GetComponent<Snake>();
    // SpawnPlayer writes to spawnPoints[0], so the list must hold an entry before it is called.
    player->spawnPoints.push_back(scene.CreateGameObject("Spawn")->transform());
    playerObject->SetActive(false);
    gm->playerSnake = playerObject;
  });
  StepUntil([&] { return pool->isLoaded; }, 600);
}

SnakeWorld::~SnakeWorld() {
  // The listener writes into log, which is destroyed before scene because it is declared after it.
  // Removing it here keeps lines logged during scene teardown from reaching a dead vector.
  Log::RemoveListener(logListener_);
  VirtualInput::Reset();
}

void SnakeWorld::StepUntilGrown(Snake* snake) {
  StepUntil([&] { return snake->isLoaded; }, 600);
  StepUntil(
      [&] {
        // Recomputed at each check, so a change of points moves the goal. For example, scaleOffset
        // 0.5, 200 points and pointsForScale 100 give 1 + 0.5 * 200 / 100 = 2, which a
        // MaxSnakeScale of 1.5 cuts to 1.5.
        float target = std::min(1.0f + snake->scaleOffset * snake->points / snake->pointsForScale, gm->MaxSnakeScale);
        // Scale is compared with a tolerance: against 1.5, 1.49995 passes and 1.4998 does not. The
        // piece count must match exactly, but is capped at kMaxPieces so a very long snake can
        // still satisfy it.
        return std::abs(snake->referenceScale - target) < 1e-4f &&
               static_cast<int>(snake->snakePieces.size()) == std::min(snake->GetSnakeParts(), Snake::kMaxPieces) &&
               !snake->isPieceMovement;
      },
      6000);
}

Snake* SnakeWorld::SpawnPlayer(Vector3 at, int points) {
  // The spawn point and the points are set before activation, since the snake takes both from
  // there when it wakes.
  player->spawnPoints[0]->SetPosition(at);
  gm->lastSnakePoints = points;
  player->gameObject()->SetActive(true);
  return player;
}

Snake* SnakeWorld::SpawnComputer(Vector3 at, int points) {
  GameObject* o = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
  // The pool may have no snake to give, and the caller then gets null.
  if (!o) return nullptr;
  Snake* snake = o->GetComponent<Snake>();
  snake->points = points;
  snake->SetPosition(at);
  return snake;
}

AI* SnakeWorld::SteeringOf(Snake* snake) { return snake->snakeHead->aimodule; }

// Moves and turns the head's transform alone, with the heading as a turn about the y axis. The
// body pieces are not repositioned here.
void SnakeWorld::PlaceHead(Snake* snake, Vector3 at, float headingDegrees) {
  Transform* head = snake->snakeHead->transform();
  head->SetPosition(at);
  head->SetRotation(Quaternion::Euler(0, headingDegrees, 0));
}

// Works with the food manager disabled because the spawn is called directly, not from its frame
// update.
Food* SnakeWorld::DropPellet(Vector3 at, float power) { return food->SpawnFood(power, Color::red(), at, false); }

std::vector<Food*> SnakeWorld::LivePellets() const {
  std::vector<Food*> out;
  for (Food* f : scene.FindObjectsOfType<Food>()) {
    // A pellet counts as live while its collider is enabled, so one still present in the scene
    // with a disabled or missing collider is left out.
    if (f->col && f->col->enabled()) out.push_back(f);
  }
  return out;
}

// Compares whole lines: searching for "Loaded" does not find "Loaded 2".
bool SnakeWorld::Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

}  // namespace wl
