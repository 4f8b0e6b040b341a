/*
 * Lays out the duel's screens and ties them to the duel object. Each build step stores what it
 * makes in two shared places: the match controller's duel fields and DuelSceneObjects.
 * BuildDuelHud and BuildDuelScreens fill those with the clock, the ready countdown, the set-up
 * panel and the result card. BuildDuelMode then reads them back and adds the links that need the
 * duel object or the player's head, so it has to run after the other two. Anything it finds null
 * at that point is left unlinked.
 */
#include "scene/duel_screens.h"

#include <string>

#include "match/duel_area_edge.h"
#include "match/duel_mode_controller.h"
#include "match/duel_ready_countdown.h"
#include "match/duel_result_panel.h"
#include "match/duel_snake_size.h"
#include "match/game_manager.h"
#include "match/player_marker_fit.h"
#include "match/timer_countdown.h"
#include "match/update_ui_image_over_sprite.h"
#include "menus/back_key.h"
#include "menus/keyboard_navigation.h"
#include "menus/loading_circle.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fit_inside.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

using ui::Label;
using ui::Node;

using namespace ui::anchor;

// The duel's own colour: the menu's duel control and the set-up panel.
constexpr Color kDuel = Color::FromBytes(222, 64, 92);
// Below this width / height the duel clock moves this far left of the middle (canvas units).
constexpr float kClockAsideBelowAspect = 1.25f;
// Kept positive here and negated where the clock uses it, since left is negative x.
constexpr float kClockAsideShift = 330.0f;
// The marker's tag above the head's centre (canvas units), its arrow under it: clear of the
// duel's head and of a crown on it.
constexpr float kMarkerLift = 72.0f;

std::string Seconds(float seconds) { return std::to_string(static_cast<int>(seconds + 0.5f)); }

// A "YOU" tag pointing down at the player's head, which is small in the duel's wide view,
// on `screen` (the ready countdown, the duel clock): shown while the duel is counted down
// and while it runs.
UpdateUIImageOverSprite* BuildMarker(Scene& scene, GameObject* canvas, GameObject* screen) {
  // A node of zero size, so it works as a bare point: the tag and the arrow hang from it at fixed
  // lifts, and moving this one rect moves both.
  GameObject* marker = Node(scene, "PlayerMarker", screen, kBottomLeft, kBottom, {0, 0}, {0, 0});
  // Sits 18 units below the tag's own lift, at 72 - 18 = 54, so it shows under the pill. Both use
  // the player's row colour and read as one shape.
  Image* arrow = ui::Icon(scene, "MarkerArrow", marker, kBottom, {0, kMarkerLift - 18}, 34, "icon_marker", ui::kPlayerRow);
  GameObject* tag = Node(scene, "MarkerTag", marker, kBottom, kBottom, {0, kMarkerLift}, {104, 48});
  ui::AddRounded(tag, "ui_pill", ui::kPlayerRow, 24);
  Text* you = Label(scene, "MarkerText", tag, kCentre, kCentre, {0, 1}, {104, 48}, "YOU", 28, TextAnchor::MiddleCenter,
                    ui::kInk, true);
  you->shadow = false;
  UpdateUIImageOverSprite* follow = marker->AddComponent<UpdateUIImageOverSprite>();
  follow->uiTransform = marker->GetComponent<RectTransform>();
  follow->canvas = canvas->GetComponent<Canvas>();
  // Works on the same rect as the follower and is told the lift used in the layout above. Passing
  // the constant keeps the two in step when kMarkerLift changes.
  PlayerMarkerFit* fit = marker->AddComponent<PlayerMarkerFit>();
  fit->marker = follow->uiTransform;
  fit->tag = tag->GetComponent<RectTransform>();
  fit->arrow = arrow->gameObject();
  fit->tagLift = kMarkerLift;
  // The follower has no target yet: BuildDuelMode sets it to the player's head for each marker
  // collected in the output's list.
  return follow;
}

GameObject* BuildLookingForPlayers(Scene& scene, const Tuning& t, GameObject* canvas) {
  GameObject* panel = ui::FullNode(scene, "LookingForPlayersPanel", canvas, false);
  ui::AddImage(panel, "", ui::kInk.WithAlpha(0.94f), true);  // the arena is being cleared behind it
  ui::AddImage(Node(scene, "Glow", panel, kCentre, kCentre, {0, 60}, {1400, 1400}), "snake_glow",
               kDuel.WithAlpha(0.12f));
  ui::Icon(scene, "SwordsIcon", panel, kCentre, {0, 300}, 120, "icon_swords", kDuel);
  Label(scene, "DuelTitle", panel, kCentre, kCentre, {0, 170}, {1200, 140}, "DUEL", 120, TextAnchor::MiddleCenter,
        ui::kText, true);
  GameObject* sign = Node(scene, "LookingSpinner", panel, kCentre, kCentre, {0, 10}, {110, 110});
  ui::AddImage(sign, "icon_replay", kDuel);
  sign->AddComponent<LoadingCircle>();
  Label(scene, "LookingText", panel, kCentre, kCentre, {0, -100}, {1200, 70}, "Looking for players\u2026", 48,
        TextAnchor::MiddleCenter, ui::kText, true);
  // The length comes from the same tuning value that BuildTimer gives the clock, so the rules and
  // the clock can't disagree. A value of 90 reads "for 90 seconds".
  Label(scene, "DuelRules", panel, kCentre, kCentre, {0, -200}, {1600, 110},
        "You against three snakes for " + Seconds(t.duelSeconds) +
            " seconds.\nOutlive them all, or hold the most points when the clock runs out \u2014 a tie goes to you.",
        32, TextAnchor::MiddleCenter, ui::kMuted);
  return panel;
}

// Fills both gm.duelReadyCount, which BuildDuelMode passes to the controller, and
// out.readyCountdown, which it completes. The disc, the ring and the number share one centre and
// are created back to front, so the number has to stay after the other two.
void BuildReadyCountdown(Scene& scene, const Tuning& t, GameObject* canvas, GameManager& gm, DuelSceneObjects& out) {
  GameObject* screen = gm.duelReadyCount = ui::FullNode(scene, "DuelReadyCount", canvas, false);
  Label(scene, "ReadyCaption", screen, kCentre, kCentre, {0, 215}, {900, 70}, "GET READY", 52, TextAnchor::MiddleCenter,
        ui::kText, true);
  ui::AddImage(Node(scene, "ReadyDisc", screen, kCentre, kCentre, {0, 0}, {300, 300}), "ui_circle", ui::kGlass);
  ui::AddImage(Node(scene, "ReadyRing", screen, kCentre, kCentre, {0, 0}, {300, 300}), "ui_ring", ui::kBonus);
  Text* number = Label(scene, "ReadyCountText", screen, kCentre, kCentre, {0, 8}, {300, 240}, "", 190,
                       TextAnchor::MiddleCenter, ui::kText, true);
  Label(scene, "ReadyHint", screen, kCentre, kCentre, {0, -215}, {1300, 60},
        "Outlive the bots, or lead when the clock runs out", 36, TextAnchor::MiddleCenter, ui::kText);
  // Only the text and the starting value can be set here. The duel controller doesn't exist yet,
  // so BuildDuelMode adds it together with the clock to start.
  DuelReadyCountdown* countdown = out.readyCountdown = screen->AddComponent<DuelReadyCountdown>();
  countdown->countdownText = number;
  countdown->countdownValue = t.duelReadySeconds;
  out.markers.push_back(BuildMarker(scene, canvas, screen));
}

void BuildTimer(Scene& scene, const Tuning& t, GameObject* canvas, GameManager& gm, DuelSceneObjects& out) {
  // At the top edge, clear of a notch.
  GameObject* screen = gm.duelTimer =
      ui::FullNode(scene, "DuelTimer", ui::SafeNode(scene, "DuelTimerSafeArea", canvas), false);
  GameObject* pill = ui::Panel(scene, "TimerPanel", screen, kTop, kTop, {0, -32}, {250, 104}, ui::kGlass, 30);
  // On a tall screen the top is too narrow for the clock between the scoreboard and the left
  // edge's middle: it moves left, clear of the scoreboard in the top right corner.
  auto* fit = pill->AddComponent<FitInside>();
  // The test is on width over height: a 1080 x 1920 screen gives 0.56, below 1.25, and the clock
  // shifts 330 units left; 1920 x 1080 gives 1.78 and it stays in the middle.
  fit->narrowAspect = kClockAsideBelowAspect;
  fit->narrowShift = {-kClockAsideShift, 0.0f};
  ui::Icon(scene, "TimerIcon", pill, {0, 0.5f}, {52, 0}, 54, "icon_timer", ui::kBonus);
  // Centred 32 units right of the pill's middle, which leaves the left end to the icon.
  Text* seconds = Label(scene, "TimerText", pill, kCentre, kCentre, {32, 2}, {160, 90}, "", 64,
                        TextAnchor::MiddleCenter, ui::kText, true);
  TimerCountdown* timer = out.timer = screen->AddComponent<TimerCountdown>();
  timer->timerText = seconds;
  timer->timerCount = t.duelSeconds;
  // The clock has a marker of its own because each marker is a child of its screen and shows and
  // hides with it. One marker on the countdown would vanish when that screen closes.
  out.markers.push_back(BuildMarker(scene, canvas, screen));
}

// Both outcomes share one card, with only the title differing. The result line and the points
// start empty and are handed to the DuelResultPanel, which gets its duel controller later in
// BuildDuelMode.
void BuildResultScreen(Scene& scene, GameObject* canvas, GameManager& gm, DuelSceneObjects& out) {
  GameObject* screen = gm.gameOverDuelCanvas = ui::FullNode(scene, "GameOverDuelCanvas", canvas, false);
  ui::AddImage(screen, "", ui::kShade, true);
  GameObject* card = ui::Panel(scene, "DuelResultCard", screen, kCentre, kCentre, {0, 0}, {940, 600}, ui::kCard, 36);
  gm.duelWonImage = Node(scene, "DuelWonImage", card, kCentre, kCentre, {0, 205}, {840, 120});
  Label(scene, "DuelWonTitle", gm.duelWonImage, kCentre, kCentre, {0, 0}, {840, 120}, "YOU WON!", 96,
        TextAnchor::MiddleCenter, ui::kBonus, true);
  // The won and lost titles occupy the same place on the card, so both active at once would print
  // over each other. The lost title is the one left on here; showing a win means switching both.
  gm.duelWonImage->SetActive(false);
  gm.gameOverImage = Node(scene, "GameOverImage", card, kCentre, kCentre, {0, 205}, {840, 120});
  Label(scene, "DuelLostTitle", gm.gameOverImage, kCentre, kCentre, {0, 0}, {840, 120}, "YOU LOST", 96,
        TextAnchor::MiddleCenter, ui::kDanger, true);
  Text* line = Label(scene, "DuelResultLine", card, kCentre, kCentre, {0, 122}, {860, 46}, "", 30,
                     TextAnchor::MiddleCenter, ui::kMuted);
  Label(scene, "DuelPointsCaption", card, kCentre, kCentre, {0, 62}, {700, 40}, "YOUR POINTS", 28,
        TextAnchor::MiddleCenter, ui::kMuted, true);
  Text* points = Label(scene, "DuelPointsText", card, kCentre, kCentre, {0, -12}, {700, 120}, "", 104,
                       TextAnchor::MiddleCenter, ui::kText, true);
  DuelResultPanel* panel = out.resultPanel = screen->AddComponent<DuelResultPanel>();
  panel->resultLine = line;
  panel->pointsText = points;

  ui::ButtonParts home = ui::MakeButton(scene, "DuelHomeButton", card, kCentre, {-165, -150}, {260, 104}, "Home",
                                        "icon_home", ui::kBack, 40);
  // The listener holds a reference to the match controller, so the controller must live as long as
  // the button. The same goes for Replay below.
  home.button->onClick.AddListener([&gm] { gm.OnGameOverPlayButton(); });
  home.button->gameObject()->AddComponent<BackKey>();
  ui::ButtonParts replay = ui::MakeButton(scene, "DuelReplayButton", card, kCentre, {165, -150}, {290, 104}, "Replay",
                                          "icon_replay", ui::kGo, 44);
  replay.button->onClick.AddListener([&gm] { gm.OnReplayButtonPressed(); });
  out.homeButton = home.button;
  out.replayButton = replay.button;
  ui::HintLabel(scene, "DuelKeysHint", card, kCentre, kCentre, {0, -250}, {860, 40}, ui::kResultHint, 24);
  auto* keys = screen->AddComponent<KeyboardNavigation>();
  // The order here gives the indices: Home is 0 and Replay is 1, so firstSelected = 1 starts the
  // keyboard focus on Replay. Reordering the items means changing that index too.
  keys->items = {{home.button->gameObject(), home.focusRing}, {replay.button->gameObject(), replay.focusRing}};
  keys->firstSelected = 1;
}

// The frame at the play area's edge and the duel's larger snakes, both on the duel object, so
// they come and go with the duel.
void BuildDuelView(Scene& scene, const Tuning& t, GameObject* duelObject, const GameSceneObjects& objects) {
  auto* size = duelObject->AddComponent<DuelSnakeSize>();
  size->scale = t.duelSnakeScale;
  size->playerSnake = objects.playerSnake;
  // These are the normal sizes from the tuning, handed over unscaled next to the scale itself. The
  // eyes take the head's size because they are drawn over it and must cover the same square.
  size->sizes = {.head = t.headSize,
                 .eyes = t.headSize,
                 .mask = t.maskSize,
                 .hat = t.hatSize,
                 .crown = t.crownSize,
                 .piece = t.pieceSize,
                 .glow = t.glowSize,
                 .headCollider = t.headColliderRadius,
                 .pieceCollider = t.pieceColliderRadius,
                 .crownLift = t.crownLift,
                 .hatLift = t.hatLift};
  // The frame needs the player's head, so without a player snake it is left out; the size
  // component above is already in place by then.
  if (objects.playerSnake == nullptr) return;
  auto* edge = duelObject->AddComponent<DuelAreaEdge>();
  edge->head = objects.playerSnake->snakeHead;
  // The frame's own array decides how many lines are made. They are children of the duel object
  // and get no position or length here, only a look; their transforms go to the DuelAreaEdge.
  for (size_t i = 0; i < edge->lines.size(); ++i) {
    GameObject* line = scene.CreateGameObject("DuelAreaEdge" + std::to_string(i), duelObject->transform());
    auto* sprite = line->AddComponent<SpriteRenderer>();
    sprite->sprite = "ui_white";
    sprite->color = t.duelEdgeColor;
    sprite->sortingOrder = t.duelEdgeOrder;
    edge->lines[i] = line->transform();
  }
}

}  // namespace

// Makes the look and the label only. The click is added in BuildDuelMode, which reaches this
// button through objects.duelButton.
ui::ButtonParts BuildDuelMenuButton(Scene& scene, GameObject* card, Vector2 position) {
  return ui::MakeButton(scene, "DuelButton", card, kCentre, position, {580, 90}, "DUEL  1 vs 3", "icon_swords", kDuel,
                        42);
}

// The clock is built before the countdown, so the countdown is the later sibling on the canvas.
// The markers land in the output's list in the same order, clock first.
void BuildDuelHud(Scene& scene, const Tuning& t, GameObject* canvas, GameManager& gm, DuelSceneObjects& out) {
  BuildTimer(scene, t, canvas, gm, out);
  BuildReadyCountdown(scene, t, canvas, gm, out);
}

void BuildDuelScreens(Scene& scene, const Tuning& t, GameObject* canvas, GameManager& gm, DuelSceneObjects& out) {
  out.lookingForPlayersPanel = BuildLookingForPlayers(scene, t, canvas);
  BuildResultScreen(scene, canvas, gm, out);
}

// Needs gm.duelReadyCount, gm.duelTimer and the panel in the output to be set already, since their
// values are copied here once. A screen built afterwards would not reach the controller.
void BuildDuelMode(Scene& scene, const Tuning& t, GameManager& gm, const GameSceneObjects& objects,
                   DuelSceneObjects& out) {
  gm.duelScreenOffsetPosition = t.duelScreenOffset;
  GameObject* duelObject = gm.duelModeObject = scene.CreateGameObject("DuelMode");
  DuelModeController* duel = out.controller = duelObject->AddComponent<DuelModeController>();
  duel->camera = objects.mainCamera != nullptr ? objects.mainCamera->gameObject() : nullptr;
  duel->lookingForPlayersPanel = out.lookingForPlayersPanel;
  duel->playerSnake = objects.playerSnakeObject;
  if (objects.playerSnake != nullptr && objects.playerSnake->snakeHead != nullptr) {
    duel->playerHead = objects.playerSnake->snakeHead->gameObject();
  }
  duel->readyCountText = gm.duelReadyCount;
  BuildDuelView(scene, t, duelObject, objects);
  // Switched off only after its components and the frame's lines are attached, and before the menu
  // button below can turn the duel on.
  duelObject->SetActive(false);

  if (out.readyCountdown != nullptr) {
    out.readyCountdown->duelModeController = duel;
    // The countdown gets the clock's whole screen object, not the TimerCountdown on it.
    out.readyCountdown->timer = gm.duelTimer;
  }
  // With no player head the markers keep an empty target, and the rest of the duel is still wired.
  for (UpdateUIImageOverSprite* marker : out.markers) {
    if (duel->playerHead != nullptr) marker->targetTransform = duel->playerHead->transform();
  }
  if (out.resultPanel != nullptr) out.resultPanel->duel = duel;
  if (objects.duelButton != nullptr) objects.duelButton->onClick.AddListener([&gm] { gm.EnableDuelObject(); });
}

}  // namespace wl
