#include "app/game_loop.h"

#include <chrono>
#include <random>

#include "app/services_config.h"
#include "platform/audio/audio.h"
#include "platform/core/frame_budget.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"

namespace wl {

bool GameLoop::Open(const Options& options) {
  // The terminal gets warnings and errors; the log file gets everything but the developers'
  // debug lines, which it keeps only when asked for.
  Log::SetStderrLevel(LogLevel::Warning);
  Log::SetFileLevel(options.debug ? LogLevel::Debug : LogLevel::Info);
  const DataFolder folder = DataFolder::Open(options.dataDir);
  dataFolder_ = folder.path;
  bool savesHere = false;
  switch (folder.status) {
    case DataFolder::Status::Unavailable:
      Log::Error(folder.path.empty()
                     ? "No data folder: " + folder.problem
                     : "Cannot use " + QuotedPrefsText(folder.path) + " as the data folder: " + folder.problem);
      return false;
    case DataFolder::Status::Unsafe:
      Log::Error("Not using the data folder " + QuotedPrefsText(folder.path) + ": " + folder.problem +
                 ", so a file planted there could make the game overwrite another file. Playing without saving "
                 "and without a log file; name a folder of your own with --data-dir");
      prefs_.SwitchSavingOff("Saving is off: other users can change the data folder " + QuotedPrefsText(folder.path));
      break;
    case DataFolder::Status::Usable: savesHere = OpenOwnedFolder(); break;
  }
  PlayerPrefs::Use(&prefs_);
  // The services keep their files beside the save, and keep them in memory when it cannot save.
  OpenServices(options, savesHere ? dataFolder_ : std::string());
#if defined(__EMSCRIPTEN__)
  // The browser's clock counts coarse steps from the page's load, so two visits would often
  // get one seed; its random source is good.
  std::random_device entropy;
  const uint64_t unseeded = uint64_t{entropy()} << 32 | entropy();
#else
  const auto unseeded = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
  uint64_t seed = options.seedGiven ? options.seed : unseeded;
  Random::InitState(seed);
  Log::Info("Random seed " + std::to_string(seed));
  gameTime_ = std::make_unique<ManualClock>();
  Clock::Install(gameTime_.get());
  // A window's work spread over frames keeps to real time; a headless run's to its game time.
  if (!options.headless) FrameBudget::CountOn(&realTime_);
  scene_ = std::make_unique<Scene>();
  return true;
}

bool GameLoop::OpenOwnedFolder() {
  folderLock_ = FolderLock::Take(dataFolder_);
  if (folderLock_.status() == FolderLock::Status::InUse) {
    // Its files are the other copy's: this one reads and writes none of them, the log included,
    // so neither loses what the other saves.
    Log::Error("The data folder " + QuotedPrefsText(dataFolder_) +
               " is in use by another copy of the game. Playing without saving and without a log file; close the "
               "other copy, or name another folder with --data-dir");
    prefs_.SwitchSavingOff("Saving is off: another copy of the game is using the data folder " +
                           QuotedPrefsText(dataFolder_));
    return false;
  }
#if defined(__EMSCRIPTEN__)
  // A log file would only grow in the browser's storage: the console has every line.
  Log::SetStderrLevel(LogLevel::Info);
#else
  if (!Log::OpenFile(dataFolder_ + "/wrenloop.log")) {
    Log::Warning("Cannot write the log file in " + dataFolder_ + "; logging to stderr only");
  }
#endif
  if (folderLock_.status() == FolderLock::Status::Failed) {
    // Most likely a file system without locks; saving on is better than losing the run.
    Log::Warning("Cannot lock the data folder " + QuotedPrefsText(dataFolder_) + " (" + folderLock_.problem() +
                 "); saving anyway, but another copy of the game started on it would not be noticed");
  }
  prefs_.Load(dataFolder_ + "/" + kPrefsFileName);
  return true;
}

void GameLoop::OpenServices(const Options& options, const std::string& folder) {
  gameServices_ = std::make_unique<LocalGameServices>(
      LocalServicesConfig(folder.empty() ? std::string() : folder + "/profile.txt"));
  gameServices_->offline = options.offline;
  GameServices::Install(gameServices_.get());
  notifications_ = std::make_unique<LocalNotifications>(folder.empty() ? std::string() : folder + "/notifications.txt");
  LocalNotifications::Install(notifications_.get());
}

void GameLoop::BuildScene(const SceneBuilder& build) {
  scene_->Build([&] { build(*scene_); });
}

void GameLoop::Frame(float deltaSeconds) {
  if (gameTime_) gameTime_->AdvanceSeconds(deltaSeconds);
  scene_->Frame(deltaSeconds);
  Audio::Pump(deltaSeconds);
}

void GameLoop::Close() {
  if (closed_ || scene_ == nullptr) return;  // closed already, or never opened
  closed_ = true;
  if (scene_) scene_->Quit();
  PlayerPrefs::Save();
  scene_.reset();
  GameServices::Install(nullptr);
  LocalNotifications::Install(nullptr);
  if (gameTime_) Clock::Install(nullptr);
  FrameBudget::CountOn(nullptr);
  PlayerPrefs::Use(nullptr);
  Log::CloseFile();
  // Last: everything this game saves is on disk by now.
  folderLock_.Release();
}

}  // namespace wl
