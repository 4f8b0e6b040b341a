#pragma once
// The duel's part of the scene, laid out on the 1920 x 1080 reference canvas: the menu's
// duel control, the "looking for players" panel, the ready countdown, the duel clock, the
// marker over the player's snake, the won and lost screen, and the duel object with its
// controller, wired into the match controller's fields.
#include <vector>

#include "platform/core/scene.h"
#include "platform/math/vector2.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace wl {

class Button;
class DuelModeController;
class DuelReadyCountdown;
class DuelResultPanel;
class GameManager;
class GameObject;
class TimerCountdown;
class UpdateUIImageOverSprite;
struct GameSceneObjects;

struct DuelSceneObjects {
  DuelModeController* controller = nullptr;  // on the match controller's duelModeObject
  GameObject* lookingForPlayersPanel = nullptr;
  DuelReadyCountdown* readyCountdown = nullptr;  // on duelReadyCount
  TimerCountdown* timer = nullptr;               // on duelTimer
  // Over the player's head, one on the ready countdown and one on the duel clock.
  std::vector<UpdateUIImageOverSprite*> markers;
  DuelResultPanel* resultPanel = nullptr;  // on gameOverDuelCanvas
  Button* homeButton = nullptr;            // on the won and lost screen
  Button* replayButton = nullptr;
};

// The menu's duel control, on the menu card at `position`; the match objects wire it.
ui::ButtonParts BuildDuelMenuButton(Scene& scene, GameObject* card, Vector2 position);

// The duel's screens on the match canvas, into `gm`'s duel screen fields and `out`: its HUD
// (the ready countdown and the clock, each with the marker over the player's snake), built
// under the scoreboard and the steering controls, and the screens that cover the arena
// (the set-up panel, the result), built over them.
void BuildDuelHud(Scene& scene, const Tuning& tuning, GameObject* canvas, GameManager& gm, DuelSceneObjects& out);
void BuildDuelScreens(Scene& scene, const Tuning& tuning, GameObject* canvas, GameManager& gm, DuelSceneObjects& out);

// The duel object (inactive) with its controller, wired to the screens already in `out`,
// to the camera and the player's snake; the menu's duel control activates it.
void BuildDuelMode(Scene& scene, const Tuning& tuning, GameManager& gm, const GameSceneObjects& objects,
                   DuelSceneObjects& out);

}  // namespace wl
