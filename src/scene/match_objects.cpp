/*
 * Assembles the objects that run a match and wires them to the scene objects made earlier. The
 * core step makes the run's keepers and the population and fills them from the tuning; the full
 * step starts from that result and adds ads, camera, screens and the duel mode. Both hand back
 * plain pointers in one struct, and the game manager is the hub that the later builders receive.
 */
#include "scene/match_objects.h"

#include "ads/ad_manager.h"
#include "ads/is_manager.h"
#include "match/camera_manager.h"
#include "match/game_manager.h"
#include "match/player_stats_manager.h"
#include "menus/menu_camera.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "population/population.h"
#include "progress/achievement_manager.h"
#include "scene/game_scene.h"
#include "scene/play_aids.h"
#include "scene/run_summary.h"
#include "scene/screens.h"

namespace wl {

MatchSceneObjects BuildMatchCore(Scene& scene, const Tuning& t, const GameSceneObjects& objects) {
  MatchSceneObjects out;

  // Keepers of the run.
  GameObject* controller = scene.CreateGameObject("GameManager");
  GameManager* gm = out.gameManager = controller->AddComponent<GameManager>();
  out.statsManager = controller->AddComponent<PlayerStatsManager>();
  out.achievementManager = controller->AddComponent<AchievementManager>();
  out.runSummary = controller->AddComponent<RunSummary>();
  gm->_statsManager = out.statsManager;
  gm->playerSnake = objects.playerSnakeObject;
  // The game services' identifiers of this build.
  gm->highScoreLeaderboard = t.highScoreLeaderboard;
  // Keyed by doneKey, so if two entries share a key, the later one's id replaces the earlier.
  for (const AchievementEntry& a : t.achievements) out.achievementManager->identifiers[a.doneKey] = a.id;

  // The population.
  GameObject* populationObject = scene.CreateGameObject("Population");
  Population* population = out.population = populationObject->AddComponent<Population>();
  population->superbig = t.populationSuperbig;
  population->reallybig = t.populationReallybig;
  population->big = t.populationBig;
  population->medium = t.populationMedium;
  population->small = t.populationSmall;
  population->MaxPopulation = t.maxPopulation;
  population->spawnsPerInterval = t.spawnsPerInterval;
  population->spawnCircleLenght = t.spawnCircleLenght;
  population->transparentPercent = t.transparentPercent;
  population->noMaskPercent = t.noMaskPercent;
  return out;
}

MatchSceneObjects BuildMatchObjects(Scene& scene, const Tuning& t, const GameSceneObjects& objects) {
  MatchSceneObjects out = BuildMatchCore(scene, t, objects);
  GameManager* gm = out.gameManager;
  Population* population = out.population;
  GameObject* ads = scene.CreateGameObject("Ads");
  out.adManager = ads->AddComponent<AdManager>();
  out.isManager = ads->AddComponent<ISManager>();
  gm->cam = objects.mainCamera;
  gm->mainMenuCanvas = objects.menuUI;
  gm->snakeLooknFellBoard = objects.lnf;

  // The camera follows the player's head; behind the menu it follows a computer snake.
  if (objects.mainCamera != nullptr) {
    // Without a main camera no camera manager is added here, and gm->cam above is null too.
    out.cameraManager = objects.mainCamera->gameObject()->AddComponent<CameraManager>();
    out.cameraManager->playerSnake = objects.playerSnake;
  }
  // Copies the pointer as it stands now, so this has to stay after the camera manager is made.
  if (objects.menuCamera != nullptr) objects.menuCamera->follow = out.cameraManager;

  // The menu's play button starts a normal match.
  if (objects.playButton != nullptr) objects.playButton->onClick.AddListener([gm] { gm->NormalPlayButtonTrigger(); });

  // Goes before the three builders below: they read gm->InGameCanvas and out.matchCanvas, which
  // nothing earlier in this function or in BuildMatchCore assigns.
  BuildMatchScreens(scene, t, *gm, *population, out.adManager, objects.playerSnake, out);
  out.edgeCue = BuildEdgeCue(scene, t, gm->InGameCanvas);
  out.minimap = BuildMinimap(scene, gm->InGameCanvas);
  out.nameTags = BuildNameTags(scene, t, gm->InGameCanvas, out.matchCanvas);

  BuildDuelMode(scene, t, *gm, objects, out.duel);
  return out;
}

}  // namespace wl
