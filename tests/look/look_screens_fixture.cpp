/*
 * Builds a whole scenario at the main menu and drives its look screens through simulated input, so
 * tests take the same route as a player. The constructor sets the window size, builds the scene
 * and runs frames until the menu shows; each opener then clicks a menu button, waits two frames
 * and checks that its screen is up. Failures are reported with EXPECT, so a test carries on after
 * one.
 */
#include "look/look_screens_fixture.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/house_ad_view.h"
#include "scene/service_screens.h"

namespace wl {

// Looks at the whole chain of parents, so a control under a hidden screen counts as off. Null
// counts as off too.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

LookScreensFixture::LookScreensFixture(std::function<void(PreferenceStore&)> seed) {
  // Set before the scene is built, because clicks are worked out from where controls lie in this
  // window.
  Screen::SetSize(1280, 720);
  ScenarioOptions options;
  options.beforeBuild = std::move(seed);
  scenario_ = std::make_unique<Scenario>(ReturningPlayer(options));
  player_ = std::make_unique<DesktopPlayer>(*scenario_);
  // Waits at most 1200 frames, 20 seconds at 60 a second.
  EXPECT_TRUE(player_->FramesUntil([&] { return On(scenario_->objects().menuUI); }, 60 * 20));
  player_->Frames(2);
}

LookScreensFixture::~LookScreensFixture() {
  // The player goes first, since it was built on the scenario.
  player_.reset();
  scenario_.reset();
  Screen::SetSize(1920, 1080);
}

GameObject* LookScreensFixture::Find(const std::string& name) const {
  GameObject* o = scenario_->scene().Find(name);
  EXPECT_NE(o, nullptr) << name;
  return o;
}

void LookScreensFixture::ClickAt(const GameObject* control, float u, float v) {
  const RectTransform* rt = control->GetComponent<RectTransform>();
  const Rect r = rt->canvasRect();
  const Vector2 at = rt->canvas()->CanvasToScreen({r.x + r.width * u, r.y + r.height * v});
  // Press and release take a frame each, so the scene sees both.
  player_->Frame([&] { Input::PointerDown(Input::kMousePointerId, at); });
  player_->Frame([&] { Input::PointerUp(Input::kMousePointerId, at); });
}

void LookScreensFixture::OpenColours() {
  Click(looks().coloursButton->gameObject());
  player_->Frames(2);
  EXPECT_TRUE(On(looks().skinsCanvas));
  CloseTheAd();
}

void LookScreensFixture::CloseTheAd() {
  GameObject* close = scenario_->objects().services.interstitialClose->gameObject();
  // The close button appears only after a while, so up to 180 frames are allowed.
  EXPECT_TRUE(player_->FramesUntil([&] { return On(close); }, 60 * 3)) << "no ad over the colour screen";
  Click(close);
  EXPECT_FALSE(On(scenario_->objects().services.adView->interstitial));
}

void LookScreensFixture::OpenMasks() {
  Click(looks().masksButton->gameObject());
  player_->Frames(2);
  EXPECT_TRUE(On(looks().maskCanvas));
}

}  // namespace wl
