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
  const DataFolder folder = DataFolder::Open(options.dataDir);
  dataFolder_ = folder.path;
  switch (folder.status) {
    case DataFolder::Status::Unavailable:
      Log::Error(folder.path.empty() ? "No data folder: " + folder.problem
                                     : "Cannot use " + QuotedPrefsText(folder.path) + " as the data folder: " +
                                           folder.problem);
      return false;
    case DataFolder::Status::Unsafe:
      Log::Error("Not using the data folder " + QuotedPrefsText(folder.path) + ": " + folder.problem +
                 ", so a file planted there could make the game overwrite another file. Playing without saving "
                 "and without a log file; name a folder of your own with --data-dir");
      prefs_.SwitchSavingOff("Saving is off: other users can change the data folder " +
                             QuotedPrefsText(folder.path));
      break;
    case DataFolder::Status::Usable:
      if (!Log::OpenFile(dataFolder_ + "/wrenloop.log")) {
        Log::Warning("Cannot write the log file in " + dataFolder_ + "; logging to stderr only");
      }
      prefs_.Load(dataFolder_ + "/" + kPrefsFileName);
      break;
  }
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

void GameLoop::MeasureGameTime() {
  gameTime_ = std::make_unique<ManualClock>();
  Clock::Install(gameTime_.get());
}

void GameLoop::Frame(float deltaSeconds) {
  if (gameTime_) gameTime_->AdvanceSeconds(deltaSeconds);
  scene_->Frame(deltaSeconds);
}

void GameLoop::Close() {
  if (closed_) return;
  closed_ = true;
  if (scene_) scene_->Quit();
  PlayerPrefs::Save();
  scene_.reset();
  if (gameTime_) Clock::Install(nullptr);
  PlayerPrefs::Use(nullptr);
  Log::CloseFile();
}

}  // namespace wl
