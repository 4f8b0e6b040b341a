/*
 * Builds the whole game scene in code and returns pointers to its main objects. Each step writes
 * what it made into one shared GameSceneObjects, and later steps read it, so the order of calls in
 * BuildGameScene matters: looks before screens, the player's snake and the match before the
 * wiring, sound before the settings screen. There are two paths: the full scene, and a match with
 * no screens that leaves out the camera, arena, menus and audio. Both end by making the snake pool
 * and wiring it, the food and the population into the match.
 */
#include "scene/game_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/local_controller.h"
#include "controls/pointer_steering.h"
#include "controls/sprint_control.h"
#include "food/food_manager.h"
#include "look/lookn_feel_display.h"
#include "look/skin_manager.h"
#include "match/game_manager.h"
#include "menus/audio_script.h"
#include "menus/main_menu_gui.h"
#include "menus/review_prompt.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "population/population.h"
#include "progress/player_stats_panel.h"
#include "scene/house_ad_view.h"
#include "scene/screens.h"
#include "scene/sound/game_sounds.h"
#include "scene/sound/theme_music.h"
#include "scene/sound_cues.h"
#include "scene/templates.h"
#include "snake/color_template.h"
#include "snake/mask_manager.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

constexpr float kRimPieceOverlap = 0.02f;  // world units: no seam between pieces

// The arena lies in the x-z plane. Turning the camera 90 degrees about x points it down the y
// axis, which makes +z the top of the screen; the height only has to keep it above what it draws.
void BuildCamera(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  GameObject* o = scene.CreateGameObject("Main Camera");
  o->tag = "MainCamera";
  o->transform()->SetPosition({0.0f, t.cameraHeight, 0.0f});
  o->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));  // straight down
  out.mainCamera = o->AddComponent<Camera>();
  out.mainCamera->orthographicSize = t.cameraOrthographicSize;
  out.mainCamera->minimumAspect = t.cameraMinimumAspect;
  out.mainCamera->backgroundColor = t.cameraBackground;
}

// The rim line in short straight pieces, each drawn near its own size at the arena's zoom, so
// it stays smooth where one picture of the whole floor would be blown up into steps.
void BuildArenaRim(Scene& scene, const Tuning& t, GameObject* ground) {
  // Splits the circle into equal straight chords. With radius 50 and a piece length of 2, the
  // circumference 314.16 / 2 = 157.08 rounds up to 158 pieces. Rounding up keeps each chord no
  // longer than the tuned length, and the minimum of 24 keeps a small arena round. The piece
  // length divides, so it must be above zero.
  GameObject* rim = scene.CreateGameObject("ArenaRim", ground->transform());
  const float radius = t.spawnCircleLenght + t.arenaRimOutset;
  const int pieces = std::max(24, static_cast<int>(std::ceil(2.0f * Mathf::PI * radius / t.arenaRimPieceLength)));
  // Half the angle one piece spans: a full turn is 2 pi, so each piece covers 2 pi / pieces.
  const float half = Mathf::PI / static_cast<float>(pieces);
  // A chord's ends lie on the circle but its middle lies slightly inside, at radius * cos(half).
  // In the example above the chord is about 1.988 and the middle sits at 49.990. Placing the
  // pieces at the full radius would push their ends outside the circle.
  const float chord = 2.0f * radius * std::sin(half), middle = radius * std::cos(half);
  for (int i = 0; i < pieces; ++i) {
    // The odd multiples of half are the middles of the pieces: the first is at half, the next at 3
    // * half, the last half a piece short of the full turn. Neighbours meet at the even multiples.
    const float angle = (2.0f * static_cast<float>(i) + 1.0f) * half;
    GameObject* piece = scene.CreateGameObject("RimPiece" + std::to_string(i), rim->transform());
    const Vector3 outwards{std::cos(angle), 0.0f, std::sin(angle)};
    piece->transform()->SetPosition(outwards * middle);
    // Its sprite's top (across the line) faces outwards; its width runs along the rim.
    piece->transform()->SetRotation(Quaternion::Euler(0.0f, std::atan2(outwards.x, outwards.z) * Mathf::Rad2Deg, 0.0f));
    // The x scale runs along the rim and z across it. The overlap is added to the length only,
    // 0.01 at each end, so it hides seams without changing the line's width.
    piece->transform()->SetLocalScale({chord + kRimPieceOverlap, 1.0f, t.arenaRimWidth});
    auto* line = piece->AddComponent<SpriteRenderer>();
    line->sprite = "arena_rim";
    line->sortingOrder = t.arenaRimOrder;
  }
}

void BuildArena(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  out.arenaGround = scene.CreateGameObject("ArenaGround");
  auto* ground = out.arenaGround->AddComponent<SpriteRenderer>();
  ground->sprite = "arena_ground";
  // A diameter, hence the doubling: radius 50 with margin 1 gives 102. The size is set on the
  // renderer and not as a scale on the transform, because the rim pieces are children of this
  // object and would be scaled with it.
  ground->size = 2.0f * (t.spawnCircleLenght + t.arenaGroundMargin);
  ground->sortingOrder = t.groundOrder;
  BuildArenaRim(scene, t, out.arenaGround);
}

// Comes before the screens, the snakes and the match in both paths, as those take the colour
// templates and the mask and skin keepers from the output.
void BuildLook(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  // The snakes list every template in the order made here.
  GameObject* templates = scene.CreateGameObject("ColorTemplates");
  for (size_t i = 0; i < t.colorTemplates.size(); ++i) {
    GameObject* o = scene.CreateGameObject("ColorTemplate" + std::to_string(i), templates->transform());
    auto* ct = o->AddComponent<ColorTemplate>();
    ct->colors = t.colorTemplates[i];
    out.colorTemplates.push_back(ct);
  }
  // The index is checked while still signed: a -1 cast to size_t would become a huge number. With
  // 10 templates 0 to 9 are accepted; any other value leaves the player's template unset.
  if (t.playerColorTemplateIndex >= 0 && t.playerColorTemplateIndex < static_cast<int>(out.colorTemplates.size())) {
    out.playerColorTemplate = out.colorTemplates[static_cast<size_t>(t.playerColorTemplateIndex)];
  }

  GameObject* masks = scene.CreateGameObject("MaskManager");
  out.maskManager = masks->AddComponent<MaskManager>();
  // Names count from zero: a maskCount of 3 gives mask_0, mask_1 and mask_2. Each must match the
  // name of a picture.
  for (int i = 0; i < t.maskCount; ++i) out.maskManager->masks.push_back("mask_" + std::to_string(i));

  GameObject* skins = scene.CreateGameObject("SkinManager");
  out.skinManager = skins->AddComponent<SkinManager>();
  // The same list in the same order as the output's, so an index means the same template in both.
  out.skinManager->availableColorTemplate = out.colorTemplates;
}

// Copies the handles from the start screens into the shared output, where the later steps look for
// them. It needs the camera from BuildCamera and the player's template from BuildLook.
void BuildScreens(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  StartScreens screens = BuildStartScreens(scene, t, out.mainCamera);
  out.loadingUI = screens.loadingUI;
  out.menuUI = screens.menuUI;
  out.lnf = screens.lnf;
  out.looks = screens.looks;
  out.looknFeel = screens.looks.preview;
  // The preview starts with the player's own colours, so the board and the snake agree from the
  // start.
  out.looknFeel->selectedColorTemplate = out.playerColorTemplate;
  out.eventSystem = screens.eventSystem;
  out.loadingProgress = screens.loadingProgress;
  out.mainMenu = screens.mainMenu;
  out.nameField = screens.nameField;
  out.playButton = screens.playButton;
  out.leaderboardButton = screens.leaderboardButton;
  out.achievementsButton = screens.achievementsButton;
  out.duelButton = screens.duelButton;
  out.onlineButton = screens.onlineButton;
  out.menuCamera = screens.menuCamera;
  out.menu = screens.menu;
}

// The music, the keeper of the sound settings and the short sounds, on one object.
void BuildAudio(Scene& scene, GameSceneObjects& out) {
  GameObject* audio = scene.CreateGameObject("AudioScript");
  // The music and the short sounds are both made at the mixer's own rate, so neither is tied to a
  // fixed one.
  const int rate = Audio::mixer().sampleRate();
  out.bgMusic = audio->AddComponent<AudioSource>();
  // Holds a recipe, not a composer: one is made when the source calls it. The rate is captured by
  // value because it is a local that is gone by then. The short sounds below are made right here
  // instead.
  out.bgMusic->composerSource = [rate] { return ThemeMusic::MakeComposer(rate); };
  out.audioScript = audio->AddComponent<AudioScript>();
  out.audioScript->bgMusic = out.bgMusic;
  out.soundCues = audio->AddComponent<SoundCues>();
  out.soundCues->sounds = GameSounds::Make(rate);
}

// The menu's buttons that open the match canvas's screens: settings and statistics; the
// partner-mode play; the steering towards the pointer in a match.
void WireMenu(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  // Runs after the match objects and BuildAudio: it uses the match controller's canvases, and the
  // settings screen takes the music source.
  GameManager* gm = out.match.gameManager;
  out.settings = BuildSettingsScreen(scene, t, gm->settingsCanvas, out.bgMusic);
  out.mainMenu->settingsPanel = gm->settingsCanvas;
  // The pointer is captured by value. The output struct is a local of BuildGameScene, so a
  // listener holding a reference to it could outlive it. With no statistics panel the click does
  // nothing.
  GameObject* stats = out.match.statsPanel != nullptr ? out.match.statsPanel->gameObject() : nullptr;
  out.menu.statsButton->onClick.AddListener([stats] {
    if (stats != nullptr) stats->SetActive(true);
  });
  out.menu.tournamentButton->onClick.AddListener([gm] { gm->DummyVantorButtonTrigger(); });
  // One pointer component serves both the steering and the sprint control, so the two work from
  // the same pointer. Each link is made only if its receiver exists.
  auto* pointer = gm->InGameJoystickCanvas->AddComponent<PointerSteering>();
  pointer->cam = out.mainCamera;
  if (auto* local = out.playerSnakeObject->GetComponent<LocalController>()) local->pointer = pointer;
  if (out.match.sprintControl != nullptr) out.match.sprintControl->pointer = pointer;
}

// The match controller switches the look screens and moves the board between its places.
void WireLookScreens(const Tuning& t, GameSceneObjects& out) {
  GameManager* gm = out.match.gameManager;
  gm->maskCanvas = out.looks.maskCanvas;
  gm->skinsCanvas = out.looks.skinsCanvas;
  gm->snakeLooknFeel_DefaultPos = t.lookBoardDefaultPos;
  gm->snakeLooknFeel_DefaultScale = t.lookBoardDefaultScale;
  gm->snakeLooknFeel_SkinsPos = t.lookBoardSkinsPos;
  gm->snakeLooknFeel_SkinsScale = t.lookBoardSkinsScale;
}

// The spawn points are made first, since the snake is given the list of their transforms. Both
// paths use this, screens or not.
void BuildPlayerSnake(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  GameObject* points = scene.CreateGameObject("PlayerSpawnPoints");
  for (size_t i = 0; i < t.playerSpawnPoints.size(); ++i) {
    GameObject* p = scene.CreateGameObject("SpawnPoint" + std::to_string(i), points->transform());
    p->transform()->SetPosition(t.playerSpawnPoints[i]);
    out.playerSpawnPoints.push_back(p->transform());
  }
  // MakeSnakeTemplate returns a function that builds a snake; it is called at once here for the
  // single player snake. The pool stores such a function instead, made with false, to build its
  // snakes later.
  out.playerSnakeObject = MakeSnakeTemplate(t, true)(scene);
  out.playerSnake = out.playerSnakeObject->GetComponent<Snake>();
  out.playerSnake->spawnPoints = out.playerSpawnPoints;
  out.playerSnakeObject->SetActive(false);  // a match activates it
}

void BuildFoodField(Scene& scene, const Tuning& t, GameSceneObjects& out) {
  GameObject* o = scene.CreateGameObject("FoodManager");
  out.foodManager = o->AddComponent<FoodManager>();
  out.foodManager->foodQuantity = t.foodQuantity;
  out.foodManager->maxLiveFood = t.maxLiveFood;
  out.foodManager->spawnRangeDuel = t.spawnRangeDuel;
  out.foodManager->foodPrefab = MakePelletTemplate(t);
  out.foodManager->foodColorRandomList = t.foodColors;
}

// Called late in both paths. In a match with no screens, the three screen pointers it copies were
// not filled by BuildScreens, and the template is told so through build.screens.
void BuildSnakePool(Scene& scene, const Tuning& t, const MatchBuild& build, GameSceneObjects& out) {
  GameObject* o = scene.CreateGameObject("SnakeManager");
  out.snakeManager = o->AddComponent<SnakeManager>();
  out.snakeManager->totalSnakes = t.totalSnakes;
  // The idle limit is raised to the pool's own size when that is larger than the constant, so a
  // full pool of idle snakes still fits within the limit.
  out.snakeManager->maxIdleSnakes = std::max<int32_t>(SnakeManager::kMaxIdleSnakes, t.totalSnakes);
  out.snakeManager->snakesMadePerFrame = t.poolSnakesPerFrame;
  out.snakeManager->frameBudgetSeconds = t.poolFrameBudgetSeconds;
  out.snakeManager->totalPieces = t.totalPieces;
  out.snakeManager->piecePrefab = MakePieceTemplate(t);
  out.snakeManager->snakePlayerPrefab = MakeSnakeTemplate(t, false, build.screens);
  out.snakeManager->loadingUI = out.loadingUI;
  out.snakeManager->menuUI = out.menuUI;
  out.snakeManager->lnf = out.lnf;
}

// The match with no screen: the look keepers the snakes draw their colours and masks from,
// the player's snake, the food field, the match controller with the population, and the pool.
void BuildScreenlessMatch(Scene& scene, const Tuning& tuning, const MatchBuild& build, GameSceneObjects& out) {
  BuildLook(scene, tuning, out);
  BuildPlayerSnake(scene, tuning, out);
  BuildFoodField(scene, tuning, out);
  out.match = BuildMatchCore(scene, tuning, out);
  // The scoreboard's rows with no label to show them: the ranking and the crown go by rows.
  Population* population = out.match.population;
  // Both lists get the same number of rows, so one row index serves names and scores. With 10 rows
  // each holds ten null labels, and code that writes a label has to check for null.
  population->nameText.assign(static_cast<size_t>(tuning.scoreboardRows), nullptr);
  population->scoreText.assign(static_cast<size_t>(tuning.scoreboardRows), nullptr);
  BuildSnakePool(scene, tuning, build, out);
  // Done last, once the pool, the food and the population all exist, since their pointers are
  // passed on here.
  out.match.gameManager->match().Wire(out.snakeManager, out.foodManager, out.match.population);
}

}  // namespace

// The caller gets the handles by value. They point at objects created in the scene, so they are
// usable only while those objects exist.
GameSceneObjects BuildGameScene(Scene& scene, const Tuning& tuning, MatchBuild build) {
  GameSceneObjects out;
  if (!build.screens) {
    scene.Build([&] { BuildScreenlessMatch(scene, tuning, build, out); });
    return out;
  }
  scene.Build([&] {
    BuildCamera(scene, tuning, out);
    BuildArena(scene, tuning, out);
    BuildLook(scene, tuning, out);
    BuildScreens(scene, tuning, out);
    BuildPlayerSnake(scene, tuning, out);
    BuildFoodField(scene, tuning, out);
    // Gets the output with the camera, the screens, the player's snake and the food field already
    // in it. The wiring steps below then read the result from out.match.
    out.match = BuildMatchObjects(scene, tuning, out);
    WireLookScreens(tuning, out);
    out.services = BuildServiceScreens(scene, tuning, out);
    out.online = BuildOnlineScreens(scene, tuning, out);
    BuildAudio(scene, out);
    WireMenu(scene, tuning, out);
    // The prompt is optional on the game over canvas. It is linked here and not where it is made
    // because the ad view only exists after BuildServiceScreens.
    if (ReviewPrompt* review = out.match.gameManager->gameOverCanvas->GetComponent<ReviewPrompt>()) {
      review->coveredBy = out.services.adView->interstitial;
    }
    // The pool comes last: it starts making snakes as soon as it wakes, and each new snake
    // lists the colour templates present by then.
    BuildSnakePool(scene, tuning, build, out);
    out.match.gameManager->match().Wire(out.snakeManager, out.foodManager, out.match.population);
    // Comes after the screens are built, so their buttons are already in the scene when the sounds
    // are hooked to them.
    out.soundCues->HookButtons(scene);
  });
  return out;
}

}  // namespace wl
