#include "app/screen_stages.h"

#include <vector>

#include "ads/ad_manager.h"
#include "app/game_loop.h"
#include "app/real_time_pacer.h"
#include "debug/debug_manager.h"
#include "look/color_pallette.h"
#include "look/color_selection_manager.h"
#include "look/mask_gui_script.h"
#include "match/game_manager.h"
#include "menus/main_menu_gui.h"
#include "menus/slider_animation.h"
#include "online_play/online_match.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "population/population.h"
#include "progress/player_stats_panel.h"
#include "progress/text_effect.h"
#include "scene/game_services_screens.h"
#include "scene/house_ad_view.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

// Turns seconds into frame limits, so 30 * kFramesPerSecond is 1800 frames. The game itself
// advances by kHeadlessFrameTime, and the two have to agree for these limits to mean seconds of
// play.
constexpr int kFramesPerSecond = 60;

// Null counts as not shown, and so does an active object under a hidden parent.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Runs the click handlers without pointer input, so whether the button is shown or covered plays
// no part. A null button is skipped silently; a caller notices that only by waiting for the
// result.
void Press(Button* button) {
  if (button != nullptr) button->onClick.Invoke();
}

bool OpenMenu(StageDriver& d) { return d.Menu(); }

bool OpenMatch(StageDriver& d) { return d.Match(); }

// The order is that of play: Die leaves the interstitial over the game-over screen, and it has to
// be closed before that screen can be seen or used.
bool OpenGameOver(StageDriver& d) { return d.Match() && d.Die() && d.CloseInterstitial(); }

bool OpenInterstitial(StageDriver& d) {
  if (!d.Match() || !d.Die()) return false;
  return d.FramesUntil([&] { return On(d.objects().services.adView->interstitial); }, 2 * kFramesPerSecond);
}

bool OpenRewarded(StageDriver& d) {
  if (!OpenGameOver(d)) return false;
  Press(d.Find<Button>("ContinueButton"));
  return d.FramesUntil([&] { return On(d.objects().services.adView->rewarded); }, 10);
}

// Three runs under the player's name, each ended on purpose, then the menu's button.
bool OpenLeaderboard(StageDriver& d) {
  if (!d.Menu()) return false;
  d.objects().mainMenu->OnNameEnter("Wren");
  for (const int32_t points : {640, 1480, 410}) {
    // Each run starts long, as one continued from an earlier run would.
    GameManager::instance->lastSnakePoints = points;
    // Every pass has to end at home, because the next run and the leaderboard button after the
    // loop both start from the menu.
    if (!d.Match() || !d.Die() || !d.CloseInterstitial() || !d.Home()) return false;
  }
  Press(d.objects().leaderboardButton);
  return d.FramesUntil([&] { return On(d.objects().services.servicesScreens->leaderboardScreen); }, 10);
}

// A computer snake runs into the player's body, the run ends past 200 points, a continue is
// asked for and given up: three achievements unlocked, then the menu's button.
bool OpenAchievements(StageDriver& d) {
  if (!d.Menu()) return false;
  GameManager::instance->lastSnakePoints = 320;
  if (!d.Match()) return false;
  // The stored kill counter is the sign that a crash was counted as a kill. If it is already in
  // the preferences, the loop does not run. Using up all 20 tries is not a failure here, so the
  // stage can still open without that kill.
  for (int tries = 0; tries < 20 && !PlayerPrefs::HasKey("PREFS_KILL_COUNTER"); ++tries) {
    d.CrashASnakeIntoThePlayer();
    d.Frames(3);
  }
  if (!d.Die() || !d.CloseInterstitial()) return false;
  Press(d.Find<Button>("ContinueButton"));
  d.Frames(kFramesPerSecond);
  // Closing the card after 60 frames gives the continue up. The game-over screen has to be showing
  // before Home can leave it.
  if (AdManager::instance != nullptr) AdManager::instance->houseAds().Close();
  if (!d.FramesUntil([] { return On(GameManager::instance->gameOverCanvas); }, 10) || !d.Home()) return false;
  Press(d.objects().achievementsButton);
  return d.FramesUntil([&] { return On(d.objects().services.servicesScreens->achievementsScreen); }, 10);
}

// Computer snakes crash into the player's body until a kill flashes a praise text.
bool OpenPraise(StageDriver& d) {
  if (!d.Menu()) return false;
  GameManager::instance->lastSnakePoints = 320;  // a body long enough to run into
  if (!d.Match()) return false;
  const TextEffect* praise = d.objects().services.textEffect;
  auto shown = [praise] {
    for (const GameObject* text : praise->textEffects) {
      if (On(text)) return true;
    }
    return false;
  };
  // Looks again after every 2 frames, so the loop stops while the text is still on screen. The
  // last call to shown() catches a text raised by the 60th try.
  for (int tries = 0; tries < 60 && !shown(); ++tries) {
    d.CrashASnakeIntoThePlayer();
    d.Frames(2);
  }
  return shown();
}

// The first launch: the window shows once its delay has passed, and is seen once the
// start-up loading screen has gone.
bool OpenConsent(StageDriver& d) {
  const ServiceSceneObjects& s = d.objects().services;
  GameObject* content = s.consentWindow->transform()->GetChild(0)->gameObject();
  // The wait ends in two ways: the content is visible with the loading screen gone, or the whole
  // window has been switched off and will not be asking. The return line checks the content again
  // to tell these apart.
  const bool shown =
      d.FramesUntil([&] { return (On(content) && !On(d.objects().loadingUI)) || !s.consentWindow->activeSelf(); },
                    30 * kFramesPerSecond);
  return shown && On(content);
}

// F3 from the start, so the viewer holds the start-up's log.
bool OpenDebug(StageDriver& d) {
  d.PressKey(KeyCode::F3);
  return d.Menu() && On(d.objects().services.debugManager->transform()->GetChild(0)->gameObject());
}

// A match whose player starts past the arena's rim, so the edge turns the head back.
bool OpenEdge(StageDriver& d) {
  if (!d.Menu()) return false;
  // The distance to the rim as the head meets it, plus 4 units. A circle of 100 and an offset of 3
  // would put the start at z = -107. All the spawn points are moved, and before the play button,
  // so whichever one the match uses lies outside.
  const float beyond = Population::instance->spawnCircleLenght + d.objects().playerSnake->snakeHead->playerCircleOffset;
  for (Transform* point : d.objects().playerSpawnPoints) point->SetPosition({0.0f, 0.0f, -(beyond + 4.0f)});
  GameManager::instance->OnPlayButton();
  if (!d.FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 20 * kFramesPerSecond)) {
    return false;
  }
  d.Frames(kFramesPerSecond / 2);
  return true;
}

bool OpenMasks(StageDriver& d) { return d.Menu() && d.MaskScreen(); }

// The member pointer says which of the mask screen's tab buttons to press, so one function serves
// several categories. It is applied to MaskGUIScript::_instance, which is read after MaskScreen
// has succeeded.
bool OpenMaskCategory(StageDriver& d, Button* MaskGUIScript::*tab) {
  if (!d.Menu() || !d.MaskScreen()) return false;
  (MaskGUIScript::_instance->*tab)->onClick.Invoke();
  d.Frames(kFramesPerSecond / 2);
  return true;
}

bool OpenMasksHeroes(StageDriver& d) { return OpenMaskCategory(d, &MaskGUIScript::herosButton); }

bool OpenMasksCharacters(StageDriver& d) { return OpenMaskCategory(d, &MaskGUIScript::charactersButton); }

bool OpenEveryMask(StageDriver& d) {
  if (!d.Menu() || !d.MaskScreen()) return false;
  Press(d.Find<Button>("EveryMaskButton"));
  d.Frames(kFramesPerSecond / 2);
  return On(MaskGUIScript::_instance->pagerView);
}

// A match begun long, as a continued run is, its snake sprinting on the held key for a second.
bool OpenSprint(StageDriver& d) {
  if (!d.Menu()) return false;
  GameManager::instance->lastSnakePoints = 600;
  if (!d.Match()) return false;
  Input::KeyDown(KeyCode::Space);
  d.Frames(kFramesPerSecond);
  return On(GameManager::instance->Speed);
}

bool OpenColours(StageDriver& d) {
  if (!d.Menu() || !d.ColourScreen()) return false;
  d.Frames(kFramesPerSecond / 2);
  return true;
}

// The colour screen with rings 2 and 3 on, each given a colour off the palette, and the body
// made a little see-through, then home: the menu's board wears the new look.
bool OpenLooks(StageDriver& d) {
  if (!d.Menu() || !d.ColourScreen()) return false;
  ColorSelectionManager* colours = ColorSelectionManager::_instance;
  ColorPallette* palette = d.objects().looks.palette;
  colours->SecondColorRingToggleButtonClicked();
  colours->ThirdColorRingToggleButtonClicked();
  const struct {
    int ring;
    float u, v;
  } picks[] = {{1, 0.58f, 0.55f}, {2, 0.13f, 0.6f}, {3, 0.9f, 0.75f}};
  for (const auto& pick : picks) {
    // SetColorToRing takes no ring number, so the ring has to be selected just before it. The
    // first pass selects ring 1 and gives it the palette's colour at (0.58, 0.55).
    colours->SetSelectedColorRing(pick.ring);
    colours->SetColorToRing(palette->ColorAt(pick.u, pick.v));
  }
  colours->transparencySlider->SetValue(0.25f);
  d.Frames(2);
  // The mask is chosen on its own screen, so that screen is opened first and given two frames
  // before the selection.
  GameManager::instance->onMaskClick();
  d.Frames(2);
  MaskGUIScript::_instance->OnSelectClick(5);
  GameManager::instance->GoToHome();
  d.Frames(kFramesPerSecond);
  return true;
}

bool OpenDuelReady(StageDriver& d) { return d.DuelReady(); }

// Some seconds into the duel: the snakes have grown and spread from their corners.
bool OpenDuel(StageDriver& d) {
  if (!d.DuelReady()) return false;
  GameManager* gm = GameManager::instance;
  if (!d.FramesUntil([gm] { return On(gm->duelTimer); }, 10 * kFramesPerSecond)) return false;
  d.Frames(8 * kFramesPerSecond);
  // The duel can be decided during those 480 frames, so the clock is checked a second time;
  // without it the stage would report a duel that is already over.
  return On(gm->duelTimer);
}

// The won screen: the three bots die before the clock runs out.
bool OpenDuelWon(StageDriver& d) {
  if (!OpenDuel(d)) return false;
  // A copy, so the loop stays valid even if a death changes usedSnakes.
  const std::vector<GameObject*> bots = SnakeManager::instance->usedSnakes;
  for (GameObject* bot : bots) bot->GetComponent<Snake>()->DeathRoutine();
  GameManager* gm = GameManager::instance;
  // The duel's won and lost screens share one canvas, and the image on it tells them apart.
  // OpenDuelLost checks the same canvas with the other image.
  return d.FramesUntil([gm] { return On(gm->gameOverDuelCanvas) && On(gm->duelWonImage); }, 5 * kFramesPerSecond);
}

// The panel shown while the duel is set up, just after the menu's duel control.
bool OpenDuelSetUp(StageDriver& d) {
  if (!d.Menu()) return false;
  d.objects().duelButton->onClick.Invoke();
  // No frame runs between the click and this check, so the click handler itself has to raise the
  // panel. Running on would lead towards the ready countdown.
  return On(d.objects().match.duel.lookingForPlayersPanel);
}

// The lost screen: the player's snake dies in the duel.
bool OpenDuelLost(StageDriver& d) {
  if (!OpenDuel(d)) return false;
  Snake::player->DeathRoutine();
  GameManager* gm = GameManager::instance;
  // Checked without running a frame, so the lost screen has to be up by the time DeathRoutine
  // returns. The won screen, by contrast, gets up to 300 frames.
  return On(gm->gameOverDuelCanvas) && On(gm->gameOverImage);
}

// The gear's panel, risen.
bool OpenGearPanel(StageDriver& d) {
  if (!d.Menu()) return false;
  Press(d.objects().menu.gearButton);
  // FramesUntil tests before its first frame, so the click must already have set isMoving;
  // otherwise the wait would end with the panel still down.
  return d.FramesUntil([&] { return !d.objects().menu.gearPanel->isMoving; }, 2 * kFramesPerSecond);
}

// The settings screen from the gear's panel, on one tab.
bool OpenSettingsTab(StageDriver& d, Button* SettingsScreen::*tab) {
  if (!OpenGearPanel(d)) return false;
  Press(d.objects().menu.settingsButton);
  if (!d.FramesUntil([&] { return On(GameManager::instance->settingsCanvas); }, 10)) return false;
  // The tab is a member pointer applied to the scene's settings objects. Its effect is not
  // checked: the 10 frames that follow just give the tab time to show.
  Press(d.objects().settings.*tab);
  d.Frames(10);
  return true;
}

bool OpenSettingsSound(StageDriver& d) { return OpenSettingsTab(d, &SettingsScreen::soundTab); }

bool OpenSettingsControls(StageDriver& d) { return OpenSettingsTab(d, &SettingsScreen::controlsTab); }

bool OpenSettingsMore(StageDriver& d) { return OpenSettingsTab(d, &SettingsScreen::moreTab); }

// The menu's Online control, joining the server of the settings: the online match once two
// seconds of it have been played (at real time: the server does not wait), or the notice
// saying why it could not be joined.
bool OpenOnline(StageDriver& d) {
  if (!d.Menu()) return false;
  Press(d.objects().onlineButton);
  const OnlineMatch* online = d.objects().online.match;
  const GameObject* notice = d.objects().online.notice;
  const RealTimePacer pacer(kHeadlessFrameTime);
  int64_t playing = 0;
  for (int64_t frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
    if (On(notice) && !online->online()) return true;
    if (online->playing() && ++playing > 2 * kFramesPerSecond) return true;
    pacer.WaitForFrame(frame);
    d.Frames(1);
  }
  return false;
}

// Two runs played and closed, then the menu's statistics button.
bool OpenStats(StageDriver& d) {
  if (!d.Menu()) return false;
  for (const int32_t points : {860, 420}) {
    GameManager::instance->lastSnakePoints = points;
    if (!d.Match()) return false;
    d.Frames(2 * kFramesPerSecond);
    if (!d.Die() || !d.CloseInterstitial() || !d.Home()) return false;
  }
  Press(d.objects().menu.statsButton);
  return d.FramesUntil([&] { return On(d.objects().match.statsPanel->gameObject()); }, 10);
}

// The third game over of a session asks for a review, once the interstitial has gone.
bool OpenReview(StageDriver& d) {
  if (!d.Menu()) return false;
  for (int run = 0; run < 3; ++run) {
    if (!d.Match() || !d.Die() || !d.CloseInterstitial()) return false;
    // The first two runs go home so that another can start. The third stays at its game over,
    // where the question is awaited for up to 180 frames.
    if (run < 2 && !d.Home()) return false;
  }
  return d.FramesUntil([] { return On(GameManager::instance->DB1); }, 3 * kFramesPerSecond);
}

constexpr ScreenStage kStages[] = {
    {"menu", "the main menu, bots roaming behind it", OpenMenu},
    {"match", "a match just after the player's snake came in", OpenMatch},
    {"gameover", "the game-over screen of a normal match", OpenGameOver},
    {"interstitial", "the house ad over a game over, before it can be closed", OpenInterstitial},
    {"rewarded", "the rewarded card of a continue, counting down", OpenRewarded},
    {"leaderboard", "the leaderboard after three runs", OpenLeaderboard},
    {"achievements", "the achievements, three of them unlocked", OpenAchievements},
    {"praise", "a praise text flashing after a kill in a match", OpenPraise},
    {"consent", "the consent window of a first launch (a fresh --data-dir)", OpenConsent},
    {"debug", "the debug log viewer over the menu", OpenDebug},
    {"edge", "a match whose player is turned back at the arena's edge", OpenEdge},
    {"masks", "the mask screen, its animals shown", OpenMasks},
    {"masks-heroes", "the mask screen, its heroes shown", OpenMasksHeroes},
    {"masks-characters", "the mask screen, its characters, smileys and hats shown", OpenMasksCharacters},
    {"colours", "the colour screen beside the look board", OpenColours},
    {"looks", "the menu's look board wearing a chosen mask, three colours and some transparency", OpenLooks},
    {"duel-setup", "the panel shown while a duel is set up", OpenDuelSetUp},
    {"duel-ready", "the ready countdown of a duel, the four snakes at their corners", OpenDuelReady},
    {"duel", "a duel in progress: the clock, the duel scoreboard, the marker over your snake", OpenDuel},
    {"duel-won", "the won screen of a duel", OpenDuelWon},
    {"duel-lost", "the lost screen of a duel", OpenDuelLost},
    {"menu-gear", "the menu with the gear's panel risen: settings, rate, share, new game", OpenGearPanel},
    {"settings", "the settings screen, its sound tab", OpenSettingsSound},
    {"settings-sound", "the settings screen, its sound tab", OpenSettingsSound},
    {"settings-controls", "the settings screen, its controls tab", OpenSettingsControls},
    {"settings-more", "the settings screen, its more tab: desktop choices, data folder, credits", OpenSettingsMore},
    {"stats", "the statistics panel after two runs", OpenStats},
    {"online", "the menu's Online control pressed: the online match, or why it could not be joined", OpenOnline},
    {"review", "the review question on the third game over of a session", OpenReview},
    {"masks-every", "the mask screen, every mask four at a time", OpenEveryMask},
    {"sprint", "a match begun long, the snake sprinting on the held key", OpenSprint},
};

}  // namespace

// Input is begun before the game's frame, the same order PressKey keeps.
void StageDriver::Frames(int count) {
  RunHeadless(count, kHeadlessFrameTime, [&](float dt) {
    Input::BeginFrame();
    game_.Frame(dt);
    return true;
  });
}

// Tests before each frame and once more after the last, so a condition that already holds costs no
// frames, and a limit of 10 allows 11 tests over 10 frames.
bool StageDriver::FramesUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frames(1);
  }
  return condition();
}

// Press and release go into separate frames, so the game gets a frame with the key down before it
// comes up. A call therefore advances the game by two frames.
void StageDriver::PressKey(KeyCode key) {
  Input::BeginFrame();
  Input::KeyDown(key);
  game_.Frame(kHeadlessFrameTime);
  Input::BeginFrame();
  Input::KeyUp(key);
  game_.Frame(kHeadlessFrameTime);
}

StageDriver::StageDriver(GameLoop& game, const GameSceneObjects& objects) : game_(game), objects_(objects) {
  // Every stage that reaches an ad shows it: the service's frequency cap is for players.
  if (objects_.match.adManager != nullptr) objects_.match.adManager->houseAds().cap = {};
}

bool StageDriver::Menu() {
  if (!FramesUntil([&] { return On(objects_.menuUI); }, 30 * kFramesPerSecond)) return false;
  // On a first launch the consent window comes over the menu: accepted, as a player would.
  const ServiceSceneObjects& s = objects_.services;
  GameObject* content = s.consentWindow->transform()->GetChild(0)->gameObject();
  // The result is ignored on purpose: the content may show, the window may be switched off, or 600
  // frames may pass, and just the first needs an answer.
  FramesUntil([&] { return On(content) || !s.consentWindow->activeSelf(); }, 10 * kFramesPerSecond);
  if (On(content)) Press(s.acceptButton);
  Frames(3 * kFramesPerSecond);
  return true;
}

bool StageDriver::Match() {
  // With the menu already up, this skips Menu and its 180 frames of settling. From a fresh start
  // it goes through Menu, which also answers the consent window.
  if (!On(objects_.menuUI) && !Menu()) return false;
  GameManager::instance->OnPlayButton();
  // The button merely sets the match going. The player's snake has to exist and report itself
  // loaded before steps such as Die may use Snake::player.
  if (!FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 20 * kFramesPerSecond)) {
    return false;
  }
  Frames(kFramesPerSecond / 2);
  return true;
}

// Match must have succeeded first, since Snake::player is dereferenced at once. Returning true
// means the game-over canvas is active, though an interstitial may cover it.
bool StageDriver::Die() {
  Snake::player->DeathRoutine();
  return FramesUntil([] { return On(GameManager::instance->gameOverCanvas); }, 10 * kFramesPerSecond);
}

bool StageDriver::CloseInterstitial() {
  HouseAdView* view = objects_.services.adView;
  // A game over's interstitial comes once its card has been read.
  if (!FramesUntil([&] { return On(view->interstitial); }, 2 * kFramesPerSecond)) return false;
  if (!FramesUntil([&] { return On(view->interstitialClose); }, 5 * kFramesPerSecond)) return false;
  Press(objects_.services.interstitialClose);
  return FramesUntil([&] { return !On(view->interstitial); }, 5);
}

bool StageDriver::Home() {
  GameManager::instance->OnGameOverPlayButton();
  // The menu canvas alone is not enough, as the loading screen may still be over it.
  return FramesUntil([] { return On(GameManager::instance->mainMenuCanvas) && !On(GameManager::instance->loadingGUI); },
                     20 * kFramesPerSecond);
}

// Puts the head of the first suitable computer snake on the player's middle piece, index 4 of 9
// for example. It only moves the head, so the caller has to run frames for the crash to take
// effect. With fewer than 4 pieces or no suitable snake it does nothing, which is why callers try
// repeatedly.
void StageDriver::CrashASnakeIntoThePlayer() {
  Snake* player = Snake::player;
  if (player == nullptr || player->snakePieces.size() < 4 || SnakeManager::instance == nullptr) return;
  for (GameObject* o : SnakeManager::instance->usedSnakes) {
    Snake* other = o->GetComponent<Snake>();
    if (other == nullptr || other->isPlayer || other->dieing || other->snakeHead == nullptr) continue;
    const Transform* piece = player->snakePieces[player->snakePieces.size() / 2]->transform();
    other->snakeHead->transform()->SetPosition(piece->position());
    return;
  }
}

bool StageDriver::MaskScreen() {
  objects_.looks.masksButton->onClick.Invoke();
  // Frames returns nothing, so the comma expression supplies the true. Because of the &&, those 30
  // frames run only once the canvas has shown.
  return FramesUntil([&] { return On(objects_.looks.maskCanvas); }, kFramesPerSecond) &&
         (Frames(kFramesPerSecond / 2), true);
}

bool StageDriver::ColourScreen() {
  objects_.looks.coloursButton->onClick.Invoke();
  // It opens with an interstitial, closed as soon as it can be.
  return FramesUntil([&] { return On(objects_.looks.skinsCanvas); }, kFramesPerSecond) && CloseInterstitial();
}

bool StageDriver::DuelReady() {
  if (!Menu()) return false;
  objects_.duelButton->onClick.Invoke();
  return FramesUntil([] { return On(GameManager::instance->duelReadyCount); }, 10 * kFramesPerSecond);
}

// The span, like the pointer from FindScreenStage, refers to the constant table and stays valid
// for the whole run.
std::span<const ScreenStage> ScreenStages() { return kStages; }

// The match is exact, including case, and an unknown name gives null, which the caller has to
// check.
const ScreenStage* FindScreenStage(std::string_view name) {
  for (const ScreenStage& stage : kStages) {
    if (stage.name == name) return &stage;
  }
  return nullptr;
}

std::string ScreenStageNames() {
  std::string names;
  for (const ScreenStage& stage : kStages) {
    if (!names.empty()) names += ", ";
    names += stage.name;
  }
  return names;
}

}  // namespace wl
