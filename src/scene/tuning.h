#pragma once
// Every value the scene sets, in one place, with its default written out. The game is tuned
// here: the arena, the pool, the food field, the sizes of sprites and colliders, the colours.
//
// Sizes are world units at scale 1. Heads and pieces are scaled by their snake's scale
// (1 to 2.5); a pellet is scaled by its power + 1 (3 to 7 on the field, up to 21 for the
// remains of a big snake), so its sprite and collider are given small here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "population/player_name.h"

namespace wl {

// One achievement as the game knows it: the preference key that marks it reported, the
// platform's identifier, and what its screen calls it.
struct AchievementEntry {
  std::string doneKey;
  std::string id;
  std::string name;
  std::string description;
};

struct Tuning {
  // Arena: a disc around the origin on the ground plane.
  float spawnCircleLenght = 150.0f;
  // How far past the rim the player may still steer before the head turns back.
  float playerCircleOffset = 5.0f;
  // Where the player's snake may start; each well inside the arena.
  std::vector<Vector3> playerSpawnPoints = {{0, 0, 0},   {60, 0, 0},  {-60, 0, 0},  {0, 0, 60},
                                            {0, 0, -60}, {42, 0, 42}, {-42, 0, -42}};

  // Snake pool.
  int32_t totalSnakes = 35;
  int32_t totalPieces = 300;

  // Computer population: the first population's waves, largest first (one spawn every 0.5 s,
  // so the arena is full in about 15 s), and the limit of snakes in play, the player's
  // included. The pool must hold at least maxPopulation - 1 snakes.
  int32_t populationSuperbig = 1;
  int32_t populationReallybig = 2;
  int32_t populationBig = 3;
  int32_t populationMedium = 6;
  int32_t populationSmall = 18;
  int32_t maxPopulation = 31;
  // Computer snakes spawned together at each half-second tick of the waves and the top-up, and
  // pool snakes made per loading frame: more than one only in a scaled arena (--bots).
  int32_t spawnsPerInterval = 1;
  int32_t poolSnakesPerFrame = 1;
  // The share of a frame the pool may spend making its snakes at start-up (and the arena's
  // clearing killing them between matches): half a frame at 60 a second, so the loading screen
  // keeps turning while the pool fills in a few frames.
  float poolFrameBudgetSeconds = 0.008f;
  // Percent of the pool: the first spawns of the run drawn see-through, and without a mask.
  float transparentPercent = 10.0f;
  float noMaskPercent = 20.0f;
  int32_t scoreboardRows = 8;

  // Steering controls, in canvas units of the 1920 x 1080 reference layout: the fixed
  // joystick's base size, its full-tilt range and its inset from the bottom corner.
  float joystickSize = 300.0f;
  float joystickRange = 110.0f;
  float joystickInset = 90.0f;
  // The sprint button, in the other bottom corner; the free-steering arrow ahead of the head.
  float sprintButtonSize = 190.0f;
  float sprintButtonInset = 100.0f;
  float steeringArrowSize = 1.6f;
  Vector3 steeringArrowOffset = {0.0f, 0.0f, 3.0f};

  // Screens: the name field's length limit (the game reads no longer name back from the
  // store), and the view behind the menu: it follows a computer snake at this orthographic
  // size, the snake's head this far left of the centre.
  int32_t nameCharacterLimit = kPlayerNameCharacterLimit;
  float menuCameraOrthographicSize = 16.0f;
  Vector3 menuCameraOffset = {14.0f, 0.0f, 0.0f};

  // Food field.
  int32_t foodQuantity = 600;
  // Most pellets on the field at once: room for several big snakes' remains on top of the field.
  int32_t maxLiveFood = 2400;
  float spawnRangeDuel = 45.0f;  // kept in the field's range in the duel, where placement ignores it
  std::vector<Color> foodColors = {Color::FromBytes(255, 82, 82),  Color::FromBytes(255, 171, 64),
                                   Color::FromBytes(255, 235, 59), Color::FromBytes(105, 240, 174),
                                   Color::FromBytes(64, 196, 255), Color::FromBytes(124, 77, 255),
                                   Color::FromBytes(255, 64, 129), Color::FromBytes(178, 255, 89)};

  // Duel: the ready countdown and the duel's length, in seconds (a counter of N ends N - 1
  // seconds after it starts), and how far the four start positions sit inside the corners of
  // the view the fixed duel camera shows (100 units tall; 178 wide at 16:9, 75 at 9:16), in
  // world units along X and Z: little across, so a tall window still has the snakes on
  // their own sides, and enough up and down that none starts under the steering control,
  // the sprint button or the scoreboard.
  float duelReadySeconds = 3.0f;
  float duelSeconds = 60.0f;
  Vector3 duelScreenOffset = {24.0f, 0.0f, 42.0f};
  // The duel's snakes are drawn (and touch) this many times their arena size: the fixed view
  // shows 100 units from top to bottom, where an arena-sized head is 7 px wide at 720 px and
  // this one 13. The play area's edge is drawn as a thin frame in this colour.
  float duelSnakeScale = 2.0f;
  Color duelEdgeColor = Color::FromBytes(255, 77, 109, 150);
  int duelEdgeOrder = -98;

  // Sprites (drawn size at scale 1) and colliders (radius at scale 1). A head of radius 0.5
  // touches a piece whose centre is within 0.95 and a field pellet (world radius 0.15 to
  // 0.35) within 0.65 to 0.85 of its centre, about where the pellet's bright core meets the
  // head. The pellet is drawn well past its collider, mostly as a soft glow in its colour, so
  // a screen of pellets reads as a lively field.
  float headSize = 1.0f;
  float headColliderRadius = 0.5f;
  float pieceSize = 1.0f;
  float pieceColliderRadius = 0.45f;
  float glowSize = 2.4f;  // the sprint glow's art meets the body's edge at this size
  float pelletSize = 0.3f;
  float pelletColliderRadius = 0.05f;
  // The computer snake's sensor; its steering sets the radius again at every activation.
  float sensorRadius = 12.52f;
  float crownSize = 0.9f;
  float crownLift = 0.78f;  // straight up the screen from the head's centre, upright whatever the heading
  float maskSize = 1.05f;
  float hatSize = 1.5f;
  float hatLift = 0.55f;           // up the screen from the head's centre; hats are side views, kept upright
  float arenaGroundMargin = 2.0f;  // the ground disc reaches this far past the rim
  // The rim's bright line: its middle this far past the arena's radius, this wide with its
  // glow (the bright core is a third of it), laid in pieces at most this long.
  float arenaRimOutset = 0.5f;
  float arenaRimWidth = 1.9f;
  float arenaRimPieceLength = 4.0f;
  // The rim lit while the edge steers the player back: this many pieces this far apart along
  // it (enough to span the widest view), each this wide across it.
  int edgeCuePieces = 13;
  float edgeCueSpacing = 6.0f;
  float edgeCueWidth = 9.0f;
  Color edgeCueColor = Color::FromBytes(255, 150, 170, 230);
  // Names under the heads of computer snakes within nameTagRange of the player's head, in
  // canvas units of the reference layout, on canvases drawn over the world and under the
  // match screens (10).
  int32_t nameTagFontSize = 26;
  float nameTagWidth = 340.0f;
  float nameTagRange = 22.0f;
  int nameTagCanvasOrder = 8;

  // Drawing order, low to high.
  int groundOrder = -100;
  int pelletOrder = -10;
  int glowOrder = -5;
  // Pieces take their index + 1 as they are coloured; a head stays above a full body.
  int headOrder = 400;
  int hatOrder = 402;  // under the eyes: a hat sits behind them
  int eyesOrder = 405;
  int maskOrder = 410;
  int crownOrder = 420;
  int edgeCueOrder = -99;   // the lit rim: over the floor, under the pellets
  int arenaRimOrder = -98;  // the rim's line, over the lit rim

  // Main camera, looking straight down on the arena.
  float cameraHeight = 50.0f;
  float cameraOrthographicSize = 13.0f;  // a head at scale 1 is about 40 px tall at 1080 px
  // On a screen narrower than this (width / height) the view keeps the width it has at this
  // aspect and grows taller: a tall phone sees 19.5 units across, so its snake's head is
  // some 20 CSS px wide at 390 px, and still more of the arena ahead than a wide window.
  float cameraMinimumAspect = 0.75f;
  Color cameraBackground = Color::FromBytes(18, 20, 28);

  // Masks "mask_0" .. "mask_<maskCount - 1>"; the last two are hats.
  int maskCount = 73;

  // The look screens. The look board stands beside the menu's card and, larger and without
  // its backdrop, beside the colour screen (canvas units from the centre of the 1920 x 1080
  // layout). The mask screen's categories, both ends included: animals, then heroes, then
  // the characters with the smileys and the hats.
  Vector3 lookBoardDefaultPos = {-655.0f, -70.0f, 0.0f};
  Vector3 lookBoardDefaultScale = {1.0f, 1.0f, 1.0f};
  Vector3 lookBoardSkinsPos = {-630.0f, -10.0f, 0.0f};
  Vector3 lookBoardSkinsScale = {1.18f, 1.18f, 1.0f};
  int32_t maskAnimalsFirst = 0;
  int32_t maskAnimalsLast = 16;
  int32_t maskHerosFirst = 17;
  int32_t maskHerosLast = 40;
  int32_t maskCharactersFirst = 41;
  int32_t maskCharactersLast = 72;
  // One press of an arrow key on the transparency slider, as a fraction of its range.
  float transparencyKeyStep = 0.05f;

  // Colour templates in scene order. Computer snakes draw any but the last; the duel's bots
  // draw 0 to 6; the player's snake is created with number playerColorTemplateIndex, and
  // that entry is the template the look keeper writes the player's ring colours into.
  int playerColorTemplateIndex = 7;
  Color defaultSkinColor = Color::FromBytes(120, 220, 120);
  std::vector<std::vector<Color>> colorTemplates = {
      {Color::FromBytes(255, 99, 72), Color::FromBytes(255, 159, 67), Color::FromBytes(255, 214, 102)},     // ember
      {Color::FromBytes(72, 219, 251), Color::FromBytes(10, 189, 227), Color::FromBytes(200, 245, 255)},    // glacier
      {Color::FromBytes(29, 209, 161), Color::FromBytes(16, 172, 132)},                                     // jade
      {Color::FromBytes(243, 104, 224), Color::FromBytes(255, 159, 243), Color::FromBytes(190, 46, 221)},   // orchid
      {Color::FromBytes(254, 202, 87), Color::FromBytes(40, 40, 40)},                                       // hornet
      {Color::FromBytes(84, 160, 255), Color::FromBytes(46, 134, 222), Color::FromBytes(255, 255, 255)},    // surf
      {Color::FromBytes(238, 82, 83), Color::FromBytes(255, 255, 255)},                                     // candy
      {Color::FromBytes(120, 220, 120), Color::FromBytes(120, 220, 120), Color::FromBytes(120, 220, 120)},  // player
      {Color::FromBytes(162, 155, 254), Color::FromBytes(108, 92, 231), Color::FromBytes(253, 121, 168)},   // dusk
  };

  // ---- Outside services, side screens and effects ----
  // Game-services identifiers as the platform issues them for this build (18 characters).
  std::string highScoreLeaderboard = "CgkIq8Wr3LoPEAIQAQ";
  // In the order the achievements screen lists them.
  std::vector<AchievementEntry> achievements = {
      {"PREFS_FIRST_KILL", "CgkIq8Wr3LoPEAIQAg", "First Bite", "Make a snake crash into your body."},
      {"PREFS_FIVE_KILL", "CgkIq8Wr3LoPEAIQAw", "Roadblock", "Five snakes have crashed into you."},
      {"PREFS_TEN_KILL", "CgkIq8Wr3LoPEAIQBA", "Snake Trap", "Ten snakes have crashed into you."},
      {"PREFS_HUNDRED_KILL", "CgkIq8Wr3LoPEAIQBQ", "Living Wall", "A hundred snakes have crashed into you."},
      {"PREFS_EDIT_SNAKE", "CgkIq8Wr3LoPEAIQBg", "New Skin", "Give your snake new colours or a mask."},
      {"PREFS_SOCIAL_MEDIA", "CgkIq8Wr3LoPEAIQBw", "Spread the Word", "Share Wrenloop with a friend."},
      {"PREFS_TWO_HUNDRED_POINTS", "CgkIq8Wr3LoPEAIQCA", "Growing Up", "End a run with 200 points or more."},
      {"PREFS_ONE_LAKH_POINTS", "CgkIq8Wr3LoPEAIQCQ", "Leviathan", "End a run with 100,000 points."},
      {"PREFS_PLAY_SECOND_TIME", "CgkIq8Wr3LoPEAIQCg", "Second Wind", "Ask to continue a lost run."},
  };
  // Addresses the game opens: the consent window's links and the store page for rating.
  std::string termsUrl = "https://wrenloop.example/terms";
  std::string privacyUrl = "https://wrenloop.example/privacy";
  std::string androidAppStoreUrl = "https://wrenloop.example/store/android";
  std::string iOSAppStoreUrl = "https://wrenloop.example/store/ios";
  // The consent window shows this long after the first launch starts.
  float consentDelay = 2.5f;
  // House ads: the interstitial can be closed after its delay; the rewarded card counts down.
  float interstitialCloseDelay = 2.0f;
  float rewardedSeconds = 5.0f;
  // How often an interstitial may fill, as a network caps it: none in a session's first three
  // minutes, then at most one every four; and the game-over card stands alone this long
  // before its interstitial, so the player reads how the run ended.
  double interstitialFirstAfterSeconds = 180.0;
  double interstitialEverySeconds = 240.0;
  float gameOverCardSeconds = 1.5f;
  // The praise texts a kill may flash; the choice is among the first three.
  std::vector<std::string> praiseTexts = {"NICE CUT!", "SNAKE SNACK!", "UNSTOPPABLE!"};
  // How long a due notification's toast stays at start-up.
  float notificationToastSeconds = 6.0f;
};

// The default game's population limit, which its arena and food field are sized for.
inline constexpr int32_t kDefaultPopulation = 31;

// The tuning for an arena of `bots` computer snakes (the population limit) that is as crowded
// as the default game: the radius grows with the square root of the population, the food
// field, the waves and the pool in proportion, and the waves spawn and the pool loads as
// many times faster, so the arena fills in the same time.
Tuning ScaledForPopulation(Tuning base, int32_t bots);

}  // namespace wl
