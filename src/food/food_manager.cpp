/*
 * Lays the pellets half a second after Start, then moves pellet objects between the field and a
 * parked list. SpawnFood gives a pellet a fresh serial and appends it to liveFood_; an eaten one
 * comes back through NoteSinking, OnPelletEaten and Withdraw, which zeroes its serial and parks
 * it. An entry of liveFood_ counts only while its serial matches the pellet's, so stale entries
 * are skipped and swept later. Initialize has to run before random placement, because it takes the
 * duel flag that chooses the area.
 */
#include "food/food_manager.h"
#include "food/arena.h"

#include <algorithm>
#include <string>

#include "food/food.h"
#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace wl {
namespace {

constexpr float kFieldSpawnDelaySeconds = 0.5f;

bool DuelFlag() {
  const MatchTerms* terms = MatchTerms::Bound();
  return terms && terms->duelModeOn;
}

}  // namespace

constinit thread_local FoodManager* FoodManager::instance = nullptr;

void FoodManager::Awake() { instance = this; }

void FoodManager::Start() { Initialize(); }

void FoodManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FoodManager::Initialize() {
  isduelModeOn = DuelFlag();
  StartCoroutine("SpawnAllFood", SpawnAllFood());
}

Routine FoodManager::SpawnAllFood() {
  co_await WaitSeconds(kFieldSpawnDelaySeconds);
  if (DuelFlag()) {
    spawnRange = spawnRangeDuel;
    foodQuantity = kDuelFoodQuantity;
  } else if (const Arena* arena = Arena::Current()) {
    spawnRange = arena->spawnCircleLenght;
  } else {
    Log::Warning("FoodManager: no population to give the arena radius; pellets keep the range " +
                 std::to_string(spawnRange));
  }
  // The rebuild has to come before the loop: it destroys every pellet in the scene, so run later
  // it would take the new ones too.
  ResetAllFood();
  for (int32_t i = 0; i < foodQuantity; ++i) {
    float power = Random::Range(staticFoodMinSize, staticFoodMaxSize);
    SpawnFood(power, RandomFoodColor(), Vector3::zero(), true);
  }
}

// `visit` must not spawn or withdraw pellets: that edits liveFood_ while this loop walks it.
void FoodManager::ForEachLiveFood(const std::function<void(const Food*)>& visit) const {
  for (const LiveEntry& e : liveFood_) {
    if (e.food->spawnSerial == e.serial && !e.food->beingEat) visit(e.food);
  }
}

void FoodManager::TakeFieldChanges(std::vector<FieldChange>& out) {
  out.clear();
  if (!keepChanges_) {
    keepChanges_ = true;
    for (const LiveEntry& e : liveFood_) {
      if (e.food->spawnSerial == e.serial && !e.food->beingEat) out.push_back({e.food, e.serial, true});
    }
    return;
  }
  out.swap(changes_);
}

void FoodManager::NoteLeft(uint64_t serial) {
  // Serial 0 marks a parked pellet; nextSerial_ starts at 1, so no spawned pellet carries it.
  if (keepChanges_ && serial != 0) changes_.push_back({nullptr, serial, false});
}

void FoodManager::NoteSinking(const Food* food) { NoteLeft(food->spawnSerial); }

void FoodManager::WithdrawIf(const std::function<bool(const Food*)>& unwanted) {
  std::vector<Food*> gone;  // withdrawing edits the live list: pick first, then withdraw
  for (const LiveEntry& e : liveFood_) {
    if (e.food->spawnSerial == e.serial && !e.food->beingEat && unwanted(e.food)) gone.push_back(e.food);
  }
  for (Food* food : gone) Withdraw(food);
}

Food* FoodManager::TakeOldestLiveFood() {
  while (!liveFood_.empty()) {
    LiveEntry e = liveFood_.front();
    liveFood_.pop_front();
    // A sinking pellet loses its entry here but stays in liveCount_ until its own Withdraw lowers
    // it; lowering it here as well would count it twice.
    if (e.food->spawnSerial != e.serial || e.food->beingEat) continue;
    --liveCount_;
    NoteLeft(e.serial);
    return e.food;
  }
  return nullptr;
}

Food* FoodManager::SpawnFood(float power, Color foodColor, Vector3 spawningPosition, bool randomPosition) {
  Food* food = nullptr;
  // The limit matters only when no parked pellet waits. With maxLiveFood 600 and 600 counted, the
  // oldest pellet not sinking is moved; if all are sinking, a new object is made and the count
  // passes the limit.
  if (foodDiedList.empty() && maxLiveFood > 0 && liveCount_ >= maxLiveFood) food = TakeOldestLiveFood();
  if (food) {
    // Reused straight from the field: it keeps its collider, so its pairs start afresh.
    if (food->col) {
      food->col->SetEnabled(false);
      food->col->SetEnabled(true);
    }
  } else if (foodDiedList.empty()) {
    GameObject* pellet = Instantiate(foodPrefab, Vector3::zero(), Quaternion::identity());
    food = pellet ? pellet->GetComponent<Food>() : nullptr;
    if (!food) {
      Log::Error("FoodManager: the pellet template has no Food component; no pellet spawned");
      if (pellet) Destroy(pellet);
      return nullptr;
    }
  } else {
    food = foodDiedList.front();
    foodDiedList.erase(foodDiedList.begin());
    food->SetEnabled(true);
    if (food->col) food->col->SetEnabled(true);
  }
  food->SetEnabled(true);
  food->Init();
  food->SetSize(power);
  if (food->spriteRenderer) food->spriteRenderer->color = foodColor.WithAlpha(1.0f);
  Transform* t = food->transform();
  if (randomPosition) {
    MoveTransformOnCircle(t);
  } else {
    t->SetPosition(spawningPosition);
  }
  t->SetParent(transform(), true);
  // The fresh serial makes an older entry of this pellet stale. A pellet moved at the limit is
  // thus noted as one serial leaving and another coming.
  food->spawnSerial = nextSerial_++;
  liveFood_.push_back({food, food->spawnSerial});
  ++liveCount_;
  if (keepChanges_) changes_.push_back({food, food->spawnSerial, true});
  return food;
}

// Sinking pellets were noted when they started, so only the others are noted here. A sinking
// routine sees the destroy request and ends without putting its pellet on the emptied parked list.
void FoodManager::ResetAllFood() {
  if (keepChanges_) {
    for (const LiveEntry& e : liveFood_) {
      if (e.food->spawnSerial == e.serial && !e.food->beingEat) NoteLeft(e.serial);
    }
  }
  foodDiedList.clear();
  liveFood_.clear();
  liveCount_ = 0;
  for (Food* food : FindObjectsOfType<Food>(true)) Destroy(food->gameObject());
}

void FoodManager::MoveTransformOnCircle(Transform* foodTransform) {
  // On average half the pellets land beyond about 0.87 of spawnRange: half of a sphere's surface
  // lies within half a radius of its equator plane, and the root of 0.75 is 0.87.
  if (!isduelModeOn) {
    // A point of the sphere seen from above: anywhere on the disc, denser towards the rim.
    Vector3 p = Random::onUnitSphere() * spawnRange;
    foodTransform->SetPosition({p.x, 0.0f, p.z});
    return;
  }
  Camera* cam = Camera::main();
  if (!cam) {
    Log::Warning("FoodManager: no main camera in the duel; the pellet goes to the centre");
    foodTransform->SetPosition(Vector3::zero());
    return;
  }
  // The lower right corner of the screen: with the duel camera over the centre, the field
  // fills the rectangle the screen shows.
  Vector3 corner =
      cam->ScreenToWorldPoint({static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height())});
  float x = Random::Range(-corner.x, corner.x);
  float z = Random::Range(-corner.z, corner.z);
  foodTransform->SetPosition({x, 0.0f, z});
}

Color FoodManager::RandomFoodColor() const {
  if (foodColorRandomList.empty()) {
    if (!paletteMissingReported_) {
      Log::Error("FoodManager: foodColorRandomList is empty; pellets are drawn white");
      paletteMissingReported_ = true;
    }
    return Color::white();
  }
  int i = Random::Range(0, static_cast<int>(foodColorRandomList.size()));
  return foodColorRandomList[static_cast<size_t>(i)];
}

// Replacing before withdrawing keeps the eaten pellet from being its own replacement: it is not
// yet parked, and TakeOldestLiveFood passes over it while it is being eaten. In a duel the draw is
// skipped and every eaten pellet is replaced.
void FoodManager::OnPelletEaten(Food* food) {
  if (isduelModeOn || Random::value() <= kReplacementChance) {
    float power = Random::Range(kReplacementMinSize, kReplacementMaxSize);
    SpawnFood(power, RandomFoodColor(), Vector3::zero(), true);
  }
  Withdraw(food);
}

void FoodManager::Withdraw(Food* food) {
  // Park clears beingEat, so this test has to come first.
  if (!food->beingEat) NoteLeft(food->spawnSerial);  // a sinking one left as it started
  food->Park();
  food->spawnSerial = 0;  // its entry in the live list is stale now
  --liveCount_;
  foodDiedList.push_back(food);
  // Below the field's limit nothing takes pellets off the front, so the entries of eaten
  // ones would pile up for as long as the arena runs; drop them once they outnumber the rest.
  if (liveFood_.size() > 2 * static_cast<size_t>(std::max(liveCount_, 0)) + 64) {
    // With 600 pellets counted the sweep comes at 1265 entries and leaves at most 600, so its cost
    // is spread over many spawns.
    std::erase_if(liveFood_, [](const LiveEntry& e) { return e.food->spawnSerial != e.serial; });
  }
}

}  // namespace wl
