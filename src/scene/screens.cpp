#include "scene/screens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "controls/arrow_controller.h"
#include "controls/joy_stick_manager.h"
#include "controls/sprint_control.h"
#include "controls/touch_controls.h"
#include "match/game_manager.h"
#include "match/player_stats_manager.h"
#include "menus/back_key.h"
#include "menus/busy_label.h"
#include "menus/keyboard_navigation.h"
#include "menus/loading_circle.h"
#include "menus/loading_progress.h"
#include "menus/main_menu_gui.h"
#include "menus/menu_camera.h"
#include "menus/review_prompt.h"
#include "menus/save_notice.h"
#include "menus/slider_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/joystick.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/fit_inside.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/compact_scoreboard.h"
#include "population/population.h"
#include "population/scoreboard_highlight.h"
#include "progress/player_stats_panel.h"
#include "scene/duel_screens.h"
#include "scene/match_objects.h"
#include "scene/run_card.h"
#include "scene/service_screens.h"
#include "scene/ui_kit.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

using ui::Label;
using ui::Node;

using namespace ui::anchor;

// The duel has exactly four snakes: the player and three bots.
constexpr int kDuelScoreboardRows = 4;

constexpr Color kTitleSnake = Color::FromBytes(120, 220, 120);
// The menu's buttons beyond play: progress (statistics, leaderboard) in blue, the rest slate.
constexpr Color kProgress = Color::FromBytes(92, 110, 232);
constexpr Color kMenuSide = Color::FromBytes(72, 84, 112);
constexpr Color kDialog = Color::FromBytes(22, 26, 40);

// "Wrenloop" with the snake emblem over it.
void Title(Scene& scene, GameObject* parent, Vector2 position, int fontSize) {
  // The emblem scales with the title: at font size 150 a piece is 63 units and the emblem sits
  // 157.5 right of and 142.5 above the text's centre, so the two keep their proportions at the
  // menu's 140 as well.
  const float emblemPiece = fontSize * 0.42f;
  ui::SnakeEmblem(scene, parent, kCentre, position + Vector2{fontSize * 1.05f, fontSize * 0.95f}, emblemPiece,
                  kTitleSnake, Color::FromBytes(90, 196, 100));
  Label(scene, "Title", parent, kCentre, kCentre, position, {1400, fontSize * 1.4f}, "Wrenloop", fontSize,
        TextAnchor::MiddleCenter, ui::kText, true);
}

// A full-screen cover with a turning sign and a line of text: the teardown and continue screens.
GameObject* BusyScreen(Scene& scene, const std::string& name, GameObject* parent, const std::string& line,
                       Color cover) {
  // Made inactive; the caller stores it in the controller. The sign and the text are separate
  // nodes, and BusyLabel is given both.
  GameObject* screen = ui::FullNode(scene, name, parent, false);
  ui::AddImage(screen, "", cover, true);
  GameObject* sign = Node(scene, name + "Spinner", screen, kCentre, kCentre, {0, 50}, {120, 120});
  ui::AddImage(sign, "icon_replay", ui::kGo);
  sign->AddComponent<LoadingCircle>();
  Text* text = Label(scene, name + "Text", screen, kCentre, kCentre, {0, -60}, {1200, 80}, line, 40,
                     TextAnchor::MiddleCenter, ui::kText, true);
  auto* label = screen->AddComponent<BusyLabel>();
  label->line = text->gameObject();
  label->sign = sign;
  return screen;
}

// ---- start screens ----

GameObject* BuildLoadingScreen(Scene& scene, GameObject* canvas, LoadingProgress*& progress) {
  // Active from the start, unlike the menu and the in-game screen, which are made inactive.
  GameObject* screen = ui::FullNode(scene, "LoadingUI", canvas, true);
  ui::AddImage(screen, "", ui::kInk, true);
  ui::AddImage(Node(scene, "Glow", screen, kCentre, kCentre, {0, 40}, {1500, 1500}), "snake_glow",
               ui::kGo.WithAlpha(0.10f));
  Title(scene, screen, {0, 60}, 150);
  Label(scene, "Tagline", screen, kCentre, kCentre, {0, -50}, {1200, 60}, "Eat. Grow. Wear the crown.", 38,
        TextAnchor::MiddleCenter, ui::kMuted);
  GameObject* track = Node(scene, "ProgressTrack", screen, kCentre, kCentre, {0, -170}, {640, 22});
  ui::AddRounded(track, "ui_pill", Color(1, 1, 1, 0.10f), 11);
  GameObject* fill = ui::FullNode(scene, "ProgressFill", track, true);
  ui::AddRounded(fill, "ui_pill", ui::kGo, 11);
  progress = screen->AddComponent<LoadingProgress>();
  progress->fill = fill->GetComponent<RectTransform>();
  Label(scene, "LoadingText", screen, kCentre, kCentre, {0, -225}, {1000, 50}, "Filling the arena\u2026", 30,
        TextAnchor::MiddleCenter, ui::kMuted);
  return screen;
}

// A frame holding part of the reference layout, laid out whole on any wide window (shrunk as
// one with the look board's frame); on a tall one it is fitted as `narrowSize` and moved by
// `narrowShift`, so the menu stacks: title and card, the buttons, the board.
GameObject* MenuFrame(Scene& scene, const std::string& name, GameObject* parent, Vector2 narrowSize,
                      Vector2 narrowShift) {
  // The positions inside are written for 1920 by 1080. FitInside gets the narrow size and shift as
  // well, so a child needs no second set of numbers for tall windows.
  GameObject* frame = Node(scene, name, parent, kCentre, kCentre, {0, 0}, {1920, 1080});
  auto* fit = frame->AddComponent<FitInside>();
  fit->narrowAspect = ui::kNarrowAspect;
  fit->narrowSize = narrowSize;
  fit->narrowShift = narrowShift;
  return frame;
}

// The gear's panel: a strip along the bottom that slides up with settings, rate, share and new
// game on it, under the gear in the corner; closed, only the gear shows. While it is up the
// controls hint under it is hidden. On a tall window its four buttons stand two by two, the
// panel rising higher, so their captions stay readable and clear of the gear.
void BuildGearPanel(Scene& scene, GameObject* menu, GameObject* hint, MenuControls& out,
                    std::vector<KeyboardNavigation::Item>& keys) {
  constexpr float kHeight = 120.0f, kTallHeight = 240.0f;
  constexpr Vector2 kButton{230, 84};
  GameObject* strip = scene.CreateGameObject("GearPanel", menu->transform());
  auto* rect = strip->AddComponent<RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 0.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->sizeDelta = {0.0f, kHeight};
  GameObject* content = ui::FullNode(scene, "GearPanelContent", strip, false);
  ui::AddImage(content, "", ui::kCard, true);
  // Standing on the strip's foot, as tall as the two rows need.
  ui::NarrowPlace(content, {0, (kTallHeight - kHeight) * 0.5f}, {0, kTallHeight - kHeight});
  // Clear of the gear in the corner, whatever the window's width.
  GameObject* row = Node(scene, "GearPanelRow", content, kCentre, kCentre, {0, 0}, {1000, kHeight});
  row->AddComponent<FitInside>()->margin = 0.0f;
  ui::NarrowPlace(row, {0, 0}, {500, kTallHeight});
  struct Entry {
    const char* name;
    const char* caption;
    const char* icon;
    Button** button;
  } entries[] = {{"SettingsButton", "Settings", "icon_settings", &out.settingsButton},
                 {"RateButton", "Rate", "icon_star", &out.rateButton},
                 {"ShareButton", "Share", "icon_share", &out.shareButton},
                 {"NewGameButton", "New game", "icon_play", &out.newGameButton}};
  for (int i = 0; i < 4; ++i) {
    const float x = -375.0f + 250.0f * static_cast<float>(i);
    ui::ButtonParts b = ui::MakeButton(scene, entries[i].name, row, kCentre, {x, 0}, kButton, entries[i].caption,
                                       entries[i].icon, kMenuSide, 30);
    ui::NarrowPlace(b, {i % 2 == 0 ? -125.0f : 125.0f, i < 2 ? 52.0f : -52.0f});
    *entries[i].button = b.button;
    keys.push_back({b.button->gameObject(), b.focusRing});
  }
  // In the corner, over the panel: it stays where it is while the panel slides under it.
  ui::ButtonParts gear =
      ui::MakeRoundButton(scene, "GearButton", menu, {1, 0}, {1, 0}, {-36, 24}, 104, "icon_settings", kMenuSide);
  out.gearButton = gear.button;
  keys.push_back({gear.button->gameObject(), gear.focusRing});
  SliderAnimation* slide = out.gearPanel = strip->AddComponent<SliderAnimation>();
  slide->contentPanel = rect;
  slide->lowerPosition = 0.0f;  // its top edge at the bottom of the screen: out of sight
  slide->upperPosition = kHeight;
  slide->hideWhenClosed = content;
  slide->hideWhenOpen = hint;
  gear.button->onClick.AddListener([slide] { slide->GearButtonClicked(); });
}

// What the gear panel's buttons did (share copied a line, rate or new game opened a page), on a
// plate of its own under the top banner, where it covers no control.
Text* BuildMenuNotice(Scene& scene, GameObject* menu, GameObject*& box) {
  box = Node(scene, "ShareNoticeBox", menu, kTop, kTop, {0, -96}, {1240, 76});
  ui::AddRounded(box, "ui_pill", ui::kCard, 38);
  ui::NarrowPlace(box, {0, -96}, {940, 120});
  Text* text = Label(scene, "ShareNotice", box, kCentre, kCentre, {0, 0}, {1180, 72}, "", 30, TextAnchor::MiddleCenter,
                     ui::kGo, true);
  RectTransform* fill = text->GetComponent<RectTransform>();
  fill->anchorMin = {0.0f, 0.0f};
  fill->anchorMax = {1.0f, 1.0f};
  fill->sizeDelta = {-48.0f, 0.0f};
  box->SetActive(false);
  return text;
}

void BuildMenu(Scene& scene, const Tuning& t, GameObject* canvas, Camera* mainCamera, StartScreens& out) {
  GameObject* screen = out.menuUI = ui::FullNode(scene, "MenuUI", canvas, false);
  // The arena stays in sight behind the menu, a little darker so the menu reads.
  ui::AddImage(screen, "", ui::kVeil);
  GameObject* menu = ui::SafeNode(scene, "MenuSafeArea", screen);
  GameObject* middle = MenuFrame(scene, "MenuMiddleFrame", menu, ui::kTallFrame, {0, 420});
  Title(scene, middle, {0, 300}, 140);
  Label(scene, "Tagline", middle, kCentre, kCentre, {0, 195}, {1200, 56}, "Eat pellets, grow long, wear the crown.", 34,
        TextAnchor::MiddleCenter, ui::kMuted);

  GameObject* card = ui::Panel(scene, "MenuCard", middle, kCentre, kCentre, {0, -140}, {700, 600}, ui::kGlass, 36);
  Label(scene, "NameCaption", card, kCentre, kCentre, {0, 258}, {600, 40}, "YOUR NAME", 26, TextAnchor::MiddleCenter,
        ui::kMuted, true);
  ui::FieldParts name =
      ui::MakeTextField(scene, "NameField", card, kCentre, {0, 190}, {580, 92}, "Type your name", t.nameCharacterLimit);
  out.nameField = name.field;
  ui::ButtonParts play =
      ui::MakeButton(scene, "PlayButton", card, kCentre, {0, 60}, {580, 124}, "PLAY", "icon_play", ui::kGo, 66);
  out.playButton = play.button;
  // The hint says "Enter plays": Enter in the name field keeps the name and plays.
  name.field->onSubmit.AddListener([button = play.button](const std::string&) { button->onClick.Invoke(); });
  ui::ButtonParts duel = BuildDuelMenuButton(scene, card, {0, -68});
  out.duelButton = duel.button;
  // The partner-mode play: the same match, recorded as played in tournament mode.
  ui::ButtonParts tournament = ui::MakeButton(scene, "TournamentButton", card, kCentre, {0, -170}, {580, 76},
                                              "Tournament play", "icon_trophy", kMenuSide, 32);
  out.menu.tournamentButton = tournament.button;
  // Only while this run cannot save: the player should know before playing.
  Text* saveNotice = Label(scene, "SaveNotice", card, kCentre, kCentre, {0, -250}, {680, 56}, "", 24,
                           TextAnchor::MiddleCenter, ui::kBonus, true);
  screen->AddComponent<SaveNotice>()->label = saveNotice;

  const LookControls looks = BuildLookControls(scene, t, menu);
  out.looks.coloursButton = looks.colours;
  out.looks.masksButton = looks.masks;

  // The right-hand column; on a tall window, between the card and the look board.
  GameObject* side = MenuFrame(scene, "MenuSideFrame", menu, ui::kTallFrame, {0, 0});
  ServiceMenuButtons services = BuildServiceMenuButtons(scene, t, side);
  out.leaderboardButton = services.leaderboard.button;
  out.achievementsButton = services.achievements.button;
  ui::ButtonParts stats = ui::MakeButton(scene, "StatsButton", side, kCentre,
                                         {-t.lookBoardDefaultPos.x, t.lookBoardDefaultPos.y - 285.0f + 212.0f},
                                         {400, 92}, "Statistics", "icon_person", kProgress, 34);
  out.menu.statsButton = stats.button;
  ui::ButtonParts online = ui::MakeButton(scene, "OnlineButton", side, kCentre,
                                          {-t.lookBoardDefaultPos.x, t.lookBoardDefaultPos.y - 285.0f + 318.0f},
                                          {400, 92}, "Online", "icon_person", ui::kGo, 34);
  out.onlineButton = online.button;
  // On a tall window, two by two under the look board.
  ui::NarrowPlace(online, {-215, -560});
  ui::NarrowPlace(stats, {215, -560});
  ui::NarrowPlace(services.leaderboard, {-215, -670});
  ui::NarrowPlace(services.achievements, {215, -670});

  // As wide as the screen allows, clear of the gear in the corner: on a narrow window the hint
  // wraps onto more lines instead of running off both sides.
  Text* controls = ui::HintLabel(
      scene, "Controls", menu, kBottom, kBottom, {0, 16}, {1700, 150},
      {"Steer with the arrow keys or WASD  \u00b7  Hold Space or Shift to sprint  \u00b7  Enter plays  \u00b7  Esc "
       "leaves a match",
       "Steer with the joystick or by dragging  \u00b7  Hold the bolt to sprint  \u00b7  The home button leaves a "
       "match",
       "Steer with the stick or the pad  \u00b7  Hold A or the right trigger to sprint  \u00b7  A plays  \u00b7  B "
       "leaves a match",
       "Steer with the mouse, the arrow keys or WASD  \u00b7  Hold the left button, Space or Shift to sprint  "
       "\u00b7  Enter plays  \u00b7  Esc leaves a match"},
      26);
  controls->alignment = TextAnchor::LowerCenter;
  RectTransform* controlsRect = controls->GetComponent<RectTransform>();
  controlsRect->anchorMin = {0.0f, 0.0f};
  controlsRect->anchorMax = {1.0f, 0.0f};
  controlsRect->sizeDelta = {-400.0f, 150.0f};

  std::vector<KeyboardNavigation::Item> keys = {{name.field->gameObject(), name.focusRing},
                                                {play.button->gameObject(), play.focusRing},
                                                {duel.button->gameObject(), duel.focusRing},
                                                {tournament.button->gameObject(), tournament.focusRing},
                                                {looks.colours->gameObject(), looks.coloursFocus},
                                                {looks.masks->gameObject(), looks.masksFocus},
                                                {stats.button->gameObject(), stats.focusRing},
                                                {online.button->gameObject(), online.focusRing},
                                                {services.leaderboard.button->gameObject(),
                                                 services.leaderboard.focusRing},
                                                {services.achievements.button->gameObject(),
                                                 services.achievements.focusRing}};
  BuildGearPanel(scene, menu, controls->gameObject(), out.menu, keys);
  GameObject* noticeBox = nullptr;
  Text* shared = out.menu.shareNotice = BuildMenuNotice(scene, menu, noticeBox);

  MainMenuGUI* gui = out.mainMenu = screen->AddComponent<MainMenuGUI>();
  gui->nameField = name.field;
  gui->normalPlayButton = play.button->gameObject();
  gui->dummyVantorButton = tournament.button->gameObject();
  gui->shareNotice = shared;
  gui->shareNoticeBox = noticeBox;
  gui->androidNewAppLink = t.androidAppStoreUrl;
  gui->iosNewAppLink = t.iOSAppStoreUrl;
  out.leaderboardButton->onClick.AddListener([gui] { gui->OnLeaderboardClick(); });
  out.achievementsButton->onClick.AddListener([gui] { gui->OnAchievementButtonClicked(); });
  out.menu.settingsButton->onClick.AddListener([gui] { gui->OnSettingsButtonClicked(); });
  out.menu.rateButton->onClick.AddListener([gui] {
    gui->OnRateButtonClick();
    gui->SayPageOpened("the store page to rate the game");
  });
  out.menu.shareButton->onClick.AddListener([gui] { gui->ShareAndSaySo(); });
  out.menu.newGameButton->onClick.AddListener([gui] {
    gui->OnClickNewGame();
    gui->SayPageOpened("the new game's store page");
  });
  out.menuCamera = screen->AddComponent<MenuCamera>();
  out.menuCamera->cam = mainCamera;
  out.menuCamera->orthographicSize = t.menuCameraOrthographicSize;
  out.menuCamera->offset = t.menuCameraOffset;
  // Last, after its controls: a field it focuses must not take the same Enter as its end.
  auto* nav = screen->AddComponent<KeyboardNavigation>();
  nav->items = keys;
  nav->firstSelected = 1;
}

// ---- match screens ----

void SetActiveSafe(GameObject* o, bool active) {
  if (o != nullptr) o->SetActive(active);
}

// Builds the points panel and the sprint pill on the in-game screen and stores them in the
// controller. The edge hint, the minimap and the name tags are added to this same screen
// afterwards, so gm.InGameCanvas has to be set by the time this returns.
void BuildInGame(Scene& scene, GameObject* canvas, GameManager& gm) {
  GameObject* screen = gm.InGameCanvas = ui::FullNode(scene, "InGameCanvas", canvas, false);
  GameObject* points =
      ui::Panel(scene, "PointsPanel", screen, kTopLeft, kTopLeft, {32, -32}, {300, 122}, ui::kGlass, 24);
  Label(scene, "PointsCaption", points, kTopLeft, kTopLeft, {28, -14}, {250, 34}, "LENGTH", 24, TextAnchor::MiddleLeft,
        ui::kMuted, true);
  gm.InGameLenghtText = Label(scene, "InGameLenghtText", points, kTopLeft, kTopLeft, {28, -46}, {250, 64}, "", 60,
                              TextAnchor::MiddleLeft, ui::kText, true);
  gm.InGameLenghtText->wrap = false;

  // The sprint indicator, beside the points while sprint is asked for.
  GameObject* speed = gm.Speed = Node(scene, "Speed", screen, kTopLeft, kTopLeft, {352, -32}, {210, 60});
  ui::AddRounded(speed, "ui_pill", ui::kBonus, 30);
  ui::Icon(scene, "SpeedIcon", speed, {0, 0.5f}, {38, 0}, 34, "icon_bolt", ui::kInk);
  Text* speedText = Label(scene, "SpeedText", speed, kCentre, kCentre, {20, 0}, {150, 60}, "SPRINT", 28,
                          TextAnchor::MiddleCenter, ui::kInk, true);
  speedText->shadow = false;
  speed->SetActive(false);
}

// The scoreboard: a header, then rows from the top down (rank, name, points). The leader's
// rank is the crown. On a tall screen the match's board shows its first rows only.
constexpr int kCompactScoreboardRows = 3;
GameObject* BuildScoreboard(Scene& scene, const std::string& name, GameObject* canvas, int rows,
                            std::vector<Text*>& names, std::vector<Text*>& scores, bool withOwnRow) {
  GameObject* board = ui::FullNode(scene, name, canvas, false);
  const float rowHeight = 44.0f, header = 64.0f, width = 470.0f, nameWidth = 246.0f;
  const float height = header + rows * rowHeight + 18;
  GameObject* panel =
      ui::Panel(scene, name + "Panel", board, kTopRight, kTopRight, {-32, -32}, {width, height}, ui::kGlass, 24);
  ui::Icon(scene, "TrophyIcon", panel, kTopLeft, {40, -34}, 34, "icon_trophy", ui::kBonus);
  Label(scene, "Header", panel, kTopLeft, kTopLeft, {68, -12}, {360, 44}, "LEADERBOARD", 26, TextAnchor::MiddleLeft,
        ui::kMuted, true);
  auto* compact = board->AddComponent<CompactScoreboard>();
  compact->panel = panel->GetComponent<RectTransform>();
  for (int i = 0; i < board->transform()->childCount(); ++i) {
    GameObject* sibling = board->transform()->GetChild(i)->gameObject();
    if (sibling->name == name + "PanelShadow") compact->shadow = sibling->GetComponent<RectTransform>();
  }
  compact->header = header;
  compact->rowHeight = rowHeight;
  // The duel's board lists its four snakes whatever the screen.
  compact->compactRows = withOwnRow ? kCompactScoreboardRows : rows;
  for (int i = 0; i < rows; ++i) {
    const float y = -header - i * rowHeight;
    const std::string n = std::to_string(i);
    GameObject* rank = nullptr;
    if (i == 0) {
      rank = ui::Icon(scene, "Crown", panel, kTopLeft, {40, y - rowHeight * 0.5f}, 34, "icon_crown", ui::kBonus)
                 ->gameObject();
    } else {
      rank = Label(scene, "Rank" + n, panel, kTopLeft, kTopLeft, {16, y}, {48, rowHeight}, std::to_string(i + 1), 26,
                   TextAnchor::MiddleCenter, ui::kMuted, true)
                 ->gameObject();
    }
    // One line each, cut to its box by measured width; a name ends where the score's box starts.
    Text* nameCell = Label(scene, "Name" + n, panel, kTopLeft, kTopLeft, {72, y}, {nameWidth, rowHeight}, "", 28,
                           TextAnchor::MiddleLeft);
    nameCell->wrap = false;
    names.push_back(nameCell);
    Text* scoreCell = Label(scene, "Score" + n, panel, kTopRight, kTopRight, {-22, y}, {130, rowHeight}, "", 28,
                            TextAnchor::MiddleRight, ui::kText, true);
    scoreCell->wrap = false;
    scores.push_back(scoreCell);
    compact->rows.push_back({rank, nameCell->gameObject(), scoreCell->gameObject()});
  }
  auto* highlight = board->AddComponent<ScoreboardHighlight>();
  highlight->names = names;
  highlight->scores = scores;
  highlight->normalColor = ui::kText;
  highlight->playerColor = ui::kPlayerRow;
  if (withOwnRow) {
    // The player's place while the board's rows are all taken by bigger snakes.
    highlight->ownRow = Node(scene, name + "Own", board, kTopRight, kTopRight, {-32, -32 - height - 14}, {width, 58});
    GameObject* own =
        ui::Panel(scene, name + "OwnPanel", highlight->ownRow, kCentre, kCentre, {0, 0}, {width, 58}, ui::kGlass, 24);
    highlight->ownPlace = Label(scene, "OwnPlace", own, kTopLeft, kTopLeft, {8, -7}, {64, rowHeight}, "", 26,
                                TextAnchor::MiddleCenter, ui::kPlayerRow, true);
    highlight->ownName = Label(scene, "OwnName", own, kTopLeft, kTopLeft, {72, -7}, {nameWidth, rowHeight}, "", 28,
                               TextAnchor::MiddleLeft, ui::kPlayerRow);
    highlight->ownPlace->wrap = false;
    highlight->ownName->wrap = false;
    highlight->ownScore = Label(scene, "OwnScore", own, kTopRight, kTopRight, {-22, -7}, {130, rowHeight}, "", 28,
                                TextAnchor::MiddleRight, ui::kPlayerRow, true);
    highlight->ownScore->wrap = false;
    highlight->ownRow->SetActive(false);
    compact->ownRow = highlight->ownRow->GetComponent<RectTransform>();
  }
  return board;
}

Joystick* BuildJoystick(Scene& scene, const std::string& name, GameObject* parent, const Tuning& t, bool leftSide) {
  // The inset's sign and the anchor flip with the side: with an inset of 40 the left stick stands
  // 40 in from the left and the right one 40 in from the right, both 40 up.
  const float x = leftSide ? t.joystickInset : -t.joystickInset;
  const Vector2 corner{leftSide ? 0.0f : 1.0f, 0.0f};
  GameObject* area = Node(scene, name, parent, corner, corner, {x, t.joystickInset}, {t.joystickSize, t.joystickSize});
  ui::AddImage(area, "", Color::clear(), true);  // the touch area
  auto* stick = area->AddComponent<Joystick>();
  GameObject* base = Node(scene, "Background", area, kCentre, kCentre, {0, 0}, {t.joystickSize, t.joystickSize});
  ui::AddImage(base, "joystick_base", Color(1, 1, 1, 0.6f));
  GameObject* knob =
      Node(scene, "Handle", base, kCentre, kCentre, {0, 0}, {t.joystickSize * 0.42f, t.joystickSize * 0.42f});
  ui::AddImage(knob, "joystick_knob", Color(1, 1, 1, 0.85f));
  // A stick size of 300 gives a knob of 126, while movementRange is a tuning value of its own and
  // does not follow the size.
  stick->background = base->GetComponent<RectTransform>();
  stick->handle = knob->GetComponent<RectTransform>();
  stick->movementRange = t.joystickRange;
  area->SetActive(false);
  return stick;
}

ArrowController* BuildArrowArea(Scene& scene, const std::string& name, GameObject* parent, bool leftHalf,
                                SpriteRenderer* arrowSprite, Image* arrowImage) {
  GameObject* area = scene.CreateGameObject(name, parent->transform());
  auto* rect = area->AddComponent<RectTransform>();
  // Anchors alone size the area: 0 to 0.5 or 0.5 to 1 across and 0 to 1 up, with a sizeDelta of
  // zero, so the two areas split the screen in halves without overlapping, whatever its width.
  rect->anchorMin = {leftHalf ? 0.0f : 0.5f, 0.0f};
  rect->anchorMax = {leftHalf ? 0.5f : 1.0f, 1.0f};
  rect->sizeDelta = {0, 0};
  ui::AddImage(area, "", Color::clear(), true);
  auto* arrow = area->AddComponent<ArrowController>();
  arrow->_arrowSprite = arrowSprite;
  arrow->_arrowImage = arrowImage;
  // Reads the sprite's current local position, so BuildSteering has to place the arrow before it
  // calls this. arrowSprite must not be null.
  arrow->defaultArrowPosition = arrowSprite->transform()->localPosition();
  area->SetActive(false);
  return arrow;
}

void BuildSteering(Scene& scene, const Tuning& t, GameObject* canvas, GameManager& gm, Snake* playerSnake,
                   MatchSceneObjects& out) {
  GameObject* screen = gm.InGameJoystickCanvas = ui::FullNode(scene, "InGameJoystickCanvas", canvas, false);
  out.joyStickManager = screen->AddComponent<JoyStickManager>();
  // The on-screen arrow of free steering; nothing places it, so it stays out of sight.
  GameObject* arrowImageObject = Node(scene, "ArrowImage", screen, {0, 0}, kCentre, {0, 0}, {64, 64});
  Image* arrowImage = ui::AddImage(arrowImageObject, "arrow", Color(1, 1, 1, 0.0f));
  arrowImageObject->SetActive(false);
  // The world arrow of free steering points ahead of the player's head.
  Transform* head =
      playerSnake != nullptr && playerSnake->snakeHead != nullptr ? playerSnake->snakeHead->transform() : nullptr;
  GameObject* arrowObject = scene.CreateGameObject("Arrow", head);
  arrowObject->transform()->SetLocalPosition(t.steeringArrowOffset);
  auto* arrowSprite = arrowObject->AddComponent<SpriteRenderer>();
  arrowSprite->sprite = "arrow";
  arrowSprite->size = t.steeringArrowSize;
  arrowSprite->color = Color(1, 1, 1, 0);
  arrowSprite->sortingOrder = t.crownOrder;
  arrowObject->SetActive(false);
  out.leftArrowController = BuildArrowArea(scene, "LeftArrowController", screen, true, arrowSprite, arrowImage);
  out.rightArrowController = BuildArrowArea(scene, "RightArrowController", screen, false, arrowSprite, arrowImage);
  out.leftJoyStick = BuildJoystick(scene, "LeftJoyStick", screen, t, true);
  out.rightJoyStick = BuildJoystick(scene, "RightJoyStick", screen, t, false);
  out.joyStickManager->leftJoyStick = out.leftJoyStick;
  out.joyStickManager->rightJoyStick = out.rightJoyStick;
  out.joyStickManager->leftArrowController = out.leftArrowController;
  out.joyStickManager->rightArrowController = out.rightArrowController;
  out.joyStickManager->arrowImage = arrowImage;

  // Sprint, in the corner away from the steering control (placed when shown).
  GameObject* sprint = Node(scene, "SprintButton", screen, {1, 0}, {1, 0}, {-t.sprintButtonInset, t.sprintButtonInset},
                            {t.sprintButtonSize, t.sprintButtonSize});
  Image* face = ui::AddImage(sprint, "ui_circle", ui::kGlass, true);
  ui::Icon(scene, "SprintIcon", sprint, kCentre, {0, 0}, t.sprintButtonSize * 0.5f, "icon_bolt", ui::kBonus);
  GameObject* lit =
      Node(scene, "SprintLit", sprint, kCentre, kCentre, {0, 0}, {t.sprintButtonSize, t.sprintButtonSize});
  ui::AddImage(lit, "ui_ring", ui::kBonus);
  SprintControl* sprintControl = out.sprintControl = sprint->AddComponent<SprintControl>();
  sprintControl->litRing = lit;
  sprintControl->face = face;
  sprintControl->edgeInset = t.sprintButtonInset;
  // Out of sight until a finger touches the screen, where the mouse steers.
  auto* touch = screen->AddComponent<TouchControls>();
  touch->controls = {out.leftJoyStick->gameObject(), out.rightJoyStick->gameObject(),
                     out.leftArrowController->gameObject(), out.rightArrowController->gameObject(), sprint};

  // Home, from 3 s into the match; Escape presses it from the start.
  ui::ButtonParts home = ui::MakeRoundButton(scene, "InGameHomeButton", screen, kTopLeft, kTopLeft, {32, -180}, 96,
                                             "icon_home", ui::kBack);
  home.button->onClick.AddListener([&gm] { gm.OnGameOverPlayButton(); });
  auto* escape = screen->AddComponent<BackKey>();
  escape->button = home.button;
  escape->whileHidden = true;
  gm.inGameJoystickHomeButton = home.button->gameObject();
  gm.inGameJoystickHomeButton->SetActive(false);
}

void BuildGameOver(Scene& scene, GameObject* canvas, GameManager& gm, AdManager* adManager) {
  GameObject* screen = gm.gameOverCanvas = ui::FullNode(scene, "GameOverCanvas", canvas, false);
  ui::AddImage(screen, "", ui::kShade, true);
  GameObject* card = ui::Panel(scene, "GameOverCard", screen, kCentre, kCentre, {0, 0}, {980, 800}, ui::kCard, 36);
  // The won and lost pictures the controller switches are the duel's (scene/duel_screens).
  Label(scene, "GameOverTitle", card, kCentre, kCentre, {0, 310}, {840, 120}, "GAME OVER", 92, TextAnchor::MiddleCenter,
        ui::kDanger, true);
  auto* story = canvas->AddComponent<RunCard>();
  story->card = screen;
  story->cause = Label(scene, "GameOverCause", card, kCentre, kCentre, {0, 232}, {900, 50}, "", 34,
                       TextAnchor::MiddleCenter, ui::kText);
  story->cause->wrap = false;
  Label(scene, "FinalCaption", card, kCentre, kCentre, {0, 168}, {700, 40}, "FINAL LENGTH", 28,
        TextAnchor::MiddleCenter, ui::kMuted, true);
  gm.GameOverLenghtText = Label(scene, "GameOverLenghtText", card, kCentre, kCentre, {0, 92}, {700, 120}, "", 108,
                                TextAnchor::MiddleCenter, ui::kText, true);
  gm.GameOverLenghtText->wrap = false;
  // The run in four figures.
  const char* captions[] = {"RANK", "KILLS", "SURVIVED", "WORE THE CROWN"};
  Text** values[] = {&story->rank, &story->kills, &story->survival, &story->timeFirst};
  for (int i = 0; i < 4; ++i) {
    const float x = -345.0f + 230.0f * static_cast<float>(i);
    Text* caption = Label(scene, std::string("RunCaption") + std::to_string(i), card, kCentre, kCentre, {x, 2},
                          {226, 34}, captions[i], 20, TextAnchor::MiddleCenter, ui::kMuted, true);
    caption->wrap = false;
    *values[i] = Label(scene, std::string("RunValue") + std::to_string(i), card, kCentre, kCentre, {x, -38}, {220, 50},
                       "", 38, TextAnchor::MiddleCenter, ui::kText, true);
    (*values[i])->wrap = false;
  }

  ui::ButtonParts home =
      ui::MakeButton(scene, "HomeButton", card, kCentre, {-305, -170}, {240, 104}, "Home", "icon_home", ui::kBack, 40);
  home.button->onClick.AddListener([&gm] { gm.OnGameOverPlayButton(); });
  home.button->gameObject()->AddComponent<BackKey>();
  ui::ButtonParts replay = ui::MakeButton(scene, "ReplayButton", card, kCentre, {-20, -170}, {290, 104}, "Replay",
                                          "icon_replay", ui::kGo, 44);
  replay.button->onClick.AddListener([&gm] { gm.OnReplayButtonPressed(); });
  // The rewarded continue: the request, then the rewarded video, whose end grants it.
  ui::ButtonParts resume = ui::MakeButton(scene, "ContinueButton", card, kCentre, {280, -170}, {270, 104}, "Continue",
                                          "icon_video", Color::FromBytes(214, 140, 20), 34);
  resume.button->onClick.AddListener([&gm, adManager] {
    gm.WatchRewardedVideo();
    if (adManager != nullptr) adManager->ShowVideoReward();
  });
  Label(scene, "ContinueHint", card, kCentre, kCentre, {280, -246}, {280, 36}, "keeps your length", 22,
        TextAnchor::MiddleCenter, ui::kMuted);
  ui::HintLabel(scene, "KeysHint", card, kCentre, kCentre, {0, -330}, {900, 40}, ui::kResultHint, 24);
  auto* keys = screen->AddComponent<KeyboardNavigation>();
  keys->items = {{home.button->gameObject(), home.focusRing},
                 {replay.button->gameObject(), replay.focusRing},
                 {resume.button->gameObject(), resume.focusRing}};
  keys->firstSelected = 1;
}

// The statistics of the last and the best run, on a card over the menu.
void BuildStatsPanel(Scene& scene, GameObject* canvas, MatchSceneObjects& out) {
  GameObject* statsObject = ui::FullNode(scene, "PlayerStatsPanel", canvas, false);
  ui::AddImage(statsObject, "", ui::kShade, true);
  GameObject* frame = Node(scene, "PlayerStatsFrame", statsObject, kCentre, kCentre, {0, 0}, {1240, 860});
  frame->AddComponent<FitInside>();
  GameObject* card = ui::Panel(scene, "PlayerStatsCard", frame, kCentre, kCentre, {0, 0}, {1200, 820}, kDialog, 36);
  ui::Icon(scene, "StatsIcon", card, kCentre, {-250, 332}, 66, "icon_person", kProgress);
  Label(scene, "StatsTitle", card, kCentre, kCentre, {30, 330}, {500, 80}, "STATISTICS", 60, TextAnchor::MiddleCenter,
        ui::kText, true);
  Label(scene, "StatsBestHead", card, kCentre, kCentre, {110, 230}, {260, 44}, "BEST", 28, TextAnchor::MiddleCenter,
        ui::kBonus, true);
  Label(scene, "StatsLastHead", card, kCentre, kCentre, {390, 230}, {260, 44}, "LAST RUN", 28, TextAnchor::MiddleCenter,
        ui::kMuted, true);
  PlayerStatsPanel* panel = out.statsPanel = statsObject->AddComponent<PlayerStatsPanel>();
  panel->_playerStatsManager = out.statsManager;
  // The length is the run's final one, as its last game-over card showed it; the leaderboard
  // lists the length at every game over, a continued run's first one too.
  const char* names[] = {"Length", "Kills", "Survived", "TimeFirst"};
  const char* captions[] = {"Final length", "Kills", "Survived", "Time wearing the crown"};
  Text** best[] = {&panel->_bestScore, &panel->_bestKills, &panel->_bestTime, &panel->_bestTopOne};
  Text** last[] = {&panel->_lastScore, &panel->_lastKills, &panel->_lastTime, &panel->_lastTopOne};
  // The times as a player reads them; the records' clock-face labels stay out of sight.
  Text** shownBest[] = {nullptr, nullptr, &panel->shownBestTime, &panel->shownBestTopOne};
  Text** shownLast[] = {nullptr, nullptr, &panel->shownLastTime, &panel->shownLastTopOne};
  for (int i = 0; i < 4; ++i) {
    const float y = 140.0f - static_cast<float>(i) * 100.0f;
    const std::string n = std::to_string(i);
    const std::string name = names[i];
    GameObject* band = Node(scene, "StatsRow" + n, card, kCentre, kCentre, {0, y}, {1080, 84});
    ui::AddRounded(band, "ui_pill", Color(1, 1, 1, 0.05f), 42);
    Label(scene, name + "Caption", card, kCentre, {0, 0.5f}, {-500, y}, {460, 80}, captions[i], 30,
          TextAnchor::MiddleLeft, ui::kMuted, true);
    *best[i] = Label(scene, name + "Best", card, kCentre, kCentre, {110, y}, {260, 80}, "", 40,
                     TextAnchor::MiddleCenter, ui::kText, true);
    *last[i] = Label(scene, name + "Last", card, kCentre, kCentre, {390, y}, {260, 80}, "", 40,
                     TextAnchor::MiddleCenter, ui::kText);
    if (shownBest[i] == nullptr) continue;
    (*best[i])->gameObject()->SetActive(false);
    (*last[i])->gameObject()->SetActive(false);
    *shownBest[i] = Label(scene, name + "BestShown", card, kCentre, kCentre, {110, y}, {260, 80}, "", 40,
                          TextAnchor::MiddleCenter, ui::kText, true);
    *shownLast[i] = Label(scene, name + "LastShown", card, kCentre, kCentre, {390, y}, {260, 80}, "", 40,
                          TextAnchor::MiddleCenter, ui::kText);
  }
  Label(scene, "StatsNote", card, kCentre, kCentre, {0, -250}, {1080, 40},
        "A run counts when you leave its game over; the leaderboard lists every game over.", 24,
        TextAnchor::MiddleCenter, ui::kMuted);
  ui::ButtonParts close =
      ui::MakeButton(scene, "StatsClose", card, kCentre, {0, -334}, {320, 92}, "Close", "icon_close", ui::kBack, 38);
  close.button->gameObject()->AddComponent<BackKey>();
  close.button->onClick.AddListener([statsObject] { statsObject->SetActive(false); });
  out.statsClose = close.button;
  auto* keys = statsObject->AddComponent<KeyboardNavigation>();
  keys->items = {{close.button->gameObject(), close.focusRing}};
}

// The review dialog over the game-over card, its four panels one at a time: the question, the
// invitation to rate, what could be better, and thanks.
struct ReviewPanel {
  // Covers the game-over screen and is what gets switched on and off; the card inside it takes the
  // buttons.
  GameObject* screen = nullptr;
  GameObject* card = nullptr;
};

// The frame shared by the four panels: shade, badge, title, line and close button, with the
// answers left to Choices. It is made inactive as a child of `parent`, so on the game-over screen
// it also goes when that screen does.
ReviewPanel ReviewCard(Scene& scene, const std::string& name, GameObject* parent, const std::string& icon,
                       Color iconColor, const std::string& title, const std::string& line) {
  ReviewPanel p;
  p.screen = ui::FullNode(scene, name, parent, false);
  ui::AddImage(p.screen, "", ui::kShade, true);
  GameObject* frame = Node(scene, name + "Frame", p.screen, kCentre, kCentre, {0, 0}, {1060, 560});
  frame->AddComponent<FitInside>();
  p.card = ui::Panel(scene, name + "Card", frame, kCentre, kCentre, {0, 0}, {1020, 520}, kDialog, 36);
  GameObject* badge = Node(scene, name + "Badge", p.card, kCentre, kCentre, {0, 170}, {120, 120});
  ui::AddImage(badge, "ui_circle", iconColor);
  ui::Icon(scene, name + "Icon", badge, kCentre, {0, 0}, 66, icon, ui::kInk);
  Label(scene, name + "Title", p.card, kCentre, kCentre, {0, 60}, {940, 80}, title, 52, TextAnchor::MiddleCenter,
        ui::kText, true);
  Label(scene, name + "Line", p.card, kCentre, kCentre, {0, -20}, {900, 70}, line, 30, TextAnchor::MiddleCenter,
        ui::kMuted);
  // Escape, the gamepad's back button or this puts the dialog away, answering nothing.
  ui::ButtonParts close =
      ui::MakeRoundButton(scene, name + "Close", p.card, kCentre, kCentre, {450, 200}, 76, "icon_close", ui::kBack);
  close.button->gameObject()->AddComponent<BackKey>();
  // A copy of the pointer for the listener, which must not refer to `p`, a local. Closing does not
  // go through ReviewPrompt::Answered, unlike the two answers to the question.
  GameObject* screen = p.screen;
  close.button->onClick.AddListener([screen] { screen->SetActive(false); });
  return p;
}

// Adds one button for each caption, with the press of the same index; `presses` needs at least as
// many entries as `captions`. Call it once for a panel, as it also adds the panel's keyboard
// navigation.
void Choices(Scene& scene, const ReviewPanel& panel, const std::string& name,
             std::vector<std::pair<std::string, Color>> captions, std::vector<std::function<void()>> presses) {
  auto* keys = panel.screen->AddComponent<KeyboardNavigation>();
  // Three buttons of 290 with gaps of 30 take 930 of the 1020 wide card; at 360 they would need
  // 1140.
  const float width = captions.size() == 3 ? 290.0f : 360.0f;
  for (size_t i = 0; i < captions.size(); ++i) {
    // Centres the row: two buttons of 360 come to -195 and 195, three of 290 to -320, 0 and 320.
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(captions.size() - 1)) * (width + 30.0f);
    ui::ButtonParts b = ui::MakeButton(scene, name + std::to_string(i), panel.card, kCentre, {x, -150}, {width, 96},
                                       captions[i].first, "", captions[i].second, 36);
    b.button->onClick.AddListener(presses[i]);
    keys->items.push_back({b.button->gameObject(), b.focusRing});
  }
}

// Makes the four panels over the game-over card and wires their answers. The controller gets the
// panels as DB1 to DB4, and the answers to the question go to it. Needs gm.gameOverCanvas, so
// BuildGameOver comes first.
void BuildReviewDialog(Scene& scene, GameManager& gm) {
  GameObject* over = gm.gameOverCanvas;
  ReviewPanel ask = ReviewCard(scene, "ReviewQuestion", over, "icon_star", ui::kBonus, "Enjoying Wrenloop?",
                               "A quick word helps us make the arena better.");
  ReviewPanel rate = ReviewCard(scene, "ReviewRate", over, "icon_star", ui::kBonus, "Glad to hear it!",
                                "Would you rate it on the store? It takes a moment.");
  ReviewPanel better = ReviewCard(scene, "ReviewFeedback", over, "icon_person", kProgress, "What could be better?",
                                  "Pick the one that bothers you most.");
  ReviewPanel thanks =
      ReviewCard(scene, "ReviewThanks", over, "icon_check", ui::kGo, "Thank you!", "We read every answer.");
  gm.DB1 = ask.screen;
  gm.DB2 = rate.screen;
  gm.DB3 = better.screen;
  gm.DB4 = thanks.screen;
  GameManager* g = &gm;
  Choices(scene, ask, "ReviewAnswer", {{"Yes!", ui::kGo}, {"Not really", ui::kBack}},
          {[g] {
             ReviewPrompt::Answered();
             g->OnReviewYes();
           },
           [g] {
             ReviewPrompt::Answered();
             g->OnReviewNo();
           }});
  Choices(scene, rate, "ReviewRateChoice", {{"Rate it", ui::kGo}, {"Not now", ui::kBack}},
          {[g] { g->OnGiveReview(); }, [g] { SetActiveSafe(g->DB2, false); }});
  // Makes a listener for a topic. `g` and `what` are copied because the returned function outlives
  // this scope, and the topics are string literals, which last for the whole run. The topic goes
  // to the log line; OnReviewSend is called the same way for the three.
  const auto send = [g](const char* what) {
    return [g, what] {
      Log::Info(std::string("Review: would like better ") + what);
      g->OnReviewSend();
    };
  };
  Choices(scene, better, "ReviewBetter", {{"Controls", kProgress}, {"Looks", kProgress}, {"The bots", kProgress}},
          {send("controls"), send("looks"), send("bots")});
  // Added last, when the controller's four panel fields are filled, since it copies them from
  // there.
  auto* prompt = over->AddComponent<ReviewPrompt>();
  prompt->DB1 = gm.DB1;
  prompt->DB2 = gm.DB2;
  prompt->DB3 = gm.DB3;
  prompt->DB4 = gm.DB4;
}

}  // namespace

// Builds what is there before a match exists and returns the pointers for later stages to connect.
// The menu comes before the looks, because BuildLookScreens needs out.menuUI and takes out.looks,
// where BuildMenu has already put the two looks buttons.
StartScreens BuildStartScreens(Scene& scene, const Tuning& t, Camera* mainCamera) {
  StartScreens out;
  // First of the interface, so every control sees this frame's pointers.
  out.eventSystem = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  // The start canvas has order 100, against 5 for the menu and 10 for the match, so the loading
  // screen covers both while it is up.
  GameObject* startCanvas = ui::MakeCanvas(scene, "StartCanvas", 100);
  out.loadingUI = BuildLoadingScreen(scene, startCanvas, out.loadingProgress);
  GameObject* menuCanvas = ui::MakeCanvas(scene, "MenuCanvas", 5);
  BuildMenu(scene, t, menuCanvas, mainCamera, out);
  BuildLookScreens(scene, t, menuCanvas, out.menuUI, out.looks);
  out.lnf = out.looks.lnf;
  return out;
}

void BuildMatchScreens(Scene& scene, const Tuning& t, GameManager& gm, Population& population, AdManager* adManager,
                       Snake* playerSnake, MatchSceneObjects& out) {
  GameObject* canvas = out.matchCanvas = ui::MakeCanvas(scene, "MatchCanvas", 10);
  // Later siblings draw on top: the world-covering screens come last. The duel's clock and
  // marker come before the scoreboards, which draw over the marker. What sits at the screen's
  // edges (the length, the scoreboards, the joystick and the sprint bolt) keeps inside the
  // safe area.
  BuildDuelHud(scene, t, canvas, gm, out.duel);
  GameObject* edges = ui::SafeNode(scene, "MatchSafeArea", canvas);
  BuildInGame(scene, edges, gm);
  gm.scoreboardCanvas = BuildScoreboard(scene, "ScoreboardCanvas", edges, t.scoreboardRows, population.nameText,
                                        population.scoreText, true);
  gm.scoreboardCanvas_Duel = BuildScoreboard(scene, "ScoreboardCanvas_Duel", edges, kDuelScoreboardRows,
                                             population.nameTextDuel, population.scoreTextDuel, false);
  BuildSteering(scene, t, edges, gm, playerSnake, out);
  BuildGameOver(scene, canvas, gm, adManager);

  // Screens other menus fill in; the controller only switches them.
  gm.settingsCanvas = ui::FullNode(scene, "SettingsCanvas", canvas, false);
  BuildReviewDialog(scene, gm);
  BuildStatsPanel(scene, canvas, out);
  BuildDuelScreens(scene, t, canvas, gm, out.duel);

  gm.loadingGUI = BusyScreen(scene, "LoadingGUI", canvas, "Getting the arena ready\u2026", ui::kInk.WithAlpha(0.92f));
  gm.loadingOverlay = BusyScreen(scene, "LoadingOverlay", canvas, "Continuing your run\u2026", ui::kShade);
  // A continue shows both at once; only the one on top says what is going on.
  gm.loadingGUI->GetComponent<BusyLabel>()->over = gm.loadingOverlay;
}

}  // namespace wl
