#include "app/screen_stages.h"

#include "app/game_loop.h"
#include "match/game_manager.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "snake/snake.h"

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

constexpr ScreenStage kStages[] = {
    {"menu", "the main menu, bots roaming behind it", OpenMenu},
    {"match", "a match just after the player's snake came in", OpenMatch},
    {"gameover", "the game-over screen of a normal match", OpenGameOver},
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
