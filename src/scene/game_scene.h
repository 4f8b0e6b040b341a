#pragma once
// Builds the game's one scene: the arena, the camera, the snake pool, the food field, the
// player's snake, the colour templates and the look keepers, the screens (scene/screens),
// the match objects and the services' screens (scene/service_screens), and hands back the
// objects other builders and tests need to reach. Or a match alone, with no screen at all.
#include <vector>

#include "platform/core/scene.h"
#include "scene/look_screens.h"
#include "scene/match_objects.h"
#include "scene/online_screens.h"
#include "scene/screens.h"
#include "scene/service_screens.h"
#include "scene/settings_screen.h"
#include "scene/tuning.h"

namespace wl {

class AudioScript;
class AudioSource;
class Button;
class SoundCues;
class Camera;
class ColorTemplate;
class EventSystem;
class FoodManager;
class GameObject;
class InputField;
class LoadingProgress;
class LooknFeelDisplay;
class MainMenuGUI;
class MenuCamera;
class MaskManager;
class SkinManager;
class Snake;
class SnakeManager;
class Transform;

struct GameSceneObjects {
  Camera* mainCamera = nullptr;
  GameObject* arenaGround = nullptr;
  SnakeManager* snakeManager = nullptr;
  FoodManager* foodManager = nullptr;
  // A fixed object, inactive until a match activates it.
  GameObject* playerSnakeObject = nullptr;
  Snake* playerSnake = nullptr;
  std::vector<Transform*> playerSpawnPoints;
  std::vector<ColorTemplate*> colorTemplates;  // scene order
  ColorTemplate* playerColorTemplate = nullptr;
  LooknFeelDisplay* looknFeel = nullptr;
  MaskManager* maskManager = nullptr;
  SkinManager* skinManager = nullptr;
  // Screens the pool switches when it is ready: the loading screen goes, the menu and the
  // look board come.
  GameObject* loadingUI = nullptr;
  GameObject* menuUI = nullptr;
  GameObject* lnf = nullptr;
  // The look screens, and the look preview on the board, which wakes when the board is
  // first shown (looknFeel is the same preview).
  LookScreens looks;
  EventSystem* eventSystem = nullptr;
  LoadingProgress* loadingProgress = nullptr;
  MainMenuGUI* mainMenu = nullptr;
  InputField* nameField = nullptr;
  Button* playButton = nullptr;
  Button* duelButton = nullptr;    // starts a duel
  Button* onlineButton = nullptr;  // joins the online arena at the server address of the settings
  MenuCamera* menuCamera = nullptr;
  MenuControls menu;  // the statistics, the gear panel and the rest of the menu's buttons
  // The settings screen (on the match controller's settingsCanvas).
  SettingsScreen settings;
  // The background music and the keeper of the sound settings; the game's short sounds.
  AudioSource* bgMusic = nullptr;
  AudioScript* audioScript = nullptr;
  SoundCues* soundCues = nullptr;
  // The match controller, the population, the controls and the match screens.
  MatchSceneObjects match;
  // The menu's buttons to the game services' screens.
  Button* leaderboardButton = nullptr;
  Button* achievementsButton = nullptr;
  // The outside services' screens, the side screens, effects and debug tools.
  ServiceSceneObjects services;
  // Online play: the online match and its notice.
  OnlineSceneObjects online;
};

// How much of the game a scene holds beside the match itself.
struct MatchBuild {
  // false: a match with no screen at all, for servers and benchmarks: no camera, canvases,
  // texts, images, fonts, sounds or ads, and no names under the heads. The snake pool, the
  // food field, the population with its ranking and crown, the match controller and its run
  // keepers play as behind the screens: the computer snakes play as soon as the pool is
  // loaded, and the player's snake, built inactive, plays from GameManager::OnPlayButton.
  // Only the objects of the match are set in what BuildGameScene returns.
  bool screens = true;
};

// Builds everything inside one Scene::Build, so all components wake together once wired.
GameSceneObjects BuildGameScene(Scene& scene, const Tuning& tuning = Tuning{}, MatchBuild build = {});

}  // namespace wl
