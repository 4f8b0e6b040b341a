#pragma once
// A leaderboard as a sorted set keeps it: each player's best (a lower score never replaces a
// higher one), ranked best first, equal scores by name. The embedded fleet's boards, and the
// lobby's last read of Redis's.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "online/protocol/lobby_messages.h"

namespace wl::server {

class BestScores {
 public:
  // False when `name` already had this score or more.
  bool Add(const std::string& name, int64_t points);
  // The best `rows` and where `name` stands.
  protocol::ScoreBoard Board(const std::string& name, size_t rows) const;
  // Forgets all but the best `n` players.
  void KeepBest(size_t n);
  const std::map<std::string, int64_t>& best() const { return best_; }
  size_t size() const { return best_.size(); }

 private:
  std::map<std::string, int64_t> best_;
  std::set<std::pair<int64_t, std::string>> ranked_;  // (−points, name): best first
};

}  // namespace wl::server
