#pragma once
// What the match tells the keepers above it (achievements, ads, the rating link) through its
// bus: each is published where the match controller used to call them.
#include <cstdint>

namespace wl {

// A normal match ended for a signed-in player with these points, reported to the leaderboard.
struct GameOverScored {
  int32_t points = 0;
};

// A natural break in play (a game over, the colour screen opening): room for an interstitial.
struct AdBreak {};

// The player asked to watch a rewarded video to continue the run.
struct ContinueRequested {};

// The player chose to rate the game.
struct RatingChosen {};

}  // namespace wl
