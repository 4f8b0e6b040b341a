#pragma once
// Screens the screenshot option can open by name (`--screenshot F --screen NAME`). A stage
// plays the built scene headless, the way a player would get there (the menu, a press of
// play, a death), until its screen is showing; the shot is taken a few frames later.
//
// To add a screen: write a function that drives the game there and returns whether it got
// there, and add a row to the table in screen_stages.cpp.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/game_loop.h"
#include "platform/core/game_object.h"
#include "platform/input/key_code.h"
#include "scene/game_scene.h"

namespace wl {

class StageDriver {
 public:
  StageDriver(GameLoop& game, const GameSceneObjects& objects);

  GameLoop& game() { return game_; }
  const GameSceneObjects& objects() const { return objects_; }

  void Frames(int count);
  // Frames until `condition` holds (checked before each), at most `maxFrames`.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames);
  // Down in one frame, up in the next.
  void PressKey(KeyCode key);
  // A component on the scene's object of that name, or nullptr.
  template <class T>
  T* Find(std::string_view name) {
    GameObject* o = game_.scene().Find(name);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }

  // Until the main menu shows (the consent of a first launch accepted), then a few seconds
  // so the bots behind it spread out.
  bool Menu();
  // From the menu (reached first if need be), play, until the player's snake has grown into
  // the match.
  bool Match();
  // The player's snake dies; until the game-over screen shows.
  bool Die();
  // The game over's interstitial, closed once it lets itself be.
  bool CloseInterstitial();
  // From the game-over screen back to the menu.
  bool Home();
  // A computer snake's head put onto the player's body: it crashes, a kill for the player.
  void CrashASnakeIntoThePlayer();
  // From the menu, its looks controls: the mask screen (settled on its first page), or the
  // colour screen with its interstitial closed.
  bool MaskScreen();
  bool ColourScreen();
  // The menu, then its duel control, until the ready countdown shows.
  bool DuelReady();

 private:
  GameLoop& game_;
  const GameSceneObjects& objects_;
};

struct ScreenStage {
  std::string_view name;
  std::string_view what;  // one line for --help
  bool (*open)(StageDriver&);
};

std::span<const ScreenStage> ScreenStages();
const ScreenStage* FindScreenStage(std::string_view name);
// "menu, match, gameover": the names, for messages.
std::string ScreenStageNames();

}  // namespace wl
