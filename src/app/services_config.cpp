/*
 * Builds the settings for the local game services by joining the caller's profile path with the
 * player name key, the name cleaner and the identifiers in a default Tuning.
 */
#include "app/services_config.h"

#include "population/player_name.h"
#include "scene/tuning.h"
#include "snake/constants.h"

namespace wl {

LocalGameServices::Config LocalServicesConfig(const std::string& profilePath) {
  const Tuning tuning;
  LocalGameServices::Config config;
  config.profilePath = profilePath;
  config.playerNameKey = std::string(Constants::prefstr_Username);
  config.defaultPlayerName = "You";
  config.cleanName = [](std::string_view name) { return CleanPlayerName(name); };
  // The leaderboard list holds one entry, while achievements are copied id by id.
  config.leaderboards = {tuning.highScoreLeaderboard};
  for (const AchievementEntry& a : tuning.achievements) config.achievements.push_back(a.id);
  return config;
}

}  // namespace wl
