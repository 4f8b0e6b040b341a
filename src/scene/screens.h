#pragma once
// The screens of the game, laid out on the 1920 x 1080 reference canvas:
// - start screens (made before the match objects): the event system that routes pointers to
//   the interface, the start-up loading screen, the main menu, and beside it the look board
//   with the mask and colour screens (scene/look_screens);
// - match screens: the in-game screen (points, sprint indicator), the scoreboard, the
//   steering controls with the sprint and home controls, the game-over screen, the loading
//   screen of a teardown and the overlay of a rewarded continue, set straight into the
//   match controller's fields; the duel's screens (scene/duel_screens) among them.
// Canvases draw menu (5) < match (10) < start-up loading (100).
#include "platform/core/scene.h"
#include "scene/look_screens.h"
#include "scene/tuning.h"

namespace wl {

class AdManager;
class Button;
class Camera;
class EventSystem;
class GameManager;
class GameObject;
class InputField;
class LoadingProgress;
class MainMenuGUI;
class MenuCamera;
class Population;
class SliderAnimation;
class Snake;
class Text;
struct MatchSceneObjects;

// The menu's controls beyond play, duel and the looks: the partner-mode play, the statistics,
// the gear and its sliding panel with settings, rate, share and new game.
struct MenuControls {
  Button* tournamentButton = nullptr;  // the partner-mode play
  Button* statsButton = nullptr;
  Button* gearButton = nullptr;
  SliderAnimation* gearPanel = nullptr;
  Button* settingsButton = nullptr;
  Button* rateButton = nullptr;
  Button* shareButton = nullptr;
  Button* newGameButton = nullptr;
  Text* shareNotice = nullptr;
};

struct StartScreens {
  EventSystem* eventSystem = nullptr;
  GameObject* loadingUI = nullptr;  // shown at start-up until the pool is ready
  LoadingProgress* loadingProgress = nullptr;
  GameObject* menuUI = nullptr;  // the main menu, shown by the pool
  GameObject* lnf = nullptr;     // the look board beside the menu
  LookScreens looks;             // the mask and colour screens, and the board
  MainMenuGUI* mainMenu = nullptr;
  InputField* nameField = nullptr;
  Button* playButton = nullptr;  // wired to the match controller by the match objects
  Button* leaderboardButton = nullptr;
  Button* achievementsButton = nullptr;
  Button* duelButton = nullptr;      // likewise
  Button* onlineButton = nullptr;    // joins the online arena; wired by the online builder
  MenuCamera* menuCamera = nullptr;  // its follow camera is wired by the match objects
  MenuControls menu;
};

StartScreens BuildStartScreens(Scene& scene, const Tuning& tuning, Camera* mainCamera);

// Builds the match screens into `gm`'s screen fields and the steering controls into `out`.
void BuildMatchScreens(Scene& scene, const Tuning& tuning, GameManager& gm, Population& population,
                       AdManager* adManager, Snake* playerSnake, MatchSceneObjects& out);

}  // namespace wl
