/*
 * Builds a scene holding little more than a food manager, and on request adds a match controller
 * and an overhead camera for duel placement. Tests step frames to let the manager lay out pellets
 * and then read them back through the two list calls.
 */
#include "support/food_field.h"

#include "food/food.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "scene/templates.h"
#include "scene/tuning.h"

namespace wl {

const std::vector<Color>& FoodField::Palette() {
  static const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}};
  return palette;
}

bool FoodField::IsPaletteColour(Color c) {
  for (Color p : Palette()) {
    // Alpha is left out, so a pellet whose transparency has changed still matches its palette
    // entry.
    if (p.r == c.r && p.g == c.g && p.b == c.b) return true;
  }
  return false;
}

FoodField::FoodField(int quantity, bool startField) {
  // A fixed seed is set before the scene is built, so each field draws from the same start of the
  // random sequence.
  Random::InitState(7);
  scene.Build([&] {
    GameObject* o = scene.CreateGameObject("FoodManager");
    field = o->AddComponent<FoodManager>();
    field->foodQuantity = quantity;
    field->spawnRange = kRange;
    field->spawnRangeDuel = 12.0f;
    field->foodPrefab = MakePelletTemplate(Tuning{});
    field->foodColorRandomList = Palette();
    field->SetEnabled(startField);  // it still wakes: eaten pellets find it
  });
}

FoodField::~FoodField() {
  // The instance pointer is static and outlives the scene, so it is cleared if it still names this
  // field's controller.
  if (gm && GameManager::instance == gm) GameManager::instance = nullptr;
}

void FoodField::EnterDuel() {
  scene.Build([&] {
    GameObject* controller = scene.CreateGameObject("GameManager");
    controller->SetActive(false);
    gm = controller->AddComponent<GameManager>();
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 50, 0});
    // A pitch of 90 degrees makes the camera look straight down at the ground.
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 50.0f;
  });
  gm->isDuelModeOn = true;
  // Set by hand, because a controller that is switched off never wakes to register itself.
  GameManager::instance = gm;
}

void FoodField::LayOut() { StepSeconds(0.55f); }

std::vector<Food*> FoodField::Pellets() const {
  std::vector<Food*> out;
  for (Food* f : scene.FindObjectsOfType<Food>(true)) out.push_back(f);
  return out;
}

std::vector<Food*> FoodField::LivePellets() const {
  std::vector<Food*> out;
  for (Food* f : Pellets()) {
    if (f->enabled() && !f->beingEat) out.push_back(f);
  }
  return out;
}

}  // namespace wl
