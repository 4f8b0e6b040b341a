#pragma once
// The food field: lays out the pellets of a match (or of a duel), puts single pellets on the
// field, and recycles eaten ones. A new pellet object is made only when no parked pellet is
// waiting; parked pellets are reused oldest first.
#include <cstdint>
#include <deque>
#include <functional>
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
  static constinit thread_local FoodManager* instance;
  Template foodPrefab;
  std::vector<Color> foodColorRandomList;  // every pellet's colour is drawn from it
  std::vector<Food*> foodDiedList;         // parked pellets, oldest first
  bool isduelModeOn = false;               // the match controller's duel flag, taken by Initialize
  // Most pellets on the field at once (0: no limit). Deaths strew one pellet per piece and only
  // about half of the eaten ones come back, so an arena left running behind the menu would
  // otherwise gather pellets without end; past the limit the oldest pellet on the field moves
  // to where the new one is wanted.
  int32_t maxLiveFood = 0;

  // Pellets of a duel field.
  static constexpr int32_t kDuelFoodQuantity = 60;
  // Laid by every match reset outside the duel, whatever the scene laid at its start.
  static constexpr int32_t kMatchResetFoodQuantity = 600;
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
  // Takes a pellet on the field off it with no replacement: parked for the next spawn (an
  // online arena's pellets come and go as its server says).
  void Withdraw(Food* food);
  // Withdraws every pellet on the field that `unwanted` picks.
  void WithdrawIf(const std::function<bool(const Food*)>& unwanted);
  // Calls visit(food) for each pellet on the field (not parked, not being eaten), oldest
  // first: what the field already keeps, so nobody has to search the scene for pellets.
  void ForEachLiveFood(const std::function<void(const Food*)>& visit) const;

  // For a reader that keeps its own copy of the field (an online arena's list of pellets), so
  // that keeping it costs what changed rather than a visit to every pellet: once asked, the
  // field notes each pellet that comes onto it and each that leaves it (starting to sink,
  // withdrawn, moved on past the limit, or the field emptied), oldest first. The first call
  // gives every pellet on the field as come. A pellet's serial names it; `food` is only to be
  // read for a pellet that came and has not left since.
  struct FieldChange {
    const Food* food;
    uint64_t serial;
    bool came;
  };
  void TakeFieldChanges(std::vector<FieldChange>& out);
  // A pellet on the field starts to sink: no snake may eat it again, and it is off the field.
  void NoteSinking(const Food* food);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine SpawnAllFood();
  // The oldest pellet on the field that is not being eaten, taken off the field; nullptr if none.
  Food* TakeOldestLiveFood();

  // Pellets on the field, oldest first; entries of pellets eaten (or respawned) since are stale
  // and skipped, recognised by the pellet's spawn number.
  struct LiveEntry {
    Food* food;
    uint64_t serial;
  };
  std::deque<LiveEntry> liveFood_;
  void NoteLeft(uint64_t serial);
  bool keepChanges_ = false;
  std::vector<FieldChange> changes_;
  int32_t liveCount_ = 0;
  uint64_t nextSerial_ = 1;

  mutable bool paletteMissingReported_ = false;
};

}  // namespace wl
