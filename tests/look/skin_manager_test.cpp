#include <gtest/gtest.h>

#include <set>

#include "look/skin_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "snake/color_template.h"

namespace wl {
namespace {

TEST(SkinManagerTest, NeverHandsOutTheFirstOrLastTemplate) {
  Random::InitState(3);
  Scene scene;
  SkinManager* skins = nullptr;
  scene.Build([&] {
    GameObject* o = scene.CreateGameObject("skins");
    skins = o->AddComponent<SkinManager>();
    for (int i = 0; i < 4; ++i) skins->availableColorTemplate.push_back(o->AddComponent<ColorTemplate>());
  });
  EXPECT_EQ(SkinManager::_instance, skins);
  std::set<ColorTemplate*> drawn;
  // With two entries allowed out of four, 200 draws make it practically certain that both turn up,
  // so one set comparison covers exclusion and coverage.
  for (int i = 0; i < 200; ++i) drawn.insert(skins->GetARandomColorTemplate());
  EXPECT_EQ(drawn, (std::set<ColorTemplate*>{skins->availableColorTemplate[1], skins->availableColorTemplate[2]}));
}

TEST(SkinManagerTest, ShortListsDoNotReachPastTheirEnd) {
  Scene scene;
  SkinManager* skins = nullptr;
  scene.Build([&] { skins = scene.CreateGameObject("skins")->AddComponent<SkinManager>(); });
  EXPECT_EQ(skins->GetARandomColorTemplate(), nullptr);
  ColorTemplate* only = skins->gameObject()->AddComponent<ColorTemplate>();
  // A single entry is both first and last, yet it is still handed out.
  skins->availableColorTemplate = {only};
  EXPECT_EQ(skins->GetARandomColorTemplate(), only);
}

TEST(SkinManagerTest, InstanceClearsWithItsScene) {
  {
    Scene scene;
    scene.Build([&] { scene.CreateGameObject("skins")->AddComponent<SkinManager>(); });
    EXPECT_NE(SkinManager::_instance, nullptr);
  }
  EXPECT_EQ(SkinManager::_instance, nullptr);
}

}  // namespace
}  // namespace wl
