#pragma once
// A food field on its own: the pellet template of the game, a palette, a fixed placement
// radius, and optionally a duel flag and a duel camera. Frames are stepped as by every
// harness (FrameStepper).
#include <vector>

#include "platform/core/scene.h"
#include "platform/math/color.h"
#include "support/frame_stepper.h"

namespace wl {

class Camera;
class Food;
class FoodManager;
class GameManager;

class FoodField : public FrameStepper {
 public:
  static constexpr float kRange = 40.0f;

  // quantity: pellets of each field spawn, which starts with the first frame. Without
  // startField the manager never starts, so no field spawn comes to clear a test's pellets.
  explicit FoodField(int quantity = 100, bool startField = true);
  ~FoodField();

  // Sets the match controller's duel flag (a controller that never wakes, so only its flag
  // acts) and puts the duel camera over the centre.
  void EnterDuel();

  // Runs frames until the field spawn has laid out its pellets.
  void LayOut();

  // Every pellet in the scene that is not on its way out.
  std::vector<Food*> Pellets() const;
  // Pellets on the field: enabled and not being eaten.
  std::vector<Food*> LivePellets() const;
  static bool IsPaletteColour(Color c);

  static const std::vector<Color>& Palette();

  Scene scene;
  FoodManager* field = nullptr;
  GameManager* gm = nullptr;
  Camera* camera = nullptr;

 protected:
  Scene& SteppedScene() override { return scene; }
};

}  // namespace wl
