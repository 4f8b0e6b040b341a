#include "app/game_loop.h"

#include <chrono>

#include "match/constants.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "scene/tuning.h"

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
  OpenServices(options);
  uint64_t seed = options.seedGiven
                      ? options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  Log::Info("Random seed " + std::to_string(seed));
  scene_ = std::make_unique<Scene>();
  return true;
}

void GameLoop::OpenServices(const Options& options) {
  const Tuning tuning;
  LocalGameServices::Config config;
  config.profilePath = dataFolder_ + "/profile.txt";
  config.playerNameKey = std::string(Constants::prefstr_Username);
  config.defaultPlayerName = "You";
  config.leaderboards = {tuning.highScoreLeaderboard};
  for (const AchievementEntry& a : tuning.achievements) config.achievements.push_back(a.id);
  gameServices_ = std::make_unique<LocalGameServices>(std::move(config));
  gameServices_->offline = options.offline;
  GameServices::Install(gameServices_.get());
  notifications_ = std::make_unique<LocalNotifications>(dataFolder_ + "/notifications.txt");
  LocalNotifications::Install(notifications_.get());
}

void GameLoop::BuildScene(const SceneBuilder& build) {
  scene_->Build([&] { build(*scene_); });
}

void GameLoop::Frame(float deltaSeconds) { scene_->Frame(deltaSeconds); }

void GameLoop::Close() {
  if (closed_ || scene_ == nullptr) return;  // closed already, or never opened
  closed_ = true;
  if (scene_) scene_->Quit();
  PlayerPrefs::Save();
  scene_.reset();
  GameServices::Install(nullptr);
  LocalNotifications::Install(nullptr);
  PlayerPrefs::Use(nullptr);
  Log::CloseFile();
}

}  // namespace wl
