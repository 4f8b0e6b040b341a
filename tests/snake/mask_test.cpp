/*
 * Checks how a mask number is classed, drawn at random and shown on a snake. A small scene holds a
 * catalogue of 73 sprite names and a snake whose MaskScript has eyes, mask, hat and smiley objects
 * to switch. The display tests call SetMask, then read which objects are active as a four-letter
 * picture and which sprite or colour they carry. Several set one mask before another, because each
 * call has to undo what the last one showed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "look/lookn_feel_display.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "snake/mask_manager.h"
#include "snake/mask_script.h"

namespace wl {
namespace {

class MaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed makes the 3000 draws of the random mask test the same on every run.
    Random::InitState(7);
    scene.Build([&] {
      catalogue = scene.CreateGameObject("masks")->AddComponent<MaskManager>();
      // The size matters: entries are numbered 0 to 72, and the tests count on 71 and 72, the last
      // two, being the hats.
      for (int i = 0; i < 73; ++i) catalogue->masks.push_back("mask_" + std::to_string(i));
      GameObject* snake = scene.CreateGameObject("snake");
      script = snake->AddComponent<MaskScript>();
      script->Eyes = scene.CreateGameObject("eyes", snake->transform());
      script->Mask = Part("mask", snake);
      script->Hat = Part("hat", snake);
      script->smiley = Part("smiley", snake);
      script->smileyRenderer = Part("smileyFace", snake)->GetComponent<SpriteRenderer>();
    });
  }
  // Each part gets a SpriteRenderer, since the tests read sprites and colours from it; the eyes
  // are made without one because they are just shown or hidden.
  GameObject* Part(const char* name, GameObject* parent) {
    GameObject* o = scene.CreateGameObject(name, parent->transform());
    o->AddComponent<SpriteRenderer>();
    return o;
  }
  // Which of eyes, mask, hat, smiley are shown, as a four-letter picture ("E-H-").
  std::string Shown() const {
    std::string s;
    s += script->Eyes->activeSelf() ? 'E' : '-';
    s += script->Mask->activeSelf() ? 'M' : '-';
    s += script->Hat->activeSelf() ? 'H' : '-';
    s += script->smiley->activeSelf() ? 'S' : '-';
    return s;
  }
  static std::string Sprite(GameObject* o) { return o->GetComponent<SpriteRenderer>()->sprite; }

  Scene scene;
  MaskManager* catalogue = nullptr;
  MaskScript* script = nullptr;
};

// Both sides of each boundary are checked: 64 to 70 are smileys and hats start at 71, so 70 and 71
// each belong to exactly one of the two kinds.
TEST_F(MaskTest, CatalogueNumbering) {
  EXPECT_FALSE(catalogue->IsHat(70));
  EXPECT_TRUE(catalogue->IsHat(71));
  EXPECT_TRUE(catalogue->IsHat(72));
  EXPECT_FALSE(MaskManager::IsSmiley(63));
  EXPECT_TRUE(MaskManager::IsSmiley(64));
  EXPECT_TRUE(MaskManager::IsSmiley(70));
  EXPECT_FALSE(MaskManager::IsSmiley(71));
}

TEST_F(MaskTest, RandomMaskCoversTheCatalogueAndHatsOftenerThanTheirShare) {
  int hats = 0;
  std::set<int> seen;
  const int draws = 3000;
  for (int i = 0; i < draws; ++i) {
    int m = catalogue->GetRandomMask();
    ASSERT_GE(m, 0);
    ASSERT_LE(m, 72);
    seen.insert(m);
    if (m >= 71) ++hats;
  }
  EXPECT_EQ(seen.size(), 73u);
  // A third of the draws are hats, plus the hats of the "any entry" third: about 0.34.
  EXPECT_NEAR(hats / double(draws), 1.0 / 3 + 2.0 / 73 / 3, 0.04);
}

TEST_F(MaskTest, NoMaskShowsThePlainEyes) {
  // A smiley is put on first, which hides the eyes, so -1 has to bring them back and not merely
  // leave things alone.
  script->SetMask(65);
  script->SetMask(-1);
  EXPECT_EQ(Shown(), "E---");
}

TEST_F(MaskTest, FaceMaskCoversTheEyes) {
  script->SetMask(3);
  EXPECT_EQ(Shown(), "-M--");
  EXPECT_EQ(Sprite(script->Mask), "mask_3");
}

TEST_F(MaskTest, SmileyWearsThePlayersRingOneColour) {
  LooknFeelDisplay* preview = nullptr;
  scene.Build([&] { preview = scene.CreateGameObject("preview")->AddComponent<LooknFeelDisplay>(); });
  // The colour is set before SetMask, which is when the smiley takes it. The face sprite goes to
  // smileyRenderer, while the tint goes to the renderer on the smiley object itself.
  preview->color1 = Color{0.1f, 0.2f, 0.3f, 0.4f};
  script->SetMask(65);
  EXPECT_EQ(Shown(), "---S");
  EXPECT_EQ(script->smileyRenderer->sprite, "mask_65");
  EXPECT_EQ(script->smiley->GetComponent<SpriteRenderer>()->color, preview->color1);
}

TEST_F(MaskTest, HatSitsAboveTheEyes) {
  script->SetMask(71);
  EXPECT_EQ(Shown(), "E-H-");
  EXPECT_EQ(Sprite(script->Hat), "mask_71");
}

TEST_F(MaskTest, NumberPastTheCatalogueShowsNoMask) {
  // Mask 3 hides the eyes first, so a number past 72 has to clear the old mask and show the eyes
  // again, just as -1 does.
  script->SetMask(3);
  script->SetMask(500);
  EXPECT_EQ(Shown(), "E---");
}

}  // namespace
}  // namespace wl
