#include "scene/match_objects.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/is_manager.h"
#include "controls/arrow_controller.h"
#include "controls/camera_manager.h"
#include "controls/joy_stick_manager.h"
#include "match/game_manager.h"
#include "match/run_summary.h"
#include "platform/core/game_object.h"
#include "platform/input/joystick.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "progress/achievement_manager.h"
#include "progress/player_stats_manager.h"
#include "progress/player_stats_panel.h"
#include "scene/game_scene.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

constexpr Color kPanel = Color(0.05f, 0.06f, 0.09f, 0.72f);
constexpr Color kShade = Color(0.03f, 0.03f, 0.05f, 0.9f);
constexpr Color kClear = Color(1, 1, 1, 0);
// The duel has exactly four snakes: the player and three bots.
constexpr int kDuelScoreboardRows = 4;

// Layout helpers: anchor and pivot as fractions, position and size in canvas units.
GameObject* Ui(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
               Vector2 position, Vector2 size) {
  GameObject* o = scene.CreateGameObject(name, parent->transform());
  o->AddComponent<RectTransform>()->Set(anchor, pivot, position, size);
  return o;
}

GameObject* MakeScreen(Scene& scene, const std::string& name, GameObject* parent, bool active = false) {
  GameObject* o = scene.CreateGameObject(name, parent->transform());
  o->AddComponent<RectTransform>()->Stretch();
  o->SetActive(active);
  return o;
}

Image* Fill(GameObject* o, Color color, bool catchesPointer = false) {
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

Text* Label(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
            Vector2 position, Vector2 size, const std::string& text, int fontSize, TextAnchor alignment) {
  auto* label = Ui(scene, name, parent, anchor, pivot, position, size)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->shadow = true;
  return label;
}

Button* MakeButton(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& caption) {
  GameObject* o = Ui(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
  auto* image = o->AddComponent<Image>();
  image->color = Color(0.18f, 0.55f, 0.34f, 1.0f);
  auto* button = o->AddComponent<Button>();
  Text* label = Label(scene, name + "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, caption, 44,
                      TextAnchor::MiddleCenter);
  label->bold = true;
  return button;
}

// One column pair of the scoreboard: rows from the top down.
void BuildScoreboard(Scene& scene, GameObject* board, int rows, std::vector<Text*>& names, std::vector<Text*>& scores) {
  const float rowHeight = 42.0f;
  GameObject* panel = Ui(scene, "Panel", board, {1, 1}, {1, 1}, {-24, -24}, {420, rows * rowHeight + 24});
  Fill(panel, kPanel);
  for (int i = 0; i < rows; ++i) {
    const float y = -12.0f - i * rowHeight;
    names.push_back(Label(scene, "Name" + std::to_string(i), panel, {0, 1}, {0, 1}, {16, y}, {290, rowHeight}, "",
                          30, TextAnchor::MiddleLeft));
    scores.push_back(Label(scene, "Score" + std::to_string(i), panel, {1, 1}, {1, 1}, {-16, y}, {110, rowHeight}, "",
                           30, TextAnchor::MiddleRight));
  }
}

Joystick* BuildJoystick(Scene& scene, const std::string& name, GameObject* parent, const Tuning& t, bool leftSide) {
  const float x = leftSide ? t.joystickInset : -t.joystickInset;
  GameObject* area = Ui(scene, name, parent, {leftSide ? 0.0f : 1.0f, 0.0f}, {leftSide ? 0.0f : 1.0f, 0.0f},
                        {x, t.joystickInset}, {t.joystickSize, t.joystickSize});
  Fill(area, kClear, true);
  auto* stick = area->AddComponent<Joystick>();
  GameObject* base = Ui(scene, "Background", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {t.joystickSize, t.joystickSize});
  Image* baseImage = Fill(base, Color(1, 1, 1, 0.22f));
  baseImage->sprite = "shadow";
  GameObject* knob = Ui(scene, "Handle", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {t.joystickSize * 0.4f, t.joystickSize * 0.4f});
  Fill(knob, Color(1, 1, 1, 0.7f))->sprite = "shadow";
  stick->background = base->GetComponent<RectTransform>();
  stick->handle = knob->GetComponent<RectTransform>();
  stick->movementRange = t.joystickRange;
  area->SetActive(false);
  return stick;
}

ArrowController* BuildArrowArea(Scene& scene, const std::string& name, GameObject* parent, bool leftHalf,
                                SpriteRenderer* arrowSprite, Image* arrowImage) {
  GameObject* area = Ui(scene, name, parent, {leftHalf ? 0.0f : 0.5f, 0.0f}, {0, 0}, {0, 0}, {0, 0});
  auto* rect = area->GetComponent<RectTransform>();
  rect->anchorMin = {leftHalf ? 0.0f : 0.5f, 0.0f};
  rect->anchorMax = {leftHalf ? 0.5f : 1.0f, 1.0f};
  rect->sizeDelta = {0, 0};
  Fill(area, kClear, true);
  auto* arrow = area->AddComponent<ArrowController>();
  arrow->_arrowSprite = arrowSprite;
  arrow->_arrowImage = arrowImage;
  arrow->defaultArrowPosition = arrowSprite->transform()->localPosition();
  area->SetActive(false);
  return arrow;
}

}  // namespace

MatchSceneObjects BuildMatchObjects(Scene& scene, const Tuning& t, const GameSceneObjects& objects) {
  MatchSceneObjects out;

  // Keepers of the run.
  GameObject* controller = scene.CreateGameObject("GameManager");
  GameManager* gm = out.gameManager = controller->AddComponent<GameManager>();
  out.statsManager = controller->AddComponent<PlayerStatsManager>();
  out.achievementManager = controller->AddComponent<AchievementManager>();
  out.runSummary = controller->AddComponent<RunSummary>();
  GameObject* ads = scene.CreateGameObject("Ads");
  out.adManager = ads->AddComponent<AdManager>();
  out.isManager = ads->AddComponent<ISManager>();
  gm->_statsManager = out.statsManager;
  gm->playerSnake = objects.playerSnakeObject;
  gm->cam = objects.mainCamera;
  gm->mainMenuCanvas = objects.menuUI;
  gm->snakeLooknFellBoard = objects.lnf;

  // The population.
  GameObject* populationObject = scene.CreateGameObject("Population");
  Population* population = out.population = populationObject->AddComponent<Population>();
  population->superbig = t.populationSuperbig;
  population->reallybig = t.populationReallybig;
  population->big = t.populationBig;
  population->medium = t.populationMedium;
  population->small = t.populationSmall;
  population->MaxPopulation = t.maxPopulation;
  population->spawnCircleLenght = t.spawnCircleLenght;
  population->transparentPercent = t.transparentPercent;
  population->noMaskPercent = t.noMaskPercent;

  // The camera follows the player's head.
  if (objects.mainCamera != nullptr) {
    out.cameraManager = objects.mainCamera->gameObject()->AddComponent<CameraManager>();
    out.cameraManager->playerSnake = objects.playerSnake;
  }

  // Screens.
  GameObject* canvas = out.matchCanvas = scene.CreateGameObject("MatchCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 10;
  canvas->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};

  gm->InGameCanvas = MakeScreen(scene, "InGameCanvas", canvas);
  gm->InGameLenghtText = Label(scene, "InGameLenghtText", gm->InGameCanvas, {0, 1}, {0, 1}, {32, -24}, {500, 70}, "",
                               52, TextAnchor::MiddleLeft);
  gm->InGameLenghtText->bold = true;

  gm->scoreboardCanvas = MakeScreen(scene, "ScoreboardCanvas", canvas);
  BuildScoreboard(scene, gm->scoreboardCanvas, t.scoreboardRows, population->nameText, population->scoreText);
  gm->scoreboardCanvas_Duel = MakeScreen(scene, "ScoreboardCanvas_Duel", canvas);
  BuildScoreboard(scene, gm->scoreboardCanvas_Duel, kDuelScoreboardRows, population->nameTextDuel, population->scoreTextDuel);

  // Steering: both layouts of both modes; the manager switches on the one the settings pick.
  gm->InGameJoystickCanvas = MakeScreen(scene, "InGameJoystickCanvas", canvas);
  out.joyStickManager = gm->InGameJoystickCanvas->AddComponent<JoyStickManager>();
  GameObject* arrowImageObject = Ui(scene, "ArrowImage", gm->InGameJoystickCanvas, {0, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Image* arrowImage = Fill(arrowImageObject, Color(1, 1, 1, 0.0f));
  arrowImageObject->SetActive(false);
  GameObject* arrowObject = nullptr;
  if (objects.playerSnake != nullptr && objects.playerSnake->snakeHead != nullptr) {
    arrowObject = scene.CreateGameObject("Arrow", objects.playerSnake->snakeHead->transform());
  } else {
    arrowObject = scene.CreateGameObject("Arrow");
  }
  arrowObject->transform()->SetLocalPosition({0, 0, 3});
  auto* arrowSprite = arrowObject->AddComponent<SpriteRenderer>();
  arrowSprite->sprite = "snake_glow";
  arrowSprite->color = Color(1, 1, 1, 0);
  arrowSprite->sortingOrder = t.crownOrder;
  arrowObject->SetActive(false);
  out.leftArrowController = BuildArrowArea(scene, "LeftArrowController", gm->InGameJoystickCanvas, true, arrowSprite, arrowImage);
  out.rightArrowController = BuildArrowArea(scene, "RightArrowController", gm->InGameJoystickCanvas, false, arrowSprite, arrowImage);
  out.leftJoyStick = BuildJoystick(scene, "LeftJoyStick", gm->InGameJoystickCanvas, t, true);
  out.rightJoyStick = BuildJoystick(scene, "RightJoyStick", gm->InGameJoystickCanvas, t, false);
  out.joyStickManager->leftJoyStick = out.leftJoyStick;
  out.joyStickManager->rightJoyStick = out.rightJoyStick;
  out.joyStickManager->leftArrowController = out.leftArrowController;
  out.joyStickManager->rightArrowController = out.rightArrowController;
  out.joyStickManager->arrowImage = arrowImage;
  Button* home = MakeButton(scene, "InGameHomeButton", gm->InGameJoystickCanvas, {0, 1}, {110, -150}, {160, 80}, "Home");
  home->onClick.AddListener([gm] { gm->OnGameOverPlayButton(); });
  gm->inGameJoystickHomeButton = home->gameObject();
  gm->inGameJoystickHomeButton->SetActive(false);

  gm->Speed = Label(scene, "Speed", canvas, {0.5f, 1}, {0.5f, 1}, {0, -24}, {400, 60}, "SPRINT", 40,
                    TextAnchor::MiddleCenter)->gameObject();
  gm->Speed->SetActive(false);

  // Game over.
  gm->gameOverCanvas = MakeScreen(scene, "GameOverCanvas", canvas);
  Fill(gm->gameOverCanvas, kPanel, true);
  Label(scene, "GameOverTitle", gm->gameOverCanvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {900, 110}, "Game Over", 88,
        TextAnchor::MiddleCenter)->bold = true;
  gm->GameOverLenghtText = Label(scene, "GameOverLenghtText", gm->gameOverCanvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, 140}, {700, 90}, "", 64, TextAnchor::MiddleCenter);
  gm->gameOverImage = Ui(scene, "GameOverImage", gm->gameOverCanvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {10, 10});
  gm->duelWonImage = Ui(scene, "DuelWonImage", gm->gameOverCanvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {10, 10});
  gm->duelWonImage->SetActive(false);
  Button* goHome = MakeButton(scene, "HomeButton", gm->gameOverCanvas, {0.5f, 0.5f}, {-300, -40}, {260, 100}, "Home");
  goHome->onClick.AddListener([gm] { gm->OnGameOverPlayButton(); });
  Button* replay = MakeButton(scene, "ReplayButton", gm->gameOverCanvas, {0.5f, 0.5f}, {0, -40}, {260, 100}, "Replay");
  replay->onClick.AddListener([gm] { gm->OnReplayButtonPressed(); });
  // No ad service yet: the continue is granted as soon as it is asked for.
  ISManager* isManager = out.isManager;
  Button* resume = MakeButton(scene, "ContinueButton", gm->gameOverCanvas, {0.5f, 0.5f}, {300, -40}, {260, 100}, "Continue");
  resume->onClick.AddListener([gm, isManager] {
    gm->WatchRewardedVideo();
    isManager->dummmyCall();
  });
  gm->gameOverDuelCanvas = MakeScreen(scene, "GameOverDuelCanvas", canvas);

  // Loading screens.
  gm->loadingGUI = MakeScreen(scene, "LoadingGUI", canvas);
  Fill(gm->loadingGUI, kShade, true);
  Label(scene, "LoadingText", gm->loadingGUI, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 100}, "Loading...", 60,
        TextAnchor::MiddleCenter);
  gm->loadingOverlay = MakeScreen(scene, "LoadingOverlay", canvas);
  Fill(gm->loadingOverlay, kShade, true);

  // Screens other menus fill in; the controller only switches them.
  gm->settingsCanvas = MakeScreen(scene, "SettingsCanvas", canvas);
  gm->maskCanvas = MakeScreen(scene, "MaskCanvas", canvas);
  gm->skinsCanvas = MakeScreen(scene, "SkinsCanvas", canvas);
  gm->DB1 = MakeScreen(scene, "ReviewQuestion", canvas);
  gm->DB2 = MakeScreen(scene, "ReviewRate", canvas);
  gm->DB3 = MakeScreen(scene, "ReviewFeedback", canvas);
  gm->DB4 = MakeScreen(scene, "ReviewThanks", canvas);

  // The statistics panel.
  GameObject* statsObject = MakeScreen(scene, "PlayerStatsPanel", canvas);
  Fill(statsObject, kPanel, true);
  PlayerStatsPanel* panel = out.statsPanel = statsObject->AddComponent<PlayerStatsPanel>();
  panel->_playerStatsManager = out.statsManager;
  Text** cells[] = {&panel->_bestScore, &panel->_bestKills, &panel->_bestTopOne, &panel->_bestTime,
                    &panel->_lastScore, &panel->_lastKills, &panel->_lastTopOne, &panel->_lastTime};
  const char* captions[] = {"Best score", "Best kills", "Best time first", "Best survival",
                            "Last score", "Last kills", "Last time first", "Last survival"};
  for (int i = 0; i < 8; ++i) {
    const float y = 300.0f - (i % 4) * 90.0f;
    const float x = i < 4 ? -380.0f : 380.0f;
    Label(scene, std::string(captions[i]) + "Caption", statsObject, {0.5f, 0.5f}, {1, 0.5f}, {x, y}, {340, 80},
          captions[i], 36, TextAnchor::MiddleRight);
    *cells[i] = Label(scene, std::string(captions[i]) + "Value", statsObject, {0.5f, 0.5f}, {0, 0.5f}, {x + 20, y},
                      {300, 80}, "", 36, TextAnchor::MiddleLeft);
  }

  // The duel's objects exist so the controller can test and switch them.
  gm->duelModeObject = scene.CreateGameObject("DuelMode");
  gm->duelModeObject->SetActive(false);
  gm->duelTimer = MakeScreen(scene, "DuelTimer", canvas);
  gm->duelReadyCount = MakeScreen(scene, "DuelReadyCount", canvas);
  return out;
}

}  // namespace wl
