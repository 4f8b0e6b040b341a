#include "app/game_loop.h"

#include <chrono>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"

namespace wl {

bool GameLoop::Open(const Options& options) {
  // The terminal gets warnings and errors; the log file gets everything.
  Log::SetStderrLevel(LogLevel::Warning);
  dataFolder_ = DataFolder(options.dataDir);
  if (dataFolder_.empty()) return false;
  if (!Log::OpenFile(dataFolder_ + "/wrenloop.log")) {
    Log::Warning("Cannot write the log file in " + dataFolder_ + "; logging to stderr only");
  }
  prefs_.Load(dataFolder_ + "/" + kPrefsFileName);
  PlayerPrefs::Use(&prefs_);
  uint64_t seed = options.seedGiven
                      ? options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  Log::Info("Random seed " + std::to_string(seed));
  scene_ = std::make_unique<Scene>();
  return true;
}

void GameLoop::BuildScene(const SceneBuilder& build) {
  scene_->Build([&] { build(*scene_); });
}

void GameLoop::Frame(float deltaSeconds) { scene_->Frame(deltaSeconds); }

void GameLoop::Close() {
  if (closed_) return;
  closed_ = true;
  if (scene_) scene_->Quit();
  PlayerPrefs::Save();
  scene_.reset();
  PlayerPrefs::Use(nullptr);
  Log::CloseFile();
}

}  // namespace wl
