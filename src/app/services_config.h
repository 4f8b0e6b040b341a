#pragma once
// What the local game services are opened with: where the profile lives, which stored name
// signs in, and the scene's leaderboard and achievement identifiers, the only ones they know.
#include <string>

#include "platform/services/local_game_services.h"

namespace wl {

// `profilePath` empty keeps the profile in memory only.
LocalGameServices::Config LocalServicesConfig(const std::string& profilePath);

}  // namespace wl
