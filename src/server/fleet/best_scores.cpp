/*
 * Keeps a map of each name's best and a set ordered by (−points, name) in step, so lookups go to
 * one and ranking to the other; each change must touch both.
 */
#include "server/fleet/best_scores.h"

#include <algorithm>
#include <iterator>

namespace wl::server {

bool BestScores::Add(const std::string& name, int64_t points) {
  const auto at = best_.find(name);
  if (at != best_.end()) {
    if (at->second >= points) return false;
    // The old pair is found by its old points, so it goes before they change: 50 raised to 80
    // erases (−50, name), then adds (−80, name).
    ranked_.erase({-at->second, name});
    at->second = points;
  } else {
    best_.emplace(name, points);
  }
  ranked_.emplace(-points, name);
  return true;
}

void BestScores::KeepBest(size_t n) {
  while (ranked_.size() > n) {
    const auto last = std::prev(ranked_.end());
    best_.erase(last->second);
    ranked_.erase(last);
  }
}

protocol::ScoreBoard BestScores::Board(const std::string& name, size_t rows) const {
  protocol::ScoreBoard board;
  board.ranked = static_cast<uint32_t>(std::min<size_t>(ranked_.size(), UINT32_MAX));
  for (const auto& [negative, who] : ranked_) {
    if (board.rows.size() >= rows) break;
    board.rows.push_back({who, static_cast<uint32_t>(std::clamp<int64_t>(-negative, 0, UINT32_MAX))});
  }
  if (const auto own = best_.find(name); own != best_.end()) {
    const auto at = ranked_.find({-own->second, name});
    // Counts by walking the set, so the first player gets rank 1.
    board.ownRank = static_cast<uint32_t>(std::distance(ranked_.begin(), at) + 1);
  }
  return board;
}

}  // namespace wl::server
