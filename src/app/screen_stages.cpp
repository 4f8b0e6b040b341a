#include "app/screen_stages.h"

#include <vector>

#include "app/game_loop.h"
#include "look/color_pallette.h"
#include "look/color_selection_manager.h"
#include "look/mask_gui_script.h"
#include "match/game_manager.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

constexpr int kFramesPerSecond = 60;

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

bool OpenMenu(StageDriver& d) { return d.Menu(); }

bool OpenMatch(StageDriver& d) { return d.Match(); }

bool OpenGameOver(StageDriver& d) {
  if (!d.Match()) return false;
  Snake::player->DeathRoutine();
  return d.FramesUntil([] { return On(GameManager::instance->gameOverCanvas); }, 10 * kFramesPerSecond);
}

bool OpenMasks(StageDriver& d) { return d.Menu() && d.MaskScreen(); }

bool OpenMaskCategory(StageDriver& d, Button* MaskGUIScript::*tab) {
  if (!d.Menu() || !d.MaskScreen()) return false;
  (MaskGUIScript::_instance->*tab)->onClick.Invoke();
  d.Frames(kFramesPerSecond / 2);
  return true;
}

bool OpenMasksHeroes(StageDriver& d) { return OpenMaskCategory(d, &MaskGUIScript::herosButton); }

bool OpenMasksCharacters(StageDriver& d) { return OpenMaskCategory(d, &MaskGUIScript::charactersButton); }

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
    colours->SetSelectedColorRing(pick.ring);
    colours->SetColorToRing(palette->ColorAt(pick.u, pick.v));
  }
  colours->transparencySlider->SetValue(0.25f);
  d.Frames(2);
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
  return On(gm->duelTimer);
}

// The won screen: the three bots die before the clock runs out.
bool OpenDuelWon(StageDriver& d) {
  if (!OpenDuel(d)) return false;
  const std::vector<GameObject*> bots = SnakeManager::instance->usedSnakes;
  for (GameObject* bot : bots) bot->GetComponent<Snake>()->DeathRoutine();
  GameManager* gm = GameManager::instance;
  return d.FramesUntil([gm] { return On(gm->gameOverDuelCanvas) && On(gm->duelWonImage); }, 5 * kFramesPerSecond);
}

// The panel shown while the duel is set up, just after the menu's duel control.
bool OpenDuelSetUp(StageDriver& d) {
  if (!d.Menu()) return false;
  d.objects().duelButton->onClick.Invoke();
  return On(d.objects().match.duel.lookingForPlayersPanel);
}

// The lost screen: the player's snake dies in the duel.
bool OpenDuelLost(StageDriver& d) {
  if (!OpenDuel(d)) return false;
  Snake::player->DeathRoutine();
  GameManager* gm = GameManager::instance;
  return On(gm->gameOverDuelCanvas) && On(gm->gameOverImage);
}

constexpr ScreenStage kStages[] = {
    {"menu", "the main menu, bots roaming behind it", OpenMenu},
    {"match", "a match just after the player's snake came in", OpenMatch},
    {"gameover", "the game-over screen of a normal match", OpenGameOver},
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
};

}  // namespace

void StageDriver::Frames(int count) {
  RunHeadless(count, kHeadlessFrameTime, [&](float dt) {
    Input::BeginFrame();
    game_.Frame(dt);
    return true;
  });
}

bool StageDriver::FramesUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frames(1);
  }
  return condition();
}

bool StageDriver::Menu() {
  if (!FramesUntil([&] { return On(objects_.menuUI); }, 30 * kFramesPerSecond)) return false;
  Frames(3 * kFramesPerSecond);
  return true;
}

bool StageDriver::Match() {
  if (!Menu()) return false;
  GameManager::instance->OnPlayButton();
  if (!FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 20 * kFramesPerSecond)) {
    return false;
  }
  Frames(kFramesPerSecond / 2);
  return true;
}

bool StageDriver::MaskScreen() {
  objects_.looks.masksButton->onClick.Invoke();
  return FramesUntil([&] { return On(objects_.looks.maskCanvas); }, kFramesPerSecond) &&
         (Frames(kFramesPerSecond / 2), true);
}

bool StageDriver::ColourScreen() {
  objects_.looks.coloursButton->onClick.Invoke();
  return FramesUntil([&] { return On(objects_.looks.skinsCanvas); }, kFramesPerSecond);
}

bool StageDriver::DuelReady() {
  if (!Menu()) return false;
  objects_.duelButton->onClick.Invoke();
  return FramesUntil([] { return On(GameManager::instance->duelReadyCount); }, 10 * kFramesPerSecond);
}

std::span<const ScreenStage> ScreenStages() { return kStages; }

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
