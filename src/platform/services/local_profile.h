#pragma once
// What the local game-services platform remembers for the player, kept in its own file in
// the data folder: the name last signed in, each leaderboard's best scores and the date each
// achievement was unlocked.
//
//   wrenloop-profile 1
//   player "Zoe"
//   score "CgkIlq2w8vEPEAIQAQ" 1234 638500000000000000 "Zoe"
//   achievement "CgkIlq2w8vEPEAIQAg" 638500000000000000
//   end
//
// Dates are local calendar ticks (WallClock: 100 ns since 0001-01-01). The "end" line shows the file was
// written to the end. Saves are atomic (DurableFile), and a save that would be larger than the
// reader takes (1 MiB) is refused, so what is on disk always loads; a damaged file is set aside,
// reported, and the profile starts empty; one that cannot be read is left alone and not written
// over. Names are kept as they are given: the game services clean them where they come in.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/game_services.h"

namespace wl {

class LocalProfile {
 public:
  // Most scores a leaderboard keeps.
  static constexpr size_t kBoardSize = 10;

  enum class LoadResult {
    Loaded,
    Missing,     // no file yet, or an empty path
    SetAside,    // damaged: moved aside, the profile starts empty
    Unreadable,  // there but not readable: left alone, and this run's profile is kept in memory
  };

  std::string player;
  // Per leaderboard, best first; equal scores keep the order they came in.
  std::map<std::string, std::vector<GameServices::ScoreEntry>> boards;
  // Unlock date per achievement identifier.
  std::map<std::string, int64_t> unlocked;

  // Puts the score in its place; false when it is not among the board's best.
  bool AddScore(const std::string& leaderboardId, GameServices::ScoreEntry entry);

  std::string Encode() const;
  // Empty text on success, else what is wrong with the text (the profile is then unchanged).
  std::string Decode(const std::string& text);

  // An empty path keeps the profile in memory only: Save then does nothing.
  LoadResult Load(const std::string& path);
  // False (with the reason logged) when the file could not be written.
  bool Save() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace wl
