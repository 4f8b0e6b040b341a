#pragma once
// The food field: lays out the pellets of a match (or of a duel), puts single pellets on the
// field, and recycles eaten ones. A new pellet object is made only when no parked pellet is
// waiting; parked pellets are reused oldest first.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace wl {

class Food;
class Transform;

class FoodManager : public Behaviour {
 public:
  int32_t foodQuantity = 0;  // pellets laid out by a field spawn
  float spawnRange = 0.0f;   // placement radius outside the duel; set by every field spawn
  float spawnRangeDuel = 0.0f;
  float staticFoodMinSize = 2.0f;  // power range of field pellets
  float staticFoodMaxSize = 6.0f;
  static FoodManager* instance;
  Template foodPrefab;
  std::vector<Color> foodColorRandomList;  // every pellet's colour is drawn from it
  std::vector<Food*> foodDiedList;         // parked pellets, oldest first
  bool isduelModeOn = false;               // the match controller's duel flag, taken by Initialize

  // Pellets of a duel field.
  static constexpr int32_t kDuelFoodQuantity = 60;
  // Power range of the pellet that may replace an eaten one.
  static constexpr float kReplacementMinSize = 1.0f;
  static constexpr float kReplacementMaxSize = 2.5f;
  // Outside the duel an eaten pellet is replaced when a draw of 0..1 is at most this.
  static constexpr float kReplacementChance = 0.5f;

  // Takes the duel flag and starts the field spawn (0.5 s later the field is rebuilt).
  void Initialize();
  // Puts one pellet on the field: at a random place, or exactly at spawningPosition.
  // Pellets are always opaque; foodColor's alpha is not used.
  Food* SpawnFood(float power, Color foodColor, Vector3 spawningPosition, bool randomPosition);
  // Empties the field: the parked list and every pellet in the scene, live or parked.
  void ResetAllFood();
  // A random place on the field: the disc of spawnRange outside the duel (denser near the
  // rim), the screen the duel camera shows in the duel.
  void MoveTransformOnCircle(Transform* foodTransform);
  // A colour drawn uniformly from foodColorRandomList (white when the scene left it empty).
  Color RandomFoodColor() const;
  // An eaten pellet's last step: maybe a replacement (never the pellet itself), then the
  // pellet is parked at the end of foodDiedList.
  void OnPelletEaten(Food* food);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine SpawnAllFood();

  mutable bool paletteMissingReported_ = false;
};

}  // namespace wl
