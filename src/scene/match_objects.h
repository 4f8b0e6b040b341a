#pragma once
// The match's own scene objects: the match controller with the statistics and achievement
// keepers, the ad holders, the population, the camera follow and the match screens with
// their steering controls (laid out in scene/screens), wired to the objects of the game
// scene: the menu's play button starts a match, the menu's camera hands over to the follow
// camera. BuildGameScene calls it inside its Build, before the snake pool is made.
#include <vector>

#include "platform/core/scene.h"
#include "scene/duel_screens.h"
#include "scene/tuning.h"

namespace wl {

class AchievementManager;
class AdManager;
class Button;
class ArrowController;
class CameraManager;
class EdgeCue;
class Minimap;
class NameTags;
class GameManager;
class GameObject;
class ISManager;
class JoyStickManager;
class Joystick;
class PlayerStatsManager;
class PlayerStatsPanel;
class Population;
class RunSummary;
class SprintControl;
struct GameSceneObjects;

struct MatchSceneObjects {
  GameManager* gameManager = nullptr;
  PlayerStatsManager* statsManager = nullptr;
  AchievementManager* achievementManager = nullptr;
  AdManager* adManager = nullptr;
  ISManager* isManager = nullptr;
  Population* population = nullptr;
  CameraManager* cameraManager = nullptr;
  JoyStickManager* joyStickManager = nullptr;
  Joystick* leftJoyStick = nullptr;
  Joystick* rightJoyStick = nullptr;
  ArrowController* leftArrowController = nullptr;
  ArrowController* rightArrowController = nullptr;
  SprintControl* sprintControl = nullptr;
  RunSummary* runSummary = nullptr;        // counts the player's deaths for the exit line
  PlayerStatsPanel* statsPanel = nullptr;  // inactive until a menu shows it
  Button* statsClose = nullptr;
  GameObject* matchCanvas = nullptr;  // the canvas every match screen hangs on
  EdgeCue* edgeCue = nullptr;         // lights the rim while the edge steers the player back
  Minimap* minimap = nullptr;         // the arena, the player and the leader, small, in a corner
  NameTags* nameTags = nullptr;       // names under the heads of nearby snakes
  DuelSceneObjects duel;
};

// `objects` must already hold the camera, the player's snake and the start screens.
MatchSceneObjects BuildMatchObjects(Scene& scene, const Tuning& tuning, const GameSceneObjects& objects);
// The part of the match that plays with or without screens, and that BuildMatchObjects starts
// from: the match controller with the statistics and achievement keepers and the run summary,
// and the population. `objects` must already hold the player's snake.
MatchSceneObjects BuildMatchCore(Scene& scene, const Tuning& tuning, const GameSceneObjects& objects);

}  // namespace wl
