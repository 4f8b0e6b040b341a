#pragma once
// The real game scene, headless, at the main menu of a player who accepted the terms before,
// with a player's hands on the look screens: clicks land where the controls are drawn, at a
// 1280 x 720 window. Opening the colour screen closes the house ad that comes with it.
#include <functional>
#include <memory>
#include <string>

#include "desktop/desktop_player.h"
#include "look/color_selection_manager.h"
#include "look/lookn_feel_display.h"
#include "look/mask_gui_script.h"
#include "platform/core/game_object.h"
#include "platform/prefs/preference_store.h"
#include "support/scenario.h"

namespace wl {

class LookScreensFixture {
 public:
  // `seed` writes stored preferences before the scene is built.
  explicit LookScreensFixture(std::function<void(PreferenceStore&)> seed = {});
  ~LookScreensFixture();

  Scenario& s() { return *scenario_; }
  DesktopPlayer& player() { return *player_; }
  const LookScreens& looks() const { return scenario_->objects().looks; }
  LooknFeelDisplay* preview() const { return looks().preview; }
  GameObject* Find(const std::string& name) const;

  void Click(const GameObject* control) { player_->Click(control); }
  void Click(const std::string& name) { Click(Find(name)); }
  // A press and release at a point of a control's rect, (0, 0) its bottom-left, (1, 1) its top-right.
  void ClickAt(const GameObject* control, float u, float v);
  void OpenColours();
  // The house ad that comes with the colour screen, closed as soon as it lets itself be.
  void CloseTheAd();
  void OpenMasks();

 private:
  std::unique_ptr<Scenario> scenario_;
  std::unique_ptr<DesktopPlayer> player_;
};

bool On(const GameObject* o);

}  // namespace wl
