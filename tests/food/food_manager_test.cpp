#include "food/food_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "food/food.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "support/food_field.h"

namespace wl {
namespace {

float GroundDistance(Vector3 p) { return std::sqrt(p.x * p.x + p.z * p.z); }

TEST(FoodManagerTest, FieldIsLaidOutHalfASecondAfterInitialisation) {
  FoodField w(200);
  w.StepSeconds(0.45f);
  EXPECT_TRUE(w.Pellets().empty());
  w.StepSeconds(0.1f);
  std::vector<Food*> pellets = w.Pellets();
  ASSERT_EQ(pellets.size(), 200u);
  int nearCentre = 0;
  for (Food* f : pellets) {
    Vector3 p = f->transform()->position();
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(GroundDistance(p), FoodField::kRange + 1e-3f);
    EXPECT_GE(f->foodValue, 2.0f);
    EXPECT_LE(f->foodValue, 6.0f);
    EXPECT_FLOAT_EQ(f->transform()->localScale().x, f->foodValue + 1.0f);
    EXPECT_EQ(f->gameObject()->tag, "Food");
    EXPECT_EQ(f->transform()->parent(), w.field->transform());
    EXPECT_TRUE(FoodField::IsPaletteColour(f->spriteRenderer->color));
    EXPECT_EQ(f->spriteRenderer->color.a, 1.0f) << "pellets are opaque whatever the palette says";
    EXPECT_TRUE(f->col->enabled());
    EXPECT_FALSE(f->beingEat);
    // The inner disc holding half the area.
    if (GroundDistance(p) < FoodField::kRange / std::sqrt(2.0f)) ++nearCentre;
  }
  // A sphere seen from above puts about 29% there, an even spread would put 50%.
  EXPECT_LT(nearCentre, 80);
  EXPECT_GT(nearCentre, 30);
}

TEST(FoodManagerTest, EveryInitializeRebuildsTheFieldFromNewPellets) {
  FoodField w(50);
  w.LayOut();
  std::vector<Food*> first = w.Pellets();
  first[0]->MoveAndDisappear(first[0]->transform());
  w.StepSeconds(0.4f);
  w.field->Initialize();
  w.LayOut();
  EXPECT_TRUE(w.field->foodDiedList.empty());
  EXPECT_EQ(w.Pellets().size(), 50u);
  EXPECT_EQ(w.LivePellets().size(), 50u);
}

TEST(FoodManagerTest, ExplicitPositionIsKeptExactlyInEitherMode) {
  const std::vector<Vector3> places = {{0, 0, 0}, {12.25f, 0, -3.5f}, {-90, 2, 400}};
  for (bool duel : {false, true}) {
    FoodField w(0, false);
    w.field->isduelModeOn = duel;
    for (Vector3 at : places) {
      Food* f = w.field->SpawnFood(4.0f, {1, 1, 1, 1}, at, false);
      EXPECT_EQ(f->transform()->position(), at) << (duel ? "duel" : "match");
    }
  }
}

TEST(FoodManagerTest, ParkedPelletsAreReusedOldestFirst) {
  FoodField w(0, false);
  std::vector<Food*> eaten;
  for (int i = 0; i < 6; ++i) {
    Food* f = w.field->SpawnFood(3.0f, {1, 0, 0, 1}, {static_cast<float>(i), 0, 0}, false);
    f->MoveAndDisappear(f->transform());
    w.StepFrame();  // a frame apart, so they park in this order
    eaten.push_back(f);
  }
  w.StepSeconds(0.5f);
  // A replacement takes the oldest parked pellet, so some of the first ones are back on the
  // field; the last one eaten was parked last.
  std::vector<Food*> parked = w.field->foodDiedList;
  ASSERT_FALSE(parked.empty());
  EXPECT_EQ(parked.back(), eaten.back());
  for (Food* f : parked) EXPECT_EQ(f->transform()->position(), Vector3(0, 1000, 0));

  for (Food* expected : parked) {
    Food* reused = w.field->SpawnFood(5.0f, {0, 0, 1, 1}, {7, 0, 7}, false);
    EXPECT_EQ(reused, expected);
    EXPECT_TRUE(reused->enabled());
    EXPECT_TRUE(reused->col->enabled());
    EXPECT_FALSE(reused->beingEat);
    EXPECT_EQ(reused->foodValue, 5.0f);
    EXPECT_EQ(reused->transform()->position(), Vector3(7, 0, 7));
  }
  EXPECT_TRUE(w.field->foodDiedList.empty());
}

// Eats every live pellet at once, waits for them to sink, and reports how many new pellets
// came onto the field and their powers.
struct Replacements {
  int count = 0;
  float minPower = 1e9f;
  float maxPower = -1e9f;
};

Replacements EatAll(FoodField& w) {
  for (Food* f : w.LivePellets()) f->MoveAndDisappear(f->transform());
  w.StepSeconds(0.4f);
  Replacements r;
  for (Food* f : w.LivePellets()) {
    ++r.count;
    r.minPower = std::min(r.minPower, f->foodValue);
    r.maxPower = std::max(r.maxPower, f->foodValue);
  }
  return r;
}

TEST(FoodManagerTest, OutsideTheDuelAboutHalfTheEatenPelletsAreReplacedBySmallerOnes) {
  FoodField w(600);
  w.LayOut();
  Replacements r = EatAll(w);
  EXPECT_GT(r.count, 255);
  EXPECT_LT(r.count, 345);
  EXPECT_GE(r.minPower, 1.0f);
  EXPECT_LE(r.maxPower, 2.5f);
}

TEST(FoodManagerTest, AReplacementIsNeverTheEatenPelletItself) {
  FoodField w(0, false);
  w.field->isduelModeOn = true;  // always replaced
  Food* eaten = w.field->SpawnFood(3.0f, {1, 0, 0, 1}, Vector3::zero(), false);
  eaten->MoveAndDisappear(eaten->transform());
  w.StepSeconds(0.4f);
  std::vector<Food*> live = w.LivePellets();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NE(live[0], eaten);
  EXPECT_EQ(w.field->foodDiedList, std::vector<Food*>{eaten});
}

TEST(FoodManagerTest, InTheDuelEveryEatenPelletIsReplaced) {
  FoodField w(0, false);
  w.EnterDuel();
  w.field->isduelModeOn = true;
  for (int i = 0; i < 40; ++i) w.field->SpawnFood(3.0f, {1, 0, 0, 1}, {static_cast<float>(i), 0, 0}, false);
  Replacements r = EatAll(w);
  EXPECT_EQ(r.count, 40);
  EXPECT_GE(r.minPower, 1.0f);
  EXPECT_LE(r.maxPower, 2.5f);
}

TEST(FoodManagerTest, DuelFieldHoldsSixtyPelletsInsideTheCameraView) {
  FoodField w(600);
  w.EnterDuel();
  w.LayOut();
  EXPECT_EQ(w.field->foodQuantity, 60);
  EXPECT_EQ(w.field->spawnRange, 12.0f);
  std::vector<Food*> pellets = w.Pellets();
  ASSERT_EQ(pellets.size(), 60u);
  const float halfHeight = w.camera->orthographicSize;
  const float halfWidth = halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  for (Food* f : pellets) {
    Vector3 p = f->transform()->position();
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(std::abs(p.x), halfWidth + 1e-3f);
    EXPECT_LE(std::abs(p.z), halfHeight + 1e-3f);
  }
  // The quantity stays 60 for later spawns until a match reset sets it back.
  w.field->Initialize();
  w.LayOut();
  EXPECT_EQ(w.field->foodQuantity, 60);
}

TEST(FoodManagerTest, ResetAllFoodEmptiesTheFieldAndLaterSpawnsMakeNewPellets) {
  FoodField w(30);
  w.LayOut();
  std::vector<Food*> old = w.Pellets();
  for (int i = 0; i < 5; ++i) old[static_cast<size_t>(i)]->MoveAndDisappear(old[static_cast<size_t>(i)]->transform());
  w.StepSeconds(0.4f);
  ASSERT_FALSE(w.field->foodDiedList.empty());
  w.field->ResetAllFood();
  EXPECT_TRUE(w.field->foodDiedList.empty());
  w.StepFrame();
  EXPECT_TRUE(w.Pellets().empty());
  Food* fresh = w.field->SpawnFood(2.0f, {1, 0, 0, 1}, Vector3::zero(), false);
  EXPECT_EQ(w.Pellets().size(), 1u);
  EXPECT_TRUE(fresh->enabled());
}

// Steady play: pellets are eaten and strewn again, over and over; as long as a parked pellet
// waits, no spawn makes a new object.
TEST(FoodManagerTest, ALongRunMakesNoNewPelletWhileParkedOnesWait) {
  FoodField w(600);
  w.LayOut();
  size_t objects = w.Pellets().size();
  int reusedSpawns = 0;
  for (int round = 0; round < 40; ++round) {
    std::vector<Food*> live = w.LivePellets();
    for (size_t i = 0; i < live.size(); i += 7) live[i]->MoveAndDisappear(live[i]->transform());
    w.StepSeconds(0.4f);
    objects = w.Pellets().size();  // replacements may have had nothing parked to reuse
    // Remains of a snake: pellets put down one by one.
    for (int i = 0; i < 60; ++i) {
      bool parkedWaiting = !w.field->foodDiedList.empty();
      w.field->SpawnFood(5.0f, {0, 1, 0, 1}, {static_cast<float>(i), 0, 1}, false);
      size_t now = w.Pellets().size();
      if (parkedWaiting) {
        ASSERT_EQ(now, objects) << "round " << round << ", pellet " << i;
        ++reusedSpawns;
      }
      objects = now;
    }
  }
  EXPECT_GT(reusedSpawns, 1000);
}

TEST(FoodManagerTest, AnEmptyPaletteIsReportedAndPelletsAreWhite) {
  FoodField w(0, false);
  w.field->foodColorRandomList.clear();
  int warnings = Log::WarningCount();
  EXPECT_EQ(w.field->RandomFoodColor(), Color::white());
  EXPECT_EQ(w.field->RandomFoodColor(), Color::white());
  EXPECT_EQ(Log::WarningCount(), warnings + 1);
}

TEST(FoodManagerTest, APelletTemplateWithoutFoodSpawnsNothing) {
  FoodField w(0, false);
  w.field->foodPrefab = [](Scene& s) { return s.CreateGameObject("NotAPellet"); };
  EXPECT_EQ(w.field->SpawnFood(2.0f, {1, 1, 1, 1}, Vector3::zero(), false), nullptr);
  w.StepFrame();
  EXPECT_EQ(w.scene.Find("NotAPellet"), nullptr);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

TEST(FoodManagerTest, PastTheLimitTheOldestPelletOnTheFieldMovesToTheNewSpot) {
  FoodField w(20);
  w.field->maxLiveFood = 25;
  w.LayOut();
  std::vector<Food*> field = w.Pellets();
  ASSERT_EQ(field.size(), 20u);
  // Remains strewn at one spot: five fit, then the oldest field pellets are moved there.
  for (int i = 0; i < 10; ++i) w.field->SpawnFood(3.0f, Color::red(), {1.0f * i, 0, 0}, false);
  w.StepFrame();
  EXPECT_EQ(w.Pellets().size(), 25u) << "no pellet object beyond the limit";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(field[static_cast<size_t>(i)]->transform()->position(), Vector3(5.0f + i, 0, 0)) << i;
    EXPECT_FLOAT_EQ(field[static_cast<size_t>(i)]->foodValue, 3.0f);
    EXPECT_TRUE(field[static_cast<size_t>(i)]->col->isActiveAndEnabled());
  }
  // A pellet being eaten is never the one taken, and eating frees a place under the limit.
  Food* eaten = field[5];
  eaten->MoveAndDisappear(eaten->transform());
  w.field->SpawnFood(3.0f, Color::red(), {50, 0, 0}, false);
  EXPECT_TRUE(eaten->beingEat);
  EXPECT_EQ(field[6]->transform()->position(), Vector3(50, 0, 0));
  w.StepSeconds(0.5f);
  EXPECT_LE(w.LivePellets().size(), 25u);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// A reader's copy of the field kept from its changes alone, checked against the field itself
// through every way a pellet comes and goes: the lay-out, eating (with its replacements), the
// limit moving the oldest pellets on, withdrawal and a rebuild of the whole field.
class FieldCopy {
 public:
  explicit FieldCopy(FoodManager& field) : field_(field) {}

  void Update() {
    field_.TakeFieldChanges(changes_);
    for (const FoodManager::FieldChange& c : changes_) {
      if (c.came) {
        EXPECT_TRUE(serials_.empty() || serials_.back() < c.serial) << "changes come oldest first";
        serials_.push_back(c.serial);
      } else {
        std::erase(serials_, c.serial);
      }
    }
  }
  std::vector<uint64_t> OnField() const {
    std::vector<uint64_t> out;
    field_.ForEachLiveFood([&](const Food* f) { out.push_back(f->spawnSerial); });
    return out;
  }
  const std::vector<uint64_t>& serials() const { return serials_; }

 private:
  FoodManager& field_;
  std::vector<FoodManager::FieldChange> changes_;
  std::vector<uint64_t> serials_;
};

TEST(FoodManagerTest, AReaderKeepsTheFieldFromItsChangesAlone) {
  FoodField w(30);
  w.field->maxLiveFood = 34;
  w.LayOut();
  FieldCopy copy(*w.field);
  copy.Update();
  ASSERT_EQ(copy.serials().size(), 30u) << "the first call lists the field";
  auto agree = [&](const char* after) {
    copy.Update();
    EXPECT_EQ(copy.serials(), copy.OnField()) << after;
  };
  std::vector<Food*> pellets = w.LivePellets();
  for (int i = 0; i < 6; ++i)
    pellets[static_cast<size_t>(i)]->MoveAndDisappear(pellets[static_cast<size_t>(i)]->transform());
  agree("pellets started sinking");
  w.StepSeconds(0.5f);
  agree("the eaten ones were parked and some replaced");
  for (int i = 0; i < 12; ++i) w.field->SpawnFood(2.0f, Color::red(), {2.0f * i, 0, 0}, false);
  agree("the limit moved the oldest pellets on");
  w.field->Withdraw(w.LivePellets().front());
  agree("one was withdrawn");
  w.field->Initialize();
  w.LayOut();
  agree("the field was rebuilt");
  EXPECT_EQ(copy.serials().size(), 30u);
}

}  // namespace
}  // namespace wl
